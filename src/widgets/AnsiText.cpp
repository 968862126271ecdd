#include "AnsiText.h"

#include <QVector>

#include "Cp1252.h"

std::string toAnsi(const QString& text) {
  if (const auto ansi = cp1252::fromUtf8(text.toStdString())) return *ansi;
  QString holdable;
  for (const uint cp : text.toUcs4()) holdable += cp1252::canHold(cp) ? QString::fromUcs4(&cp, 1) : QString("?");
  return cp1252::fromUtf8(holdable.toStdString()).value_or(std::string());
}

QString fromAnsi(const std::string& text) { return QString::fromStdString(cp1252::toUtf8(text)); }
