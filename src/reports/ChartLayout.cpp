/*
 * Works out every rectangle of the chart before anything is painted: a title band at the top, a
 * foot band at the bottom, a legend column flush right in the room between them, and the plot in
 * what is left to the legend's left. The labels' text sizes then give each mark's box, and the
 * kind sends the values either through fitPie, pieSlices and pieMarks or through fitBars and
 * barMarks. The plot, legend and marks all come out of this one pass, so a painter only has to
 * read the layout.
 */
#include "ChartLayout.h"

#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>

#include "ChartLook.h"

namespace {

// Between the area's edge and the title or foot, between those and the middle room, and twice over
// between the legend and the plot.
constexpr double kMargin = 6;
// Between a mark's label and its box, and between the parts of a legend line.
constexpr double kPadding = 3;

// The swatch, value and label of every point, centred down the right edge.
QList<LegendLine> layOutLegend(const QList<ChartPoint>& points, const QRectF& within, const QFontMetricsF& text) {
  double valueWidth = 0;
  double labelWidth = 0;
  for (const ChartPoint& point : points) {
    valueWidth = std::max(valueWidth, text.horizontalAdvance(legendValue(point.value)));
    labelWidth = std::max(labelWidth, text.horizontalAdvance(point.label));
  }
  // The swatch is a square as tall as the text's ascent.
  const double swatch = text.ascent();
  const double line = text.height() + 4;
  // Two paddings sit between swatch and value and two between value and label, so the legend ends
  // exactly on the room's right edge.
  const double left = within.right() - (swatch + valueWidth + labelWidth + 4 * kPadding);
  // The lines are centred as a block: twelve lines of 17 pixels make 204, so the first starts 102
  // above the middle.
  const double top = within.center().y() - line * points.size() / 2;
  QList<LegendLine> legend;
  for (int i = 0; i < points.size(); ++i) {
    const double y = top + i * line;
    const QRectF value(left + swatch + 2 * kPadding, y, valueWidth, line);
    // The swatch is centred down its line; the value and label rectangles take the whole line
    // height.
    legend.append({QRectF(left, y + (line - swatch) / 2, swatch, swatch), value,
                   QRectF(value.right() + 2 * kPadding, y, labelWidth, line)});
  }
  return legend;
}

}  // namespace

// The Italian locale groups thousands with a dot and 'f' with 0 decimals rounds, so 1234.6 is
// written 1.235.
QString legendValue(double value) { return QLocale(QLocale::Italian).toString(value, 'f', 0); }

ChartLayout layOutChart(const QList<ChartPoint>& points, ChartKind kind, const ChartView& view, const QRectF& area) {
  ChartLayout layout;
  layout.kind = kind;
  const QFontMetricsF text(chartlook::textFont());
  layout.title =
      QRectF(area.left(), area.top() + kMargin, area.width(), QFontMetricsF(chartlook::titleFont()).height());
  layout.foot = QRectF(area.left(), area.bottom() - kMargin - text.height(), area.width(), text.height());
  const QRectF between(QPointF(area.left() + kMargin, layout.title.bottom() + kMargin),
                       QPointF(area.right() - kMargin, layout.foot.top() - kMargin));
  layout.legend = layOutLegend(points, between, text);
  layout.plot = between;
  // With no points the legend is empty and the plot keeps the whole room.
  if (!layout.legend.isEmpty()) layout.plot.setRight(layout.legend.first().swatch.left() - 2 * kMargin);

  QList<double> values;
  QList<QSizeF> sizes;
  QSizeF widest;
  for (const ChartPoint& point : points) {
    values.append(point.value);
    // A mark's box is its label with padding either side and one pixel above and below.
    sizes.append(QSizeF(text.horizontalAdvance(point.label) + 2 * kPadding, text.height() + 2));
    widest = widest.expandedTo(sizes.last());
  }
  if (kind == ChartKind::Pie) {
    // Around the pie there must be room for a connector, the widest box and a gap on every side.
    const QSizeF margin(kConnector + widest.width() + kMarkGap, kConnector + widest.height() + kMarkGap);
    layout.pie = fitPie(layout.plot, view, margin);
    layout.slices = pieSlices(values);
    layout.marks = pieMarks(layout.pie, layout.slices, sizes, layout.plot);
  } else {
    // The bars reserve headroom sized by the widest box, so every mark fits above the tallest bar.
    layout.bars = fitBars(values, layout.plot, view, widest);
    layout.marks = barMarks(layout.bars, sizes, layout.plot);
  }
  return layout;
}
