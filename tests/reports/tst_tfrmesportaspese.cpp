/*
 * Tests the window that exports a year's expense archive to spreadsheet and word-processor files.
 * Each case builds an ExportFixture, writes cards into the fixture's folder, opens the window on
 * that year and drives its links by emitting their released signals. The fixture's recording
 * platform keeps the opened documents, the shown messages and a busy depth instead of acting on
 * the desktop, and the tests read these back. Exported files are read back cell by cell with
 * workbookCells and documentCells. The last case uses RegisterFixture and checks the export
 * request made from the year panel of TfrmForniture.
 */
#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QSvgWidget>
#include <QTableView>

#include "ExportGridModel.h"
#include "IconLink.h"
#include "OfficeReadBack.h"
#include "Texts.h"
#include "TfrmEsportaSpese.h"
#include "WindowFixture.h"

namespace {

// Holds one export window for the whole test case, built on the fixture's platform and help
// window, so repeated open calls reuse the same window and model.
class ExportFixture : public FixtureBase {
 public:
  ExportFixture() : window(std::make_unique<TfrmEsportaSpese>(platform, *help)) {}
  // The year picks the archive path through folder.archive, so open("2023") reads a different file
  // from the default "2024".
  void open(const QString& year = "2024") {
    window->open(QString::fromStdString(folder.archive(year)));
    window->hide();  // the recording platform returns at once from modal windows: show it as a user would see it
    window->show();
  }
  // Reads the model's display data, so an empty cell reads as an empty string.
  QString cell(int row, int column) const { return window->model->index(row, column).data().toString(); }
  // Grabs the painted viewport rather than asking the model, so the colour is what the view
  // actually drew for that cell.
  QColor colourAt(int row, int column) {
    const QRect rect = window->grdRecords->visualRect(window->model->index(row, column));
    // Samples 3 pixels in from the cell's lower-right corner, so the point falls inside the cell
    // rather than on its edge.
    return window->grdRecords->viewport()->grab().toImage().pixelColor(rect.right() - 3, rect.bottom() - 3);
  }
  std::unique_ptr<TfrmEsportaSpese> window;
};

// Three cards whose totals are quantity times unit price (2 × 1,25 = 2,50; 6 × 0,30 = 1,80); only
// the first has a Pagatore, so column 9 is "Mario" on row 0 alone.
std::vector<TSchedaSpesa> exportCards() {
  TSchedaSpesa first = makeCard("Pane", "05/03/2024", "2", "1,25", "2,50");
  first.Pagatore = "Mario";
  return {first, makeCard("Latte", "06/03/2024", "1", "12,50", "12,50"),
          makeCard("Uova", "07/03/2024", "6", "0,30", "1,80")};
}

}  // namespace

class TestExportWindow : public QObject {
  Q_OBJECT

 private slots:
  // Every opening puts the window's area in the middle of the screen; on a
  // desktop the later openings came 20 pixels low.
  void reopensWhereItOpenedFirst() {
    ExportFixture f;
    QList<QRect> areas;
    QList<QRect> frames;
    // The platform calls this hook while the window is modal, so the geometry of each of the three
    // openings is recorded there.
    f.platform.whileModal = [&](QWidget& window) {
      f.activate(&window);
      areas << window.geometry();
      frames << window.frameGeometry();
    };
    for (int opening = 0; opening < 3; ++opening) f.window->open(QString::fromStdString(f.folder.archive()));
    const QPoint offCentre = areas[0].center() - f.window->screen()->availableGeometry().center();
    // A distance of up to 2 pixels is accepted, since halving odd sizes can move the centre by a
    // pixel on each axis.
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(areas[1], areas[0]);
    QCOMPARE(areas[2], areas[0]);
    QCOMPARE(frames[1], frames[0]);
    QCOMPARE(frames[2], frames[0]);
  }

