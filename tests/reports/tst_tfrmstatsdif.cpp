/*
 * Tests the statistics window that charts a year's monthly outlays. The fixture writes a four-card
 * yearly archive into its temporary folder and builds the window on the fixture's platform and
 * help window. Most tests call open the way the register does, then click the display button to
 * read the archive and fill the chart. They check the start state, the twelve monthly points, the
 * messages for unreadable input, switching the chart kind, print jobs recorded by the platform,
 * and text sizes and clear corners measured in pixels. Two helpers render the chart as the screen
 * or paper would show it and measure the bands of inked rows.
 */
#include <QPainter>

#include "IconLink.h"
#include "MonthlyChart.h"
#include "Texts.h"
#include "TfrmStatsDif.h"
#include "WindowFixture.h"

// Registering the chart kind lets it be a column type in the cornersStayClear data table.
Q_DECLARE_METATYPE(MonthlyChart::Kind)

namespace {

class StatsFixture : public FixtureBase {
 public:
  StatsFixture() : window(std::make_unique<TfrmStatsDif>(platform, *help)) {
    // March holds two cards whose dates are written in different forms (01/03/2024 and 5/3/2024),
    // so both forms must be parsed. The last card belongs to 2023 and must not count toward 2024.
    writeArchive(
        folder.path("2024.rsa"),
        {makeCard("Pane", "01/03/2024", "1", "12,50", "12,50"), makeCard("Latte", "5/3/2024", "1", "0,20", "0,20"),
         makeCard("Gas", "10/11/2024", "1", "80,00", "80,00"), makeCard("Vecchio", "31/12/2023", "1", "9,00", "9,00")});
  }
  // As the register's statistics button does.
  void open(const QString& year = "2024") { window->open(QString::fromStdString(folder.archive(year)), year); }
  // Owned by the fixture, so each test gets a fresh window that is destroyed with the fixture.
  std::unique_ptr<TfrmStatsDif> window;
};

// The chart as the screen shows it, or as it goes onto paper.
QImage chartPicture(MonthlyChart& chart, bool onScreen) {
  // The screen version is grabbed as the widget renders. The paper version has the chart paint
  // itself onto a white RGB32 image of the widget's size. Both pictures therefore share one
  // coordinate system, and the rectangles in textsHaveTheirSizes fit either.
  if (onScreen) return chart.widget()->grab().toImage();
  QImage paper(chart.widget()->size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  chart.paint(painter, paper.rect());
  return paper;
}

// The heights of the bands of rows that hold ink within the rectangle, top to
// bottom: blue ink, or black text (the coloured edges of swatches are no ink).
QList<int> inkRows(const QImage& picture, const QRect& within, bool blue) {
  // A row is inked as soon as one of its pixels matches. Consecutive inked rows add to the current
  // band, and the first inked row after a clear one opens a new band. For example, rows clear,
  // inked, inked, clear, inked give {2, 1}.
  QList<int> heights;
  bool previous = false;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    bool inked = false;
    // The inner loop stops at the first matching pixel, since one is enough to mark the row.
    for (int x = within.left(); x <= within.right() && !inked; ++x) {
      const QColor c = picture.pixelColor(x, y);
      // Blue ink needs strong blue with weak red and green. Black text needs a dark grey whose
      // channels lie within 30 of each other, so dark but coloured swatch edges are not counted.
      inked = blue ? c.blue() > 200 && c.red() < 100 && c.green() < 100
                   : qGray(c.rgb()) < 100 && std::abs(c.red() - c.green()) < 30 && std::abs(c.green() - c.blue()) < 30;
    }
    if (inked && !previous) heights.append(0);
    if (inked) ++heights.last();
    previous = inked;
  }
  return heights;
}

}  // namespace

class TestStatsWindow : public QObject {
  Q_OBJECT

