#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <cmath>

#include "MonthlyChart.h"

Q_DECLARE_METATYPE(MonthlyChart::Kind)

namespace {

const char* const kMonths[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                 "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
const QColor kColours[12] = {QColor(0xFF0000), QColor(0x0000FF), QColor(0xFFFFFF), QColor(0xFF00FF),
                             QColor(0xC0DCC0), QColor(0xFFFF00), QColor(0x00FF00), QColor(0xC0C0C0),
                             QColor(0xFFFBF0), QColor(0xA6CAF0), QColor(0x800000), QColor(0x008000)};

// A chart of the twelve months, shown at the size given, seen as the kind
// says; orthogonal is the view after bars.
struct ShownChart {
  ShownChart(const QList<double>& values, MonthlyChart::Kind kind, bool orthogonal, QSize size = QSize(972, 570))
      : chart(&parent) {
    chart.widget()->resize(size);
    chart.setTitle("Statistiche esborsi mensili anno 2024");
    QList<MonthlyChart::Point> points;
    for (int m = 0; m < 12; ++m) points.append({values[m], kMonths[m], kColours[m]});
    chart.setPoints(points);
    if (orthogonal) chart.setKind(MonthlyChart::Kind::Bars);
    chart.setKind(kind);
  }
  QImage picture() const {
    QImage paper(chart.widget()->size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    chart.paint(painter, paper.rect());
    return paper;
  }
  QWidget parent;
  MonthlyChart chart;
};

// The smallest rectangle holding every pixel of exactly that colour, left of
// the legend's swatches.
QRect extentOf(const QImage& picture, QRgb colour) {
  QRect found;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width() - 130; ++x)
      if (picture.pixel(x, y) == colour) found |= QRect(x, y, 1, 1);
  return found;
}

// Every month the same value.
QList<double> twelve(double value) { return QVector<double>(12, value).toList(); }

const QList<double> kRealistic = {120, 80, 0, 3, 450, 60, 70, 12, 0, 95, 300, 40};

}  // namespace

class TestMonthlyChart : public QObject {
  Q_OBJECT

 private slots:
  // Marks sit beside their slice or bar, joined by an 8-pixel connector where
  // nothing is in the way, and never meet, however small the months.
  void marksNeverMeet_data() {
    QTest::addColumn<MonthlyChart::Kind>("kind");
    QTest::addColumn<bool>("orthogonal");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("unhindered");
    const QList<double> allZero = twelve(0);
    const QList<double> allEqual = twelve(100);
    const QList<double> oneBig = {1, 1, 1, 1, 1, 1, 5000, 1, 1, 1, 1, 1};
    const QList<double> smallNeighbours = {400, 0, 1, 2, 1, 0, 300, 3, 2, 1, 250, 1};
    const struct {
      const char* name;
      MonthlyChart::Kind kind;
      bool orthogonal;
    } views[] = {{"pie from above", MonthlyChart::Kind::Pie, false},
                 {"orthogonal pie", MonthlyChart::Kind::Pie, true},
                 {"bars", MonthlyChart::Kind::Bars, true}};
    for (const auto& view : views) {
      const auto row = [&](const char* values) { return qPrintable(QString("%1, %2").arg(view.name, values)); };
      QTest::newRow(row("all zero")) << view.kind << view.orthogonal << QSize(972, 570) << allZero << true;
      QTest::newRow(row("all equal")) << view.kind << view.orthogonal << QSize(972, 570) << allEqual << true;
      QTest::newRow(row("one big, eleven small"))
          << view.kind << view.orthogonal << QSize(972, 570) << oneBig << (view.kind == MonthlyChart::Kind::Bars);
      QTest::newRow(row("small neighbours"))
          << view.kind << view.orthogonal << QSize(972, 570) << smallNeighbours << false;
      QTest::newRow(row("realistic")) << view.kind << view.orthogonal << QSize(972, 570) << kRealistic << false;
      QTest::newRow(row("narrow, all equal"))
          << view.kind << view.orthogonal << QSize(560, 420) << allEqual << (view.kind == MonthlyChart::Kind::Pie);
    }
  }
  void marksNeverMeet() {
    QFETCH(MonthlyChart::Kind, kind);
    QFETCH(bool, orthogonal);
    QFETCH(QSize, size);
    QFETCH(QList<double>, values);
    QFETCH(bool, unhindered);
    const ShownChart shown(values, kind, orthogonal, size);
    const ChartLayout layout = shown.chart.layout(QRect(QPoint(0, 0), size));
    int expected = 0;
    for (const double value : values) expected += kind == MonthlyChart::Kind::Bars || value > 0;
    QCOMPARE(layout.marks.size(), expected);
    const QPainterPath pie = layout.pie.silhouette();
    for (int i = 0; i < layout.marks.size(); ++i) {
      const ChartMark& mark = layout.marks[i];
      const QString which = kMonths[mark.point];
      QVERIFY2(layout.plot.contains(mark.box), qPrintable(which));
      for (int j = 0; j < i; ++j)
        QVERIFY2(!mark.box.intersects(layout.marks[j].box),
                 qPrintable(which + " meets " + kMonths[layout.marks[j].point]));
      // Joined to its own slice or bar, and ending on the box's edge.
      const QPointF start = kind == MonthlyChart::Kind::Bars ? layout.bars[mark.point].topMiddle()
                                                             : layout.pie.outline(layout.slices[mark.point].middle());
      QVERIFY2(QLineF(mark.connector.p1(), start).length() < 0.01, qPrintable(which));
      const QPointF end = mark.connector.p2();
      QVERIFY2(mark.box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(end) &&
                   !mark.box.adjusted(0.01, 0.01, -0.01, -0.01).contains(end),
               qPrintable(which));
      QVERIFY2(mark.connector.length() > 8 - 0.01, qPrintable(which));
      if (unhindered) QVERIFY2(std::abs(mark.connector.length() - 8) < 0.01, qPrintable(which));
      if (kind == MonthlyChart::Kind::Pie) QVERIFY2(!pie.intersects(mark.box), qPrintable(which + " on the pie"));
    }
  }

