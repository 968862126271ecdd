#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include "BarsGeometry.h"
#include "ChartMarks.h"
#include "ChartSeries.h"
#include "ChartView.h"
#include "PieGeometry.h"

// One line of the legend: the point's colour swatch, its value and its label.
struct LegendLine {
  QRectF swatch;
  QRectF value;
  QRectF label;
};

// Where every part of the chart goes within its rectangle, worked out before
// anything is painted, so that the painting and the tests read the same places.
struct ChartLayout {
  ChartKind kind = ChartKind::Pie;
  QRectF title;
  QRectF foot;
  QRectF plot;  // the pie or the bars, with their marks
  QList<LegendLine> legend;
  PieGeometry pie;
  QList<PieSlice> slices;
  QList<BarShape> bars;
  QList<ChartMark> marks;
};

// The title on top, the foot at the bottom, the legend on the right and the
// pie or the bars in the room left between them.
ChartLayout layOutChart(const QList<ChartPoint>& points, ChartKind kind, const ChartView& view, const QRectF& area);

// A value as the legend writes it: whole euros, thousands grouped.
QString legendValue(double value);