 private slots:
  void opensInItsStartState() {
    StatsFixture f;
    f.open();
    // Opening goes through the platform as a modal window, which records the window's class name.
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmStatsDif"}));
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8(" Contalia © - Statistiche esborsi mensili anno 2024"));
    QCOMPARE(f.window->memAnno->text(), QString("2024"));
    QCOMPARE(f.window->chart().title(), QString("Statistiche esborsi mensili anno 2024"));
    // The chart stays hidden until the display button is pressed; only the start and display
    // panels show.
    QVERIFY(!f.window->chart().widget()->isVisibleTo(f.window.get()));
    QVERIFY(f.window->panStart->isVisibleTo(f.window.get()));
    QVERIFY(f.window->panVisualizza->isVisibleTo(f.window.get()));
  }

  void showsTheTwelveMonthsInOrder() {
    StatsFixture f;
    f.open();
    f.click(f.window->cmdVisualizza);
    const QList<MonthlyChart::Point> points = f.window->chart().points();
    QCOMPARE(points.size(), 12);
    QCOMPARE(points[0].label, QString("Gennaio"));
    // Each month has its own colour: January red here, December green below.
    QCOMPARE(points[0].colour, QColor(0xFF0000));
    // Values are whole units: 12.50 + 0.20 = 12.70 is shown as 13.
    QCOMPARE(points[2].value, 13.0);  // 12,50 and 0,20 (dated 5/3/2024)
    QCOMPARE(points[10].value, 80.0);
    // December stays at zero because the only December card is dated 2023, outside the opened
    // year.
    QCOMPARE(points[11].value, 0.0);  // 31/12/2023 counts nowhere
    QCOMPARE(points[11].colour, QColor(0x008000));
    // The month box shows the same rounded figure as the chart point.
    QCOMPARE(f.window->memMesi[2]->text(), QString("13"));
    QVERIFY(f.window->chart().widget()->isVisibleTo(f.window.get()));
    QVERIFY(!f.window->panStart->isVisibleTo(f.window.get()));
  }

  // No chart short of some cards: it would look like the year's result.
  void unreadableYearKeepsTheStartState_data() {
    // The flag chooses between an archive that cannot be opened at all and one with a faulty card.
    QTest::addColumn<bool>("archiveUnreadable");
    QTest::addColumn<QString>("message");
    QTest::newRow("a card without an amount")
        << false
        << QString::fromUtf8(
               "Attenzione: il grafico non può essere disegnato perché la scheda n. 2 dell'archivio non è leggibile.");
    // This case expects the program's general archive-access message rather than a card-specific
    // one.
    QTest::newRow("an archive that cannot be read") << true << QString::fromUtf8(testi::kAccessoArchivio);
  }
  void unreadableYearKeepsTheStartState() {
    QFETCH(bool, archiveUnreadable);
    QFETCH(QString, message);
    StatsFixture f;
    // A directory with the archive's name makes the path unreadable as a file. In the other
    // branch, the second card (Pane) has an empty final amount, which is why the message names
    // card n. 2.
    if (archiveUnreadable) {
      QFile::remove(f.folder.path("2024.rsa"));
      QVERIFY(QDir().mkdir(f.folder.path("2024.rsa")));
    } else
      writeArchive(f.folder.path("2024.rsa"), {makeCard("Latte", "01/02/2024", "1", "1,00", "1,00"),
                                               makeCard("Pane", "01/03/2024", "1", "1,00", "")});
    f.open();
    f.click(f.window->cmdVisualizza);
    QCOMPARE(f.lastShown().text, message);
    // On failure the chart stays hidden and the display panel remains, so the user can try again.
    QVERIFY(!f.window->chart().widget()->isVisibleTo(f.window.get()));
    QVERIFY(f.window->panVisualizza->isVisibleTo(f.window.get()));
  }

  // The kind last chosen stays, also when chosen before the first display and
  // across openings; the points are kept through every switch.
  void kindSwitchesKeepThePoints() {
    StatsFixture f;
    f.open();
    // Choosing bars before the first display already sets the chart's kind.
    emit f.window->barre->released();
    QCOMPARE(f.window->chart().kind(), MonthlyChart::Kind::Bars);
    f.click(f.window->cmdVisualizza);
    const auto points = f.window->chart().points();
    emit f.window->torta->released();
    QCOMPARE(f.window->chart().kind(), MonthlyChart::Kind::Pie);
    emit f.window->barre->released();
    // Reopening and redisplaying keeps Bars, and refills the same points: the same count and the
    // same November value.
    f.open();
    f.click(f.window->cmdVisualizza);
    QCOMPARE(f.window->chart().kind(), MonthlyChart::Kind::Bars);
    QCOMPARE(f.window->chart().points().size(), points.size());
    QCOMPARE(f.window->chart().points()[10].value, points[10].value);
  }

  void pressingAnIconLinkTurnsItsLabelRed() {
    StatsFixture f;
    f.open();
    f.window->show();
    QSignalSpy released(f.window->barre, &IconLink::released);
    // Pressing only colours the label red; the released signal fires on mouse release, which also
    // restores navy.
    QTest::mousePress(f.window->barre->label(), Qt::LeftButton);
    QVERIFY(f.window->barre->label()->styleSheet().contains("#ff0000"));
    QCOMPARE(released.count(), 0);
    QTest::mouseRelease(f.window->barre->label(), Qt::LeftButton);
    QVERIFY(f.window->barre->label()->styleSheet().contains("#000080"));
    QCOMPARE(released.count(), 1);
  }

  void printsOneJobACopy_data() {
    QTest::addColumn<int>("copies");
    QTest::newRow("three copies") << 3;
    QTest::newRow("cancelled") << 0;
  }
  void printsOneJobACopy() {
    QFETCH(int, copies);
    StatsFixture f;
    f.open();
    f.click(f.window->cmdVisualizza);
    // The platform's print dialog returns this number of copies; 0 stands for a cancelled dialog,
    // so no job is expected.
    f.platform.printCopies = copies;
    emit f.window->stampa->released();
    QCOMPARE(f.platform.printJobs.size(), copies);
    for (const auto& job : f.platform.printJobs) {
      QCOMPARE(job.documentName, QString("ChartStats"));
      QVERIFY(job.ended);
      // The chart stays inside margins of 15 % of the page.
      const QImage& page = job.drawing;
      // A white pixel at 14 % of the width and at 86 % of the height shows that the chart keeps
      // out of the margins.
      QCOMPARE(page.pixel(page.width() * 14 / 100, page.height() / 2), qRgb(255, 255, 255));
      QCOMPARE(page.pixel(page.width() / 2, page.height() * 86 / 100), qRgb(255, 255, 255));
      bool drawn = false;
      // The scan at mid-height from 15 % to 85 % of the width, in 7 px steps, must meet some ink,
      // proving the chart was drawn inside the margins.
      for (int x = page.width() * 15 / 100; x < page.width() * 85 / 100 && !drawn; x += 7)
        drawn = page.pixel(x, page.height() / 2) != qRgb(255, 255, 255);
      QVERIFY(drawn);
    }
    // The busy cursor must be fully released after printing, including when the dialog is
    // cancelled.
    QCOMPARE(f.platform.busyDepth, 0);
  }

  // Each job would write the file anew: to a file, the copies are the pages of one.
  void copiesToAFileArePagesOfOneFile() {
    StatsFixture f;
    f.open();
    f.click(f.window->cmdVisualizza);
    // Setting a PDF output makes printing go to that file.
    f.platform.pdfOutput = f.folder.path("grafico.pdf");
    f.platform.printCopies = 2;
    emit f.window->stampa->released();
    // Two copies must give one two-page PDF, and no message is shown.
    QCOMPARE(f.platform.shown.size(), 0);
    QCOMPARE(pdfPageCount(fileBytes(f.folder.path("grafico.pdf"))), 2);
    QCOMPARE(f.platform.busyDepth, 0);
  }

  // Title 29 px high in blue, foot and legend 11 px: measured on the ink
  // drawn, on screen and on paper alike.
  void textsHaveTheirSizes_data() {
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<QRect>("within");
    QTest::addColumn<bool>("blue");
    QTest::addColumn<bool>("lastOnly");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("tallest");
    for (const bool onScreen : {true, false}) {
      const char* where = onScreen ? "screen" : "paper";
      // The rectangles assume a 972 px wide chart: the title band is the top 60 px, the foot is 40
      // px from y 530, and the legend is a 110 px column at the right edge from x 862. Each row
      // gives the expected number of bands and the allowed height range.
      QTest::addRow("%s title", where) << onScreen << QRect(0, 0, 972, 60) << true << false << 1 << 19 << 25;
      QTest::addRow("%s foot", where) << onScreen << QRect(0, 530, 972, 40) << false << true << 1 << 8 << 13;
      QTest::addRow("%s legend", where) << onScreen << QRect(862, 60, 110, 470) << false << false << 12 << 7 << 12;
    }
  }
  void textsHaveTheirSizes() {
    QFETCH(bool, onScreen);
    QFETCH(QRect, within);
    QFETCH(bool, blue);
    QFETCH(bool, lastOnly);
    QFETCH(int, lines);
    QFETCH(int, shortest);
    QFETCH(int, tallest);
    StatsFixture f;
    f.open();
    f.click(f.window->cmdVisualizza);
    QList<int> heights = inkRows(chartPicture(f.window->chart(), onScreen), within, blue);
    // For the foot only the lowest band is kept, so other black ink higher in the rectangle does
    // not count.
    if (lastOnly && !heights.isEmpty()) heights = {heights.last()};
    QCOMPARE(heights.size(), lines);
    for (const int height : heights) {
      // On failure the message shows the measured height.
      QVERIFY2(height >= shortest && height <= tallest, qPrintable(QString::number(height)));
    }
  }

  // Nothing is drawn in the chart's corners: no stray pixel of any slice.
  void cornersStayClear_data() {
    QTest::addColumn<MonthlyChart::Kind>("kind");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("pie on screen") << MonthlyChart::Kind::Pie << true;
    QTest::newRow("pie on paper") << MonthlyChart::Kind::Pie << false;
    QTest::newRow("bars on screen") << MonthlyChart::Kind::Bars << true;
    QTest::newRow("bars on paper") << MonthlyChart::Kind::Bars << false;
  }
  void cornersStayClear() {
    QFETCH(MonthlyChart::Kind, kind);
    QFETCH(bool, onScreen);
    StatsFixture f;
    f.open();
    f.click(f.window->cmdVisualizza);
    // Setting the kind directly on the chart after display redraws the same points as pie or bars.
    f.window->chart().setKind(kind);
    const QImage picture = chartPicture(f.window->chart(), onScreen);
    // Each corner's 6×6 square must stay light (grey above 200) on screen and on paper.
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 6, 0), QPoint(0, picture.height() - 6),
                                QPoint(picture.width() - 6, picture.height() - 6)})
      for (int y = corner.y(); y < corner.y() + 6; ++y)
        for (int x = corner.x(); x < corner.x() + 6; ++x)
          QVERIFY2(qGray(picture.pixel(x, y)) > 200, qPrintable(QString("%1,%2").arg(x).arg(y)));
  }

  void guideShowsTheStatisticsTopic() {
    StatsFixture f;
    f.open();
    // The guide link makes the help window show the statistics topic.
    emit f.window->guida->released();
    QCOMPARE(f.help->panTitle->text(), QString("Statistiche esborsi mensili"));
  }

  void registerButtonOpensTheYearInItsBox() {
    RegisterFixture f;
    f.openYear("2023");
    // The register's export button emits statisticsRequested with the archive path and the year,
    // the same two arguments that open takes.
    QSignalSpy asked(f.window.get(), &TfrmForniture::statisticsRequested);
    f.click(f.window->btnEsporta);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked[0][0].toString(), f.folder.path("2023.rsa"));
    QCOMPARE(asked[0][1].toString(), QString("2023"));
  }
};

QTEST_MAIN(TestStatsWindow)
#include "tst_tfrmstatsdif.moc"
