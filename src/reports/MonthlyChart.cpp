#include "MonthlyChart.h"

#include <QPainter>
#include <QWidget>
#include <functional>

#include "ChartPainter.h"

namespace {

// A plain white widget that the chart paints itself on.
class ChartCanvas : public QWidget {
  Q_OBJECT

 public:
  ChartCanvas(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paint_(painter, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> paint_;
};

}  // namespace

MonthlyChart::MonthlyChart(QWidget* parent)
    : widget_(new ChartCanvas(parent, [this](QPainter& painter, const QRect& area) {
        paintChart(painter, layout(area), title_, points_);
      })) {
  widget_->setObjectName("ChartStats");
}

void MonthlyChart::setTitle(const QString& title) {
  title_ = title;
  widget_->update();
}

void MonthlyChart::setPoints(const QList<Point>& points) {
  points_ = points;
  widget_->update();
}

void MonthlyChart::setKind(Kind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  if (kind_ == Kind::Bars) view_.orthogonal = true;
  widget_->update();
}

ChartLayout MonthlyChart::layout(const QRect& area) const { return layOutChart(points_, kind_, view_, area); }

// Laid out at the size shown and scaled as a whole, so that on paper every
// text keeps its size against the drawing.
void MonthlyChart::paint(QPainter& painter, const QRect& rect) const {
  const QRect shown(QPoint(0, 0), widget_->size());
  painter.save();
  painter.translate(rect.topLeft());
  painter.scale(double(rect.width()) / shown.width(), double(rect.height()) / shown.height());
  paintChart(painter, layout(shown), title_, points_);
  painter.restore();
}

#include "MonthlyChart.moc"
