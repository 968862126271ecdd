/*
 * Converts between QString and Windows-1252 bytes through the cp1252 helpers. When the whole text
 * cannot be converted, each code point the code page cannot hold becomes "?" and the conversion is
 * retried.
 */
#include "AnsiText.h"

#include <QVector>

#include "Cp1252.h"

std::string toAnsi(const QString& text) {
  if (const auto ansi = cp1252::fromUtf8(text.toStdString())) return *ansi;
  QString holdable;
  for (const char32_t cp : text.toUcs4()) holdable += cp1252::canHold(cp) ? QString::fromUcs4(&cp, 1) : QString("?");
  return cp1252::fromUtf8(holdable.toStdString()).value_or(std::string());
}

QString fromAnsi(std::string_view text) {
  const std::string utf8 = cp1252::toUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}
