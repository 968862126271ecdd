/*
 * Classifies keys for the year boxes and caps the box at four characters; Enter is tested before
 * typesCharacter, since its text is a control character and would otherwise Pass.
 */
#include "YearBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "BoxValidators.h"
#include "KeyText.h"

YearKey classifyYearKey(const QKeyEvent* key) {
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return YearKey::Enter;
  if (!typesCharacter(key)) return YearKey::Pass;
  const QString typed = key->text();
  if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') return YearKey::Pass;
  return YearKey::Refused;
}

void makeYearBox(QLineEdit* box) {
  box->setMaxLength(4);
  // The validator also covers text that arrives without a key press, such as a paste.
  box->setValidator(new DigitsValidator(box));
}
