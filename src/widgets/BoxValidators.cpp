/*
 * Each validator returns only Acceptable or Invalid, never Intermediate, so empty text is accepted
 * and one offending character rejects the whole edit.
 */
#include "BoxValidators.h"

#include <QVector>

#include "Cp1252.h"

QValidator::State AnsiValidator::validate(QString& input, int&) const {
  for (const uint cp : input.toUcs4())
    if (!cp1252::canHold(cp)) return Invalid;
  return Acceptable;
}

QValidator::State NumericValidator::validate(QString& input, int&) const {
  // Counted first: "1,2," is refused even though each of its characters is allowed.
  if (input.count(',') > 1) return Invalid;
  for (const QChar c : input)
    if ((c < '0' || c > '9') && c != ',') return Invalid;
  return Acceptable;
}

QValidator::State DigitsValidator::validate(QString& input, int&) const {
  for (const QChar c : input)
    if (c < '0' || c > '9') return Invalid;
  return Acceptable;
}
