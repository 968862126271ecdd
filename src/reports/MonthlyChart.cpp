#include "MonthlyChart.h"

#include <KChartAbstractCoordinatePlane>
#include <KChartBackgroundAttributes>
#include <KChartBarDiagram>
#include <KChartCartesianCoordinatePlane>
#include <KChartChart>
#include <KChartDataValueAttributes>
#include <KChartFrameAttributes>
#include <KChartGridAttributes>
#include <KChartHeaderFooter>
#include <KChartLegend>
#include <KChartPieDiagram>
#include <KChartPolarCoordinatePlane>
#include <KChartPosition>
#include <KChartTextAttributes>
#include <KChartThreeDBarAttributes>
#include <KChartThreeDPieAttributes>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>

namespace {

KChart::TextAttributes verdana(int pixels, bool bold, const QColor& colour) {
  KChart::TextAttributes text;
  QFont font("Verdana");
  font.setPixelSize(pixels);
  font.setBold(bold);
  text.setFont(font);
  text.setFontSize(KChart::Measure(pixels, KChartEnums::MeasureCalculationModeAbsolute));
  text.setPen(QPen(colour));
  return text;
}

// The point's label in a small box beside its slice or bar; over the narrow
// bars it stands at a slant so that neighbours never overlap.
KChart::DataValueAttributes mark(const QString& label, bool slanted) {
  KChart::DataValueAttributes attributes;
  attributes.setVisible(true);
  attributes.setDataLabel(label);
  attributes.setShowRepetitiveDataLabels(true);
  attributes.setShowOverlappingDataLabels(true);
  KChart::TextAttributes text = verdana(11, false, Qt::black);
  if (slanted) text.setRotation(-60);
  attributes.setTextAttributes(text);
  KChart::BackgroundAttributes background;
  background.setVisible(true);
  background.setBrush(QColor(255, 255, 225));
  attributes.setBackgroundAttributes(background);
  return attributes;
}

}  // namespace

MonthlyChart::MonthlyChart(QWidget* parent)
    : chart_(new KChart::Chart(parent)), model_(new QStandardItemModel(1, 0, chart_)) {
  chart_->setObjectName("ChartStats");
  header_ = new KChart::HeaderFooter(chart_);
  header_->setType(KChart::HeaderFooter::Header);
  header_->setPosition(KChart::Position::North);
  header_->setTextAttributes(verdana(29, true, QColor(0, 0, 255)));
  chart_->addHeaderFooter(header_);
  auto* foot = new KChart::HeaderFooter(chart_);
  foot->setType(KChart::HeaderFooter::Footer);
  foot->setPosition(KChart::Position::South);
  foot->setText("Tutti gli importi sono arrotondati all'euro.");
  foot->setTextAttributes(verdana(11, false, Qt::black));
  chart_->addHeaderFooter(foot);
  legend_ = new KChart::Legend(chart_);
  legend_->setPosition(KChart::Position::East);
  legend_->setAlignment(Qt::AlignCenter);
  legend_->setOrientation(Qt::Vertical);
  legend_->setTextAttributes(verdana(11, false, Qt::black));
  legend_->setTitleText(QString());
  chart_->addLegend(legend_);
  showKind();
}

QWidget* MonthlyChart::widget() const { return chart_; }

void MonthlyChart::setTitle(const QString& title) { header_->setText(title); }

QString MonthlyChart::title() const { return header_->text(); }

QList<MonthlyChart::Point> MonthlyChart::points() const { return points_; }

void MonthlyChart::setPoints(const QList<Point>& points) {
  points_ = points;
  model_->clear();
  model_->setRowCount(1);
  model_->setColumnCount(points_.size());
  // One column a point: the pie's slices and the bars' datasets alike, so the
  // legend lists every point and each keeps its colour.
  for (int i = 0; i < points_.size(); ++i) model_->setData(model_->index(0, i), points_[i].value);
  applyPoints();
}

void MonthlyChart::setKind(Kind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  showKind();
}

// A new plane and diagram of the kind chosen, carrying the same points.
void MonthlyChart::showKind() {
  KChart::AbstractDiagram* diagram = nullptr;
  if (kind_ == Kind::Pie) {
    auto* plane = new KChart::PolarCoordinatePlane(chart_);
    auto* pie = new KChart::PieDiagram(chart_, plane);
    KChart::ThreeDPieAttributes threeD;
    threeD.setEnabled(true);
    threeD.setDepth(20);
    pie->setThreeDPieAttributes(threeD);
    pie->setLabelDecorations(KChart::PieDiagram::LineFromSliceDecoration);
    pie->setLabelCollisionAvoidanceEnabled(true);
    plane->replaceDiagram(pie);
    chart_->replaceCoordinatePlane(plane);
    diagram = pie;
  } else {
    auto* plane = new KChart::CartesianCoordinatePlane(chart_);
    auto grid = plane->gridAttributes(Qt::Horizontal);
    grid.setGridVisible(false);
    plane->setGridAttributes(Qt::Horizontal, grid);
    plane->setGridAttributes(Qt::Vertical, grid);
    auto* bars = new KChart::BarDiagram(chart_, plane);
    KChart::ThreeDBarAttributes threeD;
    threeD.setEnabled(true);
    threeD.setDepth(20);
    threeD.setAngle(45);
    bars->setThreeDBarAttributes(threeD);
    plane->replaceDiagram(bars);
    chart_->replaceCoordinatePlane(plane);
    diagram = bars;
  }
  diagram->setModel(model_);
  legend_->setDiagram(diagram);
  applyPoints();
}

void MonthlyChart::applyPoints() {
  auto* diagram = chart_->coordinatePlane()->diagram();
  if (!diagram || diagram->model() != model_) return;
  for (int i = 0; i < points_.size(); ++i) {
    const Point& point = points_[i];
    diagram->setBrush(i, QBrush(point.colour));
    diagram->setPen(i, QPen(point.colour.darker(140)));
    diagram->setDataValueAttributes(i, mark(point.label, kind_ == Kind::Bars));
    legend_->setText(static_cast<uint>(i), QString("%1  %2").arg(point.value, 0, 'f', 0).arg(point.label));
  }
  // Bars stand on zero, so their heights compare as the amounts do.
  if (auto* plane = qobject_cast<KChart::CartesianCoordinatePlane*>(chart_->coordinatePlane())) {
    double highest = 0;
    for (const Point& point : points_) highest = std::max(highest, point.value);
    plane->setVerticalRange({0, highest > 0 ? highest * 1.1 : 1});
  }
  chart_->update();
}

// Drawn as on screen, three times as fine, and scaled onto the target: the
// chart lays its fonts out for a screen, so a printer's own resolution would
// enlarge them out of proportion.
void MonthlyChart::paint(QPainter& painter, const QRect& rect) {
  constexpr int kFineness = 3;
  const QSize size = chart_->size();
  QImage picture(size * kFineness, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  {
    QPainter onPicture(&picture);
    onPicture.setRenderHint(QPainter::Antialiasing);
    onPicture.scale(kFineness, kFineness);
    chart_->paint(&onPicture, QRect(QPoint(0, 0), size));
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect, picture);
}
