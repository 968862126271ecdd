#include "HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

HintLine::HintLine(QLabel* target, QObject* parent) : QObject(parent), target_(target) {}

void HintLine::add(QWidget* control, const QString& hint) {
  controls_.insert(control);
  control->setStatusTip(hint);
  control->setMouseTracking(true);
  control->installEventFilter(this);
}

bool HintLine::eventFilter(QObject* watched, QEvent* event) {
  // A move over a child reaches its parent too when the child ignores it:
  // only the control actually under the pointer speaks.
  if (event->type() == QEvent::MouseMove &&
      static_cast<QWidget*>(watched)->childAt(static_cast<QMouseEvent*>(event)->pos()))
    return false;
  if ((event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) && controls_.contains(watched)) {
    const QString hint = static_cast<QWidget*>(watched)->statusTip();
    if (target_->text() != hint) target_->setText(hint);
  }
  return false;
}
