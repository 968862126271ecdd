#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include "ChartView.h"

// One bar as drawn: its front face and the depth behind it, which shows as
// the top face and the right side face.
struct BarShape {
  QRectF front;
  QPointF depth;  // from the front face to the back face

  QPolygonF top() const;
  QPolygonF side() const;
  // The middle of the top face, where the bar's mark is joined.
  QPointF topMiddle() const;
};

// The bars of the values, left to right across the rectangle and standing on
// its bottom, seen in the orthogonal projection. The tallest leaves room
// above its top face for marks the size of `mark`, raised over their
// neighbours as often as the narrow slots may need. A value below zero
// stands as zero.
QList<BarShape> fitBars(const QList<double>& values, const QRectF& within, const ChartView& view, const QSizeF& mark);
