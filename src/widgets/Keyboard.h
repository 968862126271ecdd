#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class IconLink;
class QAbstractButton;
class QKeyEvent;
class QShortcut;
class QWidget;

// The desktop's keys in one window, the same in every window:
// - a bound key presses its button from anywhere in the window while the
//   button is shown and enabled, also from a box that would take the key for
//   itself (a line edit moves to its start on Ctrl+Home); the key's name is
//   added to the button's hint, or becomes its tool tip when it has none;
// - Enter presses a focused push button, as Space does;
// - a key held with Alt is a command, never a character: no box types it.
class Keyboard : public QObject {
  Q_OBJECT

 public:
  explicit Keyboard(QWidget* window);

  void bind(QAbstractButton* button, const QKeySequence& key);
  // The icon and its label act as one button.
  void bind(IconLink* link, const QKeySequence& key);
  // Esc closes the window from any panel; named in the hint of the controls
  // that close it on screen.
  void closeOnEscape(const QList<QWidget*>& named);

  // The hint with the key's name: " Salva la scheda. (Ctrl+S)"; blanks that
  // end the hint stay at its end.
  static QString hintWithKey(const QString& hint, const QKeySequence& key);
  // The key as the Italian desktop names it, in words ("Ctrl+Home", "Pag↑").
  static QString keyName(const QKeySequence& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void attach(QWidget* owner, const QKeySequence& key, const std::function<void()>& action,
              const QList<QWidget*>& named);
  bool inWindow(QObject* object) const;
  bool claims(const QKeyEvent* key) const;

  QWidget* window_;
  QList<QShortcut*> shortcuts_;
};
