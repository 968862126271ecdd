#include "BarsGeometry.h"

#include <algorithm>
#include <cmath>

#include "ChartMarks.h"

namespace {

// A bar fills this share of its slot, leaving a gap to its neighbour.
constexpr double kBarShare = 0.7;

}  // namespace

QPolygonF BarShape::top() const {
  return QPolygonF({front.topLeft(), front.topRight(), front.topRight() + depth, front.topLeft() + depth});
}

QPolygonF BarShape::side() const {
  return QPolygonF({front.topRight(), front.bottomRight(), front.bottomRight() + depth, front.topRight() + depth});
}

QPointF BarShape::topMiddle() const { return (front.topLeft() + front.topRight()) / 2 + depth / 2; }

QList<BarShape> fitBars(const QList<double>& values, const QRectF& within, const ChartView& view, const QSizeF& mark) {
  QList<BarShape> bars;
  if (values.isEmpty()) return bars;
  const QPointF depth = view.recession(within.size());
  const double slot = (within.width() - depth.x()) / values.size();
  // A mark as wide as several slots may have to rise over each neighbour it reaches.
  const double levels = 1 + std::floor((mark.width() + kMarkGap) / slot);
  const double headroom = levels * (mark.height() + kMarkGap) + kConnector - depth.y();
  const double tallest = std::max(0.0, within.height() - headroom);
  double highest = 0;
  for (const double value : values) highest = std::max(highest, value);
  for (int i = 0; i < values.size(); ++i) {
    const double height = highest > 0 ? tallest * std::max(values[i], 0.0) / highest : 0;
    const double width = slot * kBarShare;
    bars.append(
        {QRectF(within.left() + i * slot + (slot - width) / 2, within.bottom() - height, width, height), depth});
  }
  return bars;
}
