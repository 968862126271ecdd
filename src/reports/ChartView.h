#pragma once

#include <QPointF>
#include <QSizeF>

// How the 3-D chart is seen. At first from above at an elevation (315°, that
// is 45° over the pie's plane); once bars have been shown, in the orthogonal
// (oblique) projection, where every front face keeps its true shape and the
// depth recedes at 45° up and to the right.
struct ChartView {
  int depthPercent = 50;
  double elevation = 315;
  bool orthogonal = false;

  // The depth in pixels for a drawing of that size: at 100 % a fifth of its
  // smaller side, so the pie's thickness and the bars' depth grow with the chart.
  double depth(const QSizeF& drawing) const;
  // Where the depth goes on the page in the orthogonal projection.
  QPointF recession(const QSizeF& drawing) const;
};
