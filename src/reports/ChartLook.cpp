/*
 * Makes the chart's Verdana fonts at fixed pixel sizes and darkens colours for edges and shaded
 * faces.
 */
#include "ChartLook.h"

namespace {

QFont verdana(int pixels, bool bold) {
  QFont font("Verdana");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

namespace chartlook {

QFont titleFont() { return verdana(29, true); }

QFont textFont() { return verdana(11, false); }

// Edges darken more than shades.
QColor edgeOf(const QColor& colour) { return colour.darker(160); }

QColor shadeOf(const QColor& colour) { return colour.darker(130); }

}  // namespace chartlook
