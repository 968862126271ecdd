#include "YearBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "BoxValidators.h"

YearKey classifyYearKey(const QKeyEvent* key) {
  const QString typed = key->text();
  // Keys that type nothing (arrows, Delete) and shortcuts (paste) are the box's own.
  if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return YearKey::Pass;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return YearKey::Enter;
  if (key->key() == Qt::Key_Backspace) return YearKey::Pass;
  if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') return YearKey::Pass;
  return YearKey::Refused;
}

void makeYearBox(QLineEdit* box) {
  box->setMaxLength(4);
  box->setValidator(new DigitsValidator(box));
}
