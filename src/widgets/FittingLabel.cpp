/*
 * Draws the label's text itself, after the style sheet's background and border, in the font
 * fontFitting shrinks until the text fits the contents width.
 */
#include "FittingLabel.h"

#include <QPainter>

#include "FontFitting.h"

QFont FittingLabel::fittedFont() const { return fontFitting(font(), text(), contentsRect().width()); }

void FittingLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // background and border of the style sheet
  QPainter painter(this);
  painter.setFont(fittedFont());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}
