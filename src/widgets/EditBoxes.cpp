/*
 * Attaches small event-filter objects to edit boxes. One repaints the box's Base and Button
 * colours when the focus changes, the other turns Enter into a move of the focus. Each filter is
 * parented to its box, so it is freed along with it.
 */
#include "EditBoxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace editbox {
namespace {

void setBase(QWidget* box, const QColor& colour) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Button, colour);  // drop-down lists paint their face with it
  box->setPalette(palette);
}

class FocusColours : public QObject {
  Q_OBJECT

 public:
  FocusColours(QWidget* box, const QColor& idle) : QObject(box), idle_(idle) { setBase(box, idle); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The focused colour is set on focus-in and the idle colour is restored on focus-out; the
    // event is never consumed.
    if (event->type() == QEvent::FocusIn) setBase(static_cast<QWidget*>(watched), kFocused);
    if (event->type() == QEvent::FocusOut) setBase(static_cast<QWidget*>(watched), idle_);
    return false;
  }

 private:
  QColor idle_;
};

class EnterMovesOn : public QObject {
  Q_OBJECT

 public:
  EnterMovesOn(QWidget* box, QWidget* next) : QObject(box), next_(next) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // With TabFocusReason, a line edit that receives the focus selects its text, just as when it
    // is reached with Tab.
    next_->setFocus(Qt::TabFocusReason);
    return true;
  }

 private:
  QWidget* next_;
};

}  // namespace

void paintFocusColours(QWidget* box, const QColor& idleColour) {
  box->installEventFilter(new FocusColours(box, idleColour));
}

void moveOnEnter(QWidget* box, QWidget* next) { box->installEventFilter(new EnterMovesOn(box, next)); }

void chainEnter(const QList<QWidget*>& cycle) {
  // (i + 1) % size wraps around: with three boxes the third moves to the first, and a single box
  // moves to itself. An empty list binds nothing.
  for (int i = 0; i < cycle.size(); ++i) moveOnEnter(cycle[i], cycle[(i + 1) % cycle.size()]);
}

}  // namespace editbox

#include "EditBoxes.moc"
