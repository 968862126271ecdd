/*
 * Makes a line edit numeric by adding a validator for pasted text, a key filter owned by the box,
 * and the font shrinking of keepTextWhole. Each printable key is judged by FiltroTastoNumerico on
 * the box's current text in its ANSI form and the key's first code point; the filter's answer
 * decides whether the key reaches the box.
 */
#include "NumericBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "AnsiText.h"
#include "BoxValidators.h"
#include "EntryRules.h"
#include "FontFitting.h"
#include "KeyText.h"

namespace {

class NumericKeys : public QObject {
  Q_OBJECT

 public:
  NumericKeys(QLineEdit* box, QString defaultText) : QObject(box), box_(box), default_(std::move(defaultText)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only printable characters reach the filter; Enter is the cycle's, the
    // editing keys (Backspace included, which the filter always accepts) the box's.
    if (!typesCharacter(key)) return false;
    // Accept and MoveNext both let the key through to the box; only Discard and ResetToDefault
    // stop it here.
    switch (FiltroTastoNumerico(toAnsi(box_->text()), key->text().toUcs4().value(0))) {
      case NumericKey::Accept:
      case NumericKey::MoveNext:
        return false;
      case NumericKey::Discard:
        return true;
      case NumericKey::ResetToDefault:
        // The text is replaced with the default, and the key that triggered it is not typed.
        box_->setText(default_);
        return true;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  QString default_;
};

}  // namespace

void makeNumeric(QLineEdit* box, const QString& defaultText) {
  box->setValidator(new NumericValidator(box));
  box->installEventFilter(new NumericKeys(box, defaultText));
  keepTextWhole(box);
}

#include "NumericBox.moc"
