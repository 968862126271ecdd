#include "Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSvgWidget>

#include "IconLink.h"

Keyboard::Keyboard(QWidget* window) : QObject(window), window_(window) {
  // The focused box is asked first whether it wants a key, and its parents
  // only when it does not: the whole program is watched, this window's part kept.
  qApp->installEventFilter(this);
}

void Keyboard::bind(QAbstractButton* button, const QKeySequence& key) {
  attach(button, key, [button] { button->click(); }, {button});
}

void Keyboard::bind(IconLink* link, const QKeySequence& key) {
  attach(link->icon(), key, [link] { link->click(); }, {link->icon(), link->label()});
}

void Keyboard::closeOnEscape(const QList<QWidget*>& named) {
  attach(
      window_, QKeySequence(Qt::Key_Escape), [this] { window_->close(); }, named);
}

// A shortcut lives on its control: hidden or disabled, the control lets the
// key go to the box that has the focus.
void Keyboard::attach(QWidget* owner, const QKeySequence& key, const std::function<void()>& action,
                      const QList<QWidget*>& named) {
  auto* shortcut = new QShortcut(key, owner);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);  // a held key saves or deletes once
  connect(shortcut, &QShortcut::activated, owner, action);
  shortcuts_.append(shortcut);
  for (QWidget* control : named) {
    if (!control->statusTip().isEmpty()) control->setStatusTip(hintWithKey(control->statusTip(), key));
    if (!control->toolTip().isEmpty())
      control->setToolTip(hintWithKey(control->toolTip(), key));
    else if (control->statusTip().isEmpty())
      control->setToolTip(keyName(key));
  }
}

QString Keyboard::keyName(const QKeySequence& key) {
  // Qt's Italian names call Home "↖", which few keyboards print: the word is what people know.
  return key.toString(QKeySequence::NativeText).replace(QChar(0x2196), "Home");
}

QString Keyboard::hintWithKey(const QString& hint, const QKeySequence& key) {
  int end = hint.size();
  while (end > 0 && hint.at(end - 1).isSpace()) --end;
  return hint.left(end) + " (" + keyName(key) + ")" + hint.mid(end);
}

bool Keyboard::inWindow(QObject* object) const {
  return object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_;
}

bool Keyboard::claims(const QKeyEvent* key) const {
  const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  for (const QShortcut* shortcut : shortcuts_) {
    const auto* owner = static_cast<const QWidget*>(shortcut->parent());
    if (shortcut->key() == pressed && owner->isVisible() && owner->isEnabled()) return true;
  }
  return false;
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !inWindow(watched)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    if (!claims(key)) return false;
    key->ignore();  // the window's shortcut, not the box, takes it
    return true;
  }
  if (key->modifiers() & Qt::AltModifier) return !key->text().isEmpty() && key->text().at(0).isPrint();
  auto* button = qobject_cast<QPushButton*>(watched);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!button || !enter || (key->modifiers() & ~Qt::KeypadModifier)) return false;
  button->click();
  return true;
}