  void showsTheYearInTheGrid() {
    ExportFixture f;
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    f.open();
    QCOMPARE(f.window->windowTitle(), QString(" Esportazione archivio annuale spese in Microsoft Word ed Excel"));
    QCOMPARE(f.window->model->rowCount(), 3);
    QCOMPARE(f.window->model->columnCount(), 12);
    QCOMPARE(f.window->model->headerData(0, Qt::Horizontal).toString(), QString(" Prodotto o servizio"));
    QCOMPARE(f.window->model->headerData(11, Qt::Horizontal).toString(), QString::fromUtf8(" Modalità di pagamento"));
    // Vertical headings count from 1: row index 2 is headed "3".
    QCOMPARE(f.window->model->headerData(2, Qt::Vertical).toString(), QString("3"));
    QCOMPARE(f.cell(0, 0), QString("Pane"));
    QCOMPARE(f.cell(0, 6), QString("2,50"));
    QCOMPARE(f.cell(0, 9), QString("Mario"));
    QCOMPARE(f.window->grdRecords->columnWidth(0), 350);
    QCOMPARE(f.window->grdRecords->columnWidth(4), 100);
    QCOMPARE(f.window->grdRecords->columnWidth(11), 350);
    QCOMPARE(f.window->grdRecords->verticalHeader()->width(), 50);
    QCOMPARE(f.window->grdRecords->rowHeight(0), 24);
    QCOMPARE(f.window->grdRecords->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The first two rows are expected in different background colours.
    QCOMPARE(f.colourAt(0, 1), QColor(0xDF, 0xEB, 0xFF));
    QCOMPARE(f.colourAt(1, 1), QColor(0xF9, 0xFF, 0xE1));
  }

  // The first showing of an empty year: 10 empty rows, no headings, columns
  // 100 wide; a later empty year keeps what the grid had, with empty rows.
  void emptyYearKeepsTheGridItHad() {
    ExportFixture f;
    f.open("2023");
    QCOMPARE(f.window->model->rowCount(), 10);
    QCOMPARE(f.window->model->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(f.window->grdRecords->columnWidth(0), 100);
    // Opening a year with no archive creates an empty archive file for it.
    QVERIFY(f.folder.exists("2023.rsa"));
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    f.open("2024");
    // After 2024 has filled the grid, the empty 2023 keeps its 3 rows, headings and widths, with
    // blank cells.
    f.open("2023");
    QCOMPARE(f.window->model->rowCount(), 3);
    QCOMPARE(f.window->model->headerData(0, Qt::Horizontal).toString(), QString(" Prodotto o servizio"));
    QCOMPARE(f.cell(0, 0), QString());
    QCOMPARE(f.window->grdRecords->columnWidth(0), 350);
  }

  // The window lives for the whole run: closing it lets the year's cards
  // go, the grid keeping the look an empty year leaves; the next opening
  // fills it again.
  void closingLetsTheCardsGo() {
    ExportFixture f;
    // The tester checks the model's signals and consistency across the emptying and refilling
    // below, reporting any breach as a QtTest failure.
    QAbstractItemModelTester tester(f.window->model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    f.open();
    QCOMPARE(f.cell(2, 0), QString("Uova"));
    emit f.window->esci->released();
    QVERIFY(!f.window->isVisible());
    // The model's grid is emptied, yet the row count stays at 3 and those rows read empty, with no
    // row numbers.
    QVERIFY(f.window->model->grid().empty());
    QCOMPARE(f.window->model->rowCount(), 3);
    QCOMPARE(f.cell(2, 0), QString());
    QCOMPARE(f.window->model->headerData(2, Qt::Vertical).toString(), QString());
    QCOMPARE(f.window->model->headerData(0, Qt::Horizontal).toString(), QString(" Prodotto o servizio"));
    QCOMPARE(f.window->grdRecords->columnWidth(0), 350);
    f.open();
    QCOMPARE(f.cell(2, 0), QString("Uova"));
    QCOMPARE(f.window->model->headerData(2, Qt::Vertical).toString(), QString("3"));
  }

  void exportsHandTheDesktopANewDocumentEachTime_data() {
    QTest::addColumn<bool>("workbook");
    QTest::newRow("spreadsheet") << true;
    QTest::newRow("word processor") << false;
  }
  void exportsHandTheDesktopANewDocumentEachTime() {
    QFETCH(bool, workbook);
    ExportFixture f;
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    const QByteArray archive = fileBytes(f.folder.path("2024.rsa"));
    f.open();
    IconLink* link = workbook ? f.window->excel : f.window->word;
    emit link->released();
    emit link->released();
    // Each export records two entries: the new document, then an entry ending in ".template", so
    // two exports give 4 and the documents sit at 0 and 2.
    QCOMPARE(f.platform.openedDocuments.size(), 4);
    const QString first = f.platform.openedDocuments[0];
    const QString second = f.platform.openedDocuments[2];
    QVERIFY(first != second);
    // Row 1 of each file is the first card, after one leading row; the file holds 4 rows in all,
    // that row plus the three cards.
    const QStringList firstCard = {"1",    "Pane", "05/03/2024", "10:30",      "",     "2",
                                   "1,25", "2,50", "",           "Alimentari", "Mario"};
    for (const QString& file : {first, second}) {
      QVERIFY(file.endsWith(workbook ? ".xltx" : ".dotx"));
      if (workbook)
        QCOMPARE(workbookCells(file).value(1), firstCard);
      else
        QCOMPARE(documentCells(file).value(1), firstCard + QStringList({"", ""}));
      QCOMPARE(workbook ? workbookCells(file).size() : documentCells(file).size(), 4);
      // The documents are written outside the archive folder, in a directory that grants no group
      // or other permissions (mask 0x0077), and are removed here because the fixture's folder does
      // not hold them.
      QVERIFY(!file.startsWith(f.folder.root()));
      QCOMPARE(QFileInfo(QFileInfo(file).path()).permissions() & 0x0077, QFileDevice::Permissions());
      QFile::remove(file);
    }
    QVERIFY(f.platform.openedDocuments[1].endsWith(".template"));
    // Exporting leaves the archive byte for byte as it was, shows no message and balances every
    // busy state it entered.
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")), archive);
    QVERIFY(f.platform.shown.isEmpty());
    QCOMPARE(f.platform.busyDepth, 0);
  }

  // A grid that could not read the year says so, and is never exported:
  // the file would look like the whole year.
  void unreadableYearIsReportedAndNotExported() {
    ExportFixture f;
    // A directory at the archive's path makes the year unreadable as a file.
    QVERIFY(QDir().mkdir(f.folder.path("2024.rsa")));
    f.open();
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kAccessoArchivio));
    const int shown = f.platform.shown.size();
    emit f.window->excel->released();
    // The export link repeats the archive message once more and opens nothing.
    QCOMPARE(f.platform.shown.size(), shown + 1);
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kAccessoArchivio));
    QVERIFY(f.platform.openedDocuments.isEmpty());
  }

  // The file was written: the message says that nothing here opens its
  // type, and where it is, so the user can open it by hand.
  void noProgramForTheTypeIsReported_data() {
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<QString>("type");
    QTest::newRow("spreadsheet") << true << "i fogli di calcolo (file .xltx)";
    QTest::newRow("word processor") << false << "i documenti di testo (file .dotx)";
  }
  void noProgramForTheTypeIsReported() {
    QFETCH(bool, workbook);
    QFETCH(QString, type);
    ExportFixture f;
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    f.open();
    // The platform now refuses to open the file, but the export still writes it first.
    f.platform.refuseUrls = true;
    emit(workbook ? f.window->excel : f.window->word)->released();
    const QString file = f.platform.openedDocuments.value(0);
    QVERIFY(QFileInfo(file).isAbsolute());
    // Both .xltx and .dotx are zip packages, so a written file starts with the "PK" signature.
    QVERIFY(fileBytes(file).startsWith("PK"));
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text, QString::fromUtf8("Attenzione: nessun programma di questo computer apre %1.\n\r\n\r"
                                                   "L'archivio esportato è stato comunque salvato nel file:\n\r\n\r"
                                                   "%2\n\r\n\rPer consultarlo, aprirlo con un programma adatto.")
                                     .arg(type, file));
    QCOMPARE(f.platform.busyDepth, 0);
    QFile::remove(file);
  }

  // Hints and label colours: a label turns red under the mouse and stays so
  // until the mouse is over the controls' frame or the grid.
  void hintsAndLabelColours() {
    ExportFixture f;
    writeArchive(f.folder.path("2024.rsa"), exportCards());
    f.open();
    // Enter events are sent straight to the widgets, without moving a real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.window->excel->icon(), &enter);
    QCOMPARE(f.window->panInfo->text(),
             QString(" Esporta l'archivio in un foglio di lavoro di Microsoft Excel. (Ctrl+E)"));
    QVERIFY(f.window->excel->label()->styleSheet().contains("#ff0000"));
    QApplication::sendEvent(f.window->word->label(), &enter);
    QCOMPARE(f.window->panInfo->text(), QString(" Esporta l'archivio in un file di Microsoft Word. (Ctrl+D)"));
    // Moving from the Excel link to the Word label leaves the Excel label red; only the controls'
    // frame or the grid turns the labels back to black.
    QVERIFY(f.window->excel->label()->styleSheet().contains("#ff0000"));
    QApplication::sendEvent(f.window->grpControlli, &enter);
    QCOMPARE(f.window->panInfo->text(), QString());
    QVERIFY(f.window->excel->label()->styleSheet().contains("#000000"));
    QVERIFY(f.window->word->label()->styleSheet().contains("#000000"));
    // Over the grid the hint shows the current row's first column, so row 1 gives " Latte".
    f.window->grdRecords->setCurrentIndex(f.window->model->index(1, 0));
    FixtureBase::movePointer(f.window->grdRecords->viewport(), QPointF(5, 5));
    QCOMPARE(f.window->panInfo->text(), QString(" Latte"));
  }

  void guideShowsTheExportTopic() {
    ExportFixture f;
    f.open();
    emit f.window->guida->released();
    // The help title is expected without the leading space that the window title has.
    QCOMPARE(f.help->panTitle->text(), QString("Esportazione archivio annuale spese in Microsoft Word ed Excel"));
  }

  // The year panel's link: a year of four characters, or the warning.
  void registerLinkWantsFourCharacters_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("opens");
    QTest::newRow("three digits") << "202" << false;
    QTest::newRow("four digits") << "2024" << true;
  }
  void registerLinkWantsFourCharacters() {
    QFETCH(QString, year);
    QFETCH(bool, opens);
    RegisterFixture f;
    f.show();
    f.activate(f.window.get());
    f.window->txtAnno->setText(year);
    QSignalSpy asked(f.window.get(), &TfrmForniture::exportRequested);
    // Focus starts on cmdApri, so the last check shows that a refused year moves focus back to
    // txtAnno.
    f.window->cmdApri->setFocus();
    // Press and release on the label act as a click; a four-character year sends the archive path
    // with exportRequested, and three characters give only the warning.
    QTest::mousePress(f.window->esportaExcel->label(), Qt::LeftButton);
    QTest::mouseRelease(f.window->esportaExcel->label(), Qt::LeftButton);
    QCOMPARE(asked.count(), opens ? 1 : 0);
    if (opens) {
      QCOMPARE(asked[0][0].toString(), f.folder.path("2024.rsa"));
      return;
    }
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Warning);
    QCOMPARE(f.lastShown().caption, QString("Esportazione archivio non applicabile"));
    QCOMPARE(f.lastShown().text, QString::fromUtf8("Per esportare l'archivio annuale delle spese in Excel è necessario "
                                                   "indicare l'anno solare utilizzando 4 cifre."));
    QVERIFY(f.window->txtAnno->hasFocus());
  }
};

QTEST_MAIN(TestExportWindow)
#include "tst_tfrmesportaspese.moc"
