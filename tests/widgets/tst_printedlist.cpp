/*
 * Drives the register window's print command through RegisterFixture, whose recording platform
 * keeps the dialogs shown, the answers to give, the print jobs with their texts and pages, and a
 * busy depth. The tests cover an empty list, the confirming question with each answer and copy
 * count, what the page holds, page breaks, a printer that fails, and output to a PDF file.
 */
#include "WindowFixture.h"

namespace {

// Every card costs 1,40, so three cards give the total of 4,20 checked below.
std::vector<TSchedaSpesa> cards(int n) {
  std::vector<TSchedaSpesa> made;
  for (int i = 1; i <= n; ++i)
    made.push_back(makeCard("Spesa " + std::to_string(i), "05/03/2024", "1", "1,40", "1,40"));
  return made;
}

}  // namespace

class TestPrintedList : public QObject {
  Q_OBJECT

 private slots:
  void emptyListIsNotPrinted() {
    RegisterFixture f;
    f.openYear();
    f.click(f.window->btnStampa);
    QCOMPARE(f.platform.shown.size(), 1);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text, QString("Operazione di stampa non applicabile: la lista non contiene nessuna voce."));
    QVERIFY(f.platform.printJobs.isEmpty());
  }

  void asksBeforePrinting_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("jobs");
    QTest::newRow("no") << false << 1 << 0;
    // Answering yes but returning zero copies stands for a cancelled print dialog. Otherwise there
    // is one job per copy.
    QTest::newRow("dialog cancelled") << true << 0 << 0;
    QTest::newRow("one copy") << true << 1 << 1;
    QTest::newRow("three copies") << true << 3 << 3;
  }
  void asksBeforePrinting() {
    QFETCH(bool, yes);
    QFETCH(int, copies);
    QFETCH(int, jobs);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(3));
    f.openYear();
    f.platform.answers = {yes};
    f.platform.printCopies = copies;
    f.click(f.window->btnStampa);
    QCOMPARE(f.platform.shown[0].kind, RecordingPlatform::Kind::Question);
    QCOMPARE(f.platform.shown[0].caption, QString("Conferma operazione di stampa"));
    QCOMPARE(f.platform.shown[0].text, QString("Si vuole stampare il presente conto delle spese annuali?"));
    QVERIFY(f.platform.shown[0].questionIcon);
    QCOMPARE(f.platform.printJobs.size(), jobs);
    for (const auto& job : f.platform.printJobs) {
      QVERIFY(!job.landscape);
      QVERIFY(job.ended);
      QCOMPARE(job.texts[1].text, QString("Spese sostenute nell'anno 2024"));
      QCOMPARE(job.texts.last().text, QString("Stampa eseguita in data 05/03/2024 alle ore 09:07:04"));
    }
    // Each busy state the print opens must be closed again, even when nothing prints.
    QCOMPARE(f.platform.busyDepth, 0);
  }

  // The page holds the list and total as the window shows them (the layout
  // itself is the core's, tested there).
  void annualAccountPrintsTheListShown() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(3));
    f.openYear();
    f.click(f.window->btnStampa);
    const auto texts = f.platform.printJobs.value(0).texts;
    // The page holds three texts before the rows, one per row, and four after. Row r sits at index
    // 3 + r, and the total sits at index 7.
    QCOMPARE(texts.size(), 3 + 3 + 4);
    for (int row = 0; row < 3; ++row) QCOMPARE(texts[3 + row].text, f.rows()[row]);
    QCOMPARE(texts[7].text, QString::fromUtf8("TOTALE SPESE:  € 4,20"));
  }

  void longListsBreakPagesWithoutHeaders() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(60));
    f.openYear();
    // A short page forces the 60 rows onto more than one page.
    f.platform.printPageHeight = 3000;
    f.click(f.window->btnStampa);
    const auto job = f.platform.printJobs.value(0);
    QVERIFY(job.pages > 1);
    for (const auto& text : job.texts) {
      // Row lines are the size-8 texts that start with the date. Each must start above 3000 - 3 *
      // 67 = 2799, and the year title may appear on page 1 only.
      if (text.size == 8 && text.text.startsWith("05/03/2024")) QVERIFY(text.y < 3000 - 3 * 67);
      QVERIFY(text.y <= 3000);
      if (text.page > 1) QVERIFY(text.text != "Spese sostenute nell'anno 2024");
    }
  }

  void printerFailureIsShownAndStopsTheCopies() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(2));
    f.openYear();
    f.platform.printCopies = 3;
    // The first job fails, so the later copies never start: only one job is recorded, and the
    // printer's message is shown as an error.
    f.platform.failingJob = 1;
    f.click(f.window->btnStampa);
    QCOMPARE(f.platform.printJobs.size(), 1);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Error);
    QCOMPARE(f.lastShown().text, QString("Stampante non pronta"));
    QCOMPARE(f.platform.busyDepth, 0);
  }

  void printsToAPdfFile() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(70));
    f.openYear();
    f.platform.pdfOutput = f.folder.path("conto.pdf");
    f.click(f.window->btnStampa);
    QCOMPARE(f.platform.shown.size(), 1);  // the question only
    const QByteArray pdf = fileBytes(f.folder.path("conto.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdfPageCount(pdf) >= 2);
  }

  // Each job would write the file anew: to a file, the copies are
  // consecutive pages of one job.
  void copiesToAFileAreConsecutivePages() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards(3));
    f.openYear();
    f.platform.pdfOutput = f.folder.path("conto.pdf");
    f.platform.printCopies = 3;
    f.click(f.window->btnStampa);
    // Three copies of a three-card list give one job with three pages.
    QCOMPARE(pdfPageCount(fileBytes(f.folder.path("conto.pdf"))), 3);
    QCOMPARE(f.platform.busyDepth, 0);
  }
};

QTEST_MAIN(TestPrintedList)
#include "tst_printedlist.moc"
