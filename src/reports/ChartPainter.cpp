/*
 * Paints a finished ChartLayout in a fixed order: title, the pie or the bars, the marks, the
 * legend and the foot, so the marks lie over the shapes they label. Each part takes its colour and
 * label from points by index, so points needs an entry for every slice, bar, legend line and
 * marked point. The painter's state is saved at the start and restored at the end, so the caller's
 * pen, brush and font come back unchanged.
 */
#include "ChartPainter.h"

#include <QPainter>

#include "ChartLook.h"

namespace {

void paintPie(QPainter& painter, const ChartLayout& layout, const QList<ChartPoint>& points) {
  // The wall lies below the face, or behind it in the orthogonal view, so it
  // goes first; no two walls and no two faces ever cover each other.
  for (int i = 0; i < layout.slices.size(); ++i) {
    // A slice with no share is skipped here as in its face, just as pieMarks gives it no mark.
    if (layout.slices[i].span <= 0) continue;
    // The outline is the darker edge colour, so a white or cream slice still shows against white
    // paper.
    painter.setPen(QPen(chartlook::edgeOf(points[i].colour), 1));
    painter.setBrush(chartlook::shadeOf(points[i].colour));
    painter.drawPath(layout.pie.wallOf(layout.slices[i]));
  }
  for (int i = 0; i < layout.slices.size(); ++i) {
    if (layout.slices[i].span <= 0) continue;
    painter.setPen(QPen(chartlook::edgeOf(points[i].colour), 1));
    painter.setBrush(points[i].colour);
    painter.drawPath(layout.pie.faceOf(layout.slices[i]));
  }
}

// Left to right: each bar hides the side of the one before where they meet.
void paintBars(QPainter& painter, const ChartLayout& layout, const QList<ChartPoint>& points) {
  for (int i = 0; i < layout.bars.size(); ++i) {
    const BarShape& bar = layout.bars[i];
    const QColor& colour = points[i].colour;
    painter.setPen(QPen(chartlook::edgeOf(colour), 1));
    // Side first, then top, then front, so the front face drawn last keeps its whole outline over
    // the other two.
    painter.setBrush(chartlook::shadeOf(colour));
    painter.drawPolygon(bar.side());
    // The top face faces the light and is drawn brighter than the colour itself.
    painter.setBrush(colour.lighter(120));
    painter.drawPolygon(bar.top());
    painter.setBrush(colour);
    painter.drawRect(bar.front);
  }
}

void paintMarks(QPainter& painter, const ChartLayout& layout, const QList<ChartPoint>& points) {
  painter.setFont(chartlook::textFont());
  for (const ChartMark& mark : layout.marks) {
    // The connector goes down before the box, so the box covers any end of the line that runs
    // beneath it.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(mark.connector);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(chartlook::kMarkFill);
    painter.drawRect(mark.box);
    painter.setPen(Qt::black);
    // The box was sized from this label with padding, so centring it leaves an even margin.
    painter.drawText(mark.box, Qt::AlignCenter, points[mark.point].label);
  }
}

void paintLegend(QPainter& painter, const ChartLayout& layout, const QList<ChartPoint>& points) {
  painter.setFont(chartlook::textFont());
  for (int i = 0; i < layout.legend.size(); ++i) {
    const LegendLine& line = layout.legend[i];
    painter.setPen(QPen(chartlook::edgeOf(points[i].colour), 1));
    painter.setBrush(points[i].colour);
    painter.drawRect(line.swatch);
    painter.setPen(Qt::black);
    // Values align right in a column as wide as the widest value, so the figures line up.
    painter.drawText(line.value, Qt::AlignRight | Qt::AlignVCenter, legendValue(points[i].value));
    painter.drawText(line.label, Qt::AlignLeft | Qt::AlignVCenter, points[i].label);
  }
}

}  // namespace

void paintChart(QPainter& painter, const ChartLayout& layout, const QString& title, const QList<ChartPoint>& points) {
  painter.save();
  // Antialiasing smooths the ellipses and the slanted edges of the depth.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(chartlook::titleFont());
  painter.setPen(chartlook::kTitleColour);
  painter.drawText(layout.title, Qt::AlignCenter, title);
  if (layout.kind == ChartKind::Pie)
    paintPie(painter, layout, points);
  else
    paintBars(painter, layout, points);
  paintMarks(painter, layout, points);
  paintLegend(painter, layout, points);
  painter.setFont(chartlook::textFont());
  painter.setPen(Qt::black);
  painter.drawText(layout.foot, Qt::AlignCenter, chartlook::kFoot);
  // Undoes the title font, pens and brushes set here.
  painter.restore();
}
