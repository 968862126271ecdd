/*
 * Turns an existing box into the masked password box: password echo, a 230-character cap, an ANSI
 * validator and a bold style sheet of the given pixel size.
 */
#include "PasswordBox.h"

#include <QLineEdit>

#include "BoxValidators.h"
#include "EditBoxes.h"

void makePasswordBox(QLineEdit* box, int pixelSize) {
  box->setEchoMode(QLineEdit::Password);
  box->setMaxLength(230);
  box->setValidator(new AnsiValidator(box));
  box->setStyleSheet(
      QString("QLineEdit { font-weight: bold; font-size: %1px; lineedit-password-character: 9679; }").arg(pixelSize));
  editbox::paintFocusColours(box, Qt::white);
}
