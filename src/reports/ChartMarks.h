#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include "BarsGeometry.h"
#include "PieGeometry.h"

// A point's mark: the box with its label and the connector from its slice or
// bar (p1) to the box's edge (p2).
struct ChartMark {
  int point;
  QRectF box;
  QLineF connector;
};

// The connector's length wherever no other mark is in the way.
inline constexpr double kConnector = 8;
// The least space between two marks.
inline constexpr double kMarkGap = 2;

// A mark beside every slice that has a share, on the side of the pie its
// slice faces, within the rectangle. Where the marks of neighbouring small
// slices would meet they move apart up and down their side and keep
// kConnector clear of the pie, their connectors stretching as far as needed.
// sizes holds one box size per slice.
QList<ChartMark> pieMarks(const PieGeometry& pie, const QList<PieSlice>& slices, const QList<QSizeF>& sizes,
                          const QRectF& within);

// A mark centred over every bar, within the rectangle's width; one that would
// meet a mark on its left rises above it.
QList<ChartMark> barMarks(const QList<BarShape>& bars, const QList<QSizeF>& sizes, const QRectF& within);
