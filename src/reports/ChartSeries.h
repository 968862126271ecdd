#pragma once

#include <QColor>
#include <QString>

// One point of the chart's single series: a month's value, its label and its colour.
struct ChartPoint {
  double value;
  QString label;
  QColor colour;
};

// The series drawn as a pie or as bars.
enum class ChartKind { Pie, Bars };
