#pragma once

#include <QList>
#include <QString>

#include "ChartLayout.h"
#include "ChartSeries.h"

class QPainter;

// Paints the chart as laid out: the title, the pie or the bars with their
// marks, the legend and the foot.
void paintChart(QPainter& painter, const ChartLayout& layout, const QString& title, const QList<ChartPoint>& points);
