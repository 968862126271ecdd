/*
 * Depth from depthPercent, and its 45° step on the page.
 */
#include "ChartView.h"

#include <algorithm>
#include <cmath>

double ChartView::depth(const QSizeF& drawing) const {
  return depthPercent / 100.0 * std::min(drawing.width(), drawing.height()) / 5;
}

QPointF ChartView::recession(const QSizeF& drawing) const {
  // 50 % on 400×300: 30 pixels, step (21.2, −21.2).
  const double along = depth(drawing) * std::sqrt(0.5);
  return {along, -along};
}
