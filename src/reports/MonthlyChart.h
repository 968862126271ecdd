#pragma once

#include <QList>
#include <QString>

#include "ChartLayout.h"
#include "ChartSeries.h"
#include "ChartView.h"

class QPainter;
class QRect;
class QWidget;

// The statistics chart: twelve labelled, coloured points in; a 3-D pie or
// 3-D bars, switched while keeping the points; title, foot, a legend of every
// point with its colour, value and label, and a mark beside every slice or
// bar; the same drawing on screen and on paper.
class MonthlyChart {
 public:
  using Point = ChartPoint;
  using Kind = ChartKind;

  explicit MonthlyChart(QWidget* parent);
  MonthlyChart(const MonthlyChart&) = delete;
  MonthlyChart& operator=(const MonthlyChart&) = delete;

  QWidget* widget() const { return widget_; }
  void setTitle(const QString& title);
  QString title() const { return title_; }
  void setPoints(const QList<Point>& points);
  QList<Point> points() const { return points_; }
  // Switching to the kind already shown does nothing. Bars turn the view
  // orthogonal, and it stays so for the pie after them.
  void setKind(Kind kind);
  Kind kind() const { return kind_; }
  ChartView view() const { return view_; }
  // Where everything goes when the chart fills the area.
  ChartLayout layout(const QRect& area) const;
  // Draws the chart as the screen shows it, scaled into the rectangle.
  void paint(QPainter& painter, const QRect& rect) const;

 private:
  QWidget* widget_;
  QString title_;
  QList<Point> points_;
  Kind kind_ = Kind::Pie;
  ChartView view_;
};
