#include "FittingLabel.h"

#include <QPainter>

QFont FittingLabel::fittedFont() const {
  QFont fitted = font();
  fitted.setPixelSize(QFontInfo(fitted).pixelSize());
  const int room = contentsRect().width();
  for (int size = fitted.pixelSize(); size > 6 && QFontMetrics(fitted).horizontalAdvance(text()) > room; --size)
    fitted.setPixelSize(size - 1);
  return fitted;
}

void FittingLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // background and border of the style sheet
  QPainter painter(this);
  painter.setFont(fittedFont());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}