  // The face of a pie of one month, measured on the drawing: a circle seen
  // from 45° above is half as high as wide times the square root of two; in
  // the orthogonal view it is a circle, whatever the chart's proportions.
  void pieIsATrueCircle_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("orthogonal");
    QTest::addColumn<double>("heightToWidth");
    for (const QSize size : {QSize(972, 570), QSize(1400, 500), QSize(600, 900)}) {
      const QString shape = QString("%1 x %2").arg(size.width()).arg(size.height());
      QTest::newRow(qPrintable(shape + ", from above")) << size << false << std::sqrt(0.5);
      QTest::newRow(qPrintable(shape + ", orthogonal")) << size << true << 1.0;
    }
  }
  void pieIsATrueCircle() {
    QFETCH(QSize, size);
    QFETCH(bool, orthogonal);
    QFETCH(double, heightToWidth);
    QList<double> values = twelve(0);
    values[0] = 100;
    const QRect face =
        extentOf(ShownChart(values, MonthlyChart::Kind::Pie, orthogonal, size).picture(), qRgb(255, 0, 0));
    QVERIFY(face.width() > 100);
    QVERIFY2(std::abs(double(face.height()) / face.width() - heightToWidth) < 0.02,
             qPrintable(QString("%1 x %2").arg(face.width()).arg(face.height())));
  }

  // January's slice starts at three o'clock and turns counter-clockwise:
  // a quarter of the year in January fills the face's upper right quarter.
  void januaryStartsAtThreeOClock_data() {
    QTest::addColumn<bool>("orthogonal");
    QTest::newRow("from above") << false;
    QTest::newRow("orthogonal") << true;
  }
  void januaryStartsAtThreeOClock() {
    QFETCH(bool, orthogonal);
    QList<double> values = twelve(0);
    values[0] = 100;
    values[5] = 300;  // yellow, a colour no text of the chart has
    const QImage picture = ShownChart(values, MonthlyChart::Kind::Pie, orthogonal).picture();
    const QRect january = extentOf(picture, qRgb(255, 0, 0));
    const QRect face = january | extentOf(picture, qRgb(255, 255, 0));
    const QPoint centre = face.center();
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    QVERIFY2(near(january.left(), centre.x()) && near(january.bottom(), centre.y()) &&
                 near(january.right(), face.right()) && near(january.top(), face.top()),
             qPrintable(QString("January %1,%2 %3x%4 in a face centred at %5,%6")
                            .arg(january.x())
                            .arg(january.y())
                            .arg(january.width())
                            .arg(january.height())
                            .arg(centre.x())
                            .arg(centre.y())));
  }

  // The depth shows in a darker shade of the month's colour: the pie's wall
  // below its face, or behind it up to the right in the orthogonal view; the
  // bar's side to the right of its front and its top above it.
  void depthShows_data() {
    QTest::addColumn<MonthlyChart::Kind>("kind");
    QTest::addColumn<bool>("orthogonal");
    QTest::addColumn<QPointF>("where");  // from the face's middle, in halves of its size
    QTest::addColumn<QPoint>("beyond");  // then so many pixels on
    QTest::newRow("pie from above, below") << MonthlyChart::Kind::Pie << false << QPointF(0, 1) << QPoint(0, 6);
    QTest::newRow("orthogonal pie, up to the right")
        << MonthlyChart::Kind::Pie << true << QPointF(std::sqrt(0.5), -std::sqrt(0.5)) << QPoint(6, -6);
    QTest::newRow("bar, right side") << MonthlyChart::Kind::Bars << true << QPointF(1, 0) << QPoint(6, 0);
  }
  void depthShows() {
    QFETCH(MonthlyChart::Kind, kind);
    QFETCH(bool, orthogonal);
    QFETCH(QPointF, where);
    QFETCH(QPoint, beyond);
    QList<double> values = twelve(0);
    values[0] = 100;
    const QImage picture = ShownChart(values, kind, orthogonal).picture();
    const QRect face = extentOf(picture, qRgb(255, 0, 0));
    const QPoint at =
        (QPointF(face.center()) + QPointF(where.x() * face.width(), where.y() * face.height()) / 2).toPoint() + beyond;
    const QColor seen = picture.pixelColor(at);
    QVERIFY2(seen.red() > 120 && seen.red() < 240 && seen.green() < 20 && seen.blue() < 20,
             qPrintable(QString("%1 at %2,%3").arg(seen.name()).arg(at.x()).arg(at.y())));
  }

  // The view from above holds until bars are shown; from then on the pie too
  // is seen orthogonally. The depth is half the largest.
  void barsTurnTheViewOrthogonal() {
    QWidget parent;
    MonthlyChart chart(&parent);
    QCOMPARE(chart.view().orthogonal, false);
    QCOMPARE(chart.view().elevation, 315.0);
    QCOMPARE(chart.view().depthPercent, 50);
    chart.setKind(MonthlyChart::Kind::Bars);
    QCOMPARE(chart.view().orthogonal, true);
    chart.setKind(MonthlyChart::Kind::Pie);
    QCOMPARE(chart.view().orthogonal, true);
  }
};

QTEST_MAIN(TestMonthlyChart)
#include "tst_monthlychart.moc"
