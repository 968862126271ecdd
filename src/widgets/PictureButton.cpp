/*
 * Draws the button from its picture, nudged while pressed and lightened while hovered, and takes
 * no keyboard focus.
 */
#include "PictureButton.h"

#include <QPainter>

PictureButton::PictureButton(const QString& picture, QWidget* parent) : QAbstractButton(parent), renderer_(picture) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize PictureButton::sizeHint() const { return renderer_.defaultSize(); }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // While pressed, the picture is drawn one pixel lower and further right.
  const QRectF area = isDown() ? QRectF(rect()).adjusted(1, 1, 1, 1) : QRectF(rect());
  renderer_.render(&painter, area);
  // The hover light is a translucent white layer over the whole button.
  if (hovered_) painter.fillRect(rect(), QColor(255, 255, 255, 40));
}

void PictureButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}
