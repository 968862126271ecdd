#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QPainter;
class QRect;
class QStandardItemModel;
class QWidget;
namespace KChart {
class Chart;
class Legend;
class HeaderFooter;
}  // namespace KChart

// The statistics chart, kept behind this one class so the window never talks
// to the chart library: twelve labelled, coloured points in; a 3-D pie or 3-D
// bars, switched while keeping the points; title, foot, a legend of every
// point with its colour, value and label, and a mark beside every slice or
// bar; printing onto a painter.
class MonthlyChart {
 public:
  struct Point {
    double value;
    QString label;
    QColor colour;
  };
  enum class Kind { Pie, Bars };

  explicit MonthlyChart(QWidget* parent);
  MonthlyChart(const MonthlyChart&) = delete;
  MonthlyChart& operator=(const MonthlyChart&) = delete;

  QWidget* widget() const;
  void setTitle(const QString& title);
  QString title() const;
  void setPoints(const QList<Point>& points);
  QList<Point> points() const;
  // Switching to the kind already shown does nothing.
  void setKind(Kind kind);
  Kind kind() const { return kind_; }
  // Draws the chart as it is set up now into the rectangle.
  void paint(QPainter& painter, const QRect& rect);

 private:
  void showKind();
  void applyPoints();

  KChart::Chart* chart_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  KChart::Legend* legend_ = nullptr;
  KChart::HeaderFooter* header_ = nullptr;
  QList<Point> points_;
  Kind kind_ = Kind::Pie;
};
