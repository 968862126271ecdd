/*
 * Checks how ImpaginaStampa lays out print jobs. StampaConto and StampaRiepilogo build
 * ImpostazioniStampa: orientation, question, rule and lines. ImpaginaStampa turns these, for a
 * page height and a resolution in dots, into OperazioneStampa items, each either text at x, y with
 * a font size or a page break. Vertical steps are multiples of AltezzaRiga, the line height of a
 * font size at a resolution, and a stamp text closes every job.
 */
#include <QtTest>

#include "PrintLayout.h"

namespace {

// Makes n distinct rows, "riga 1" to "riga n", so any row can be found by its text after a page
// break.
std::vector<std::string> rows(int n) {
  std::vector<std::string> made;
  for (int i = 1; i <= n; ++i) made.push_back("riga " + std::to_string(i));
  return made;
}

// Drops the page-break operations, so indices count printed texts only.
std::vector<OperazioneStampa> texts(const std::vector<OperazioneStampa>& ops) {
  std::vector<OperazioneStampa> only;
  for (const auto& op : ops)
    if (!op.newPage) only.push_back(op);
  return only;
}

// A job has at least one page, and each page-break operation adds one.
int pages(const std::vector<OperazioneStampa>& ops) {
  return 1 + static_cast<int>(std::count_if(ops.begin(), ops.end(), [](const auto& op) { return op.newPage; }));
}

}  // namespace

class TestPrintLayout : public QObject {
  Q_OBJECT

 private slots:
  // Each expected height equals size × dpi / 72 rounded to the nearest dot: 8 × 600 / 72 = 66.7
  // gives 67, 14 × 600 / 72 = 116.7 gives 117, and 8 × 300 / 72 = 33.3 gives 33.
  void lineHeights_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("height");
    QTest::newRow("8 at 600") << 8 << 600 << 67;
    QTest::newRow("12 at 600") << 12 << 600 << 100;
    QTest::newRow("14 at 600") << 14 << 600 << 117;
    QTest::newRow("8 at 300") << 8 << 300 << 33;
  }
  void lineHeights() {
    QFETCH(int, size);
    QFETCH(int, dpi);
    QTEST(AltezzaRiga(size, dpi), "height");
  }

  void annualAccountAt600Dpi() {
    const ImpostazioniStampa settings = StampaConto("Spese sostenute nell'anno 2024", rows(2), "1234,50");
    QVERIFY(!settings.landscape);
    const auto ops = ImpaginaStampa(settings, 6600, 600, "STAMP");
    QCOMPARE(pages(ops), 1);
    const auto printed = texts(ops);
    QCOMPARE(int(printed.size()), 9);
    const std::string rule(50, '-');
    // At 600 dpi, h(8) = 67, h(12) = 100 and h(14) = 117. The first rule sits at 2 × 117 = 234,
    // and each 12- or 14-point line pushes the next one down by 100. The first row comes 3 × 67 =
    // 201 below the last header rule (434 + 201 = 635), and rows are 2 × 67 = 134 apart. The stamp
    // lands 150 + 67 = 217 below the closing rule. Every text starts at x = 150.
    const std::vector<std::tuple<int, int, std::string>> expected = {{14, 234, rule},
                                                                     {12, 334, "Spese sostenute nell'anno 2024"},
                                                                     {14, 434, rule},
                                                                     {8, 635, "riga 1"},
                                                                     {8, 769, "riga 2"},
                                                                     {14, 903, rule},
                                                                     {12, 1003, "TOTALE SPESE:  \x80 1234,50"},
                                                                     {14, 1103, rule},
                                                                     {8, 1320, "STAMP"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(printed[i].x, 150);
      QCOMPARE(printed[i].size, std::get<0>(expected[i]));
      QCOMPARE(printed[i].y, std::get<1>(expected[i]));
      QCOMPARE(printed[i].text, std::get<2>(expected[i]));
    }
  }

  void summaryHeadersAndFooter() {
    const ImpostazioniStampa settings =
        StampaRiepilogo("2024", "auto", "Dal 01/03/2024 al 31/03/2024", rows(1), "1", "50,00");
    QVERIFY(settings.landscape);
    QCOMPARE(settings.question, std::string("Si vuole stampare il presente riepilogo?"));
    QCOMPARE(settings.rule, std::string(47, '-'));
    // Texts 1, 3 and 5 are the header lines, at 200-dot steps from the first rule. Text 7 is the
    // only row, 201 dots further on.
    const auto printed = texts(ImpaginaStampa(settings, 4800, 600, "STAMP"));
    QCOMPARE(printed[1].text, std::string("Riepilogo spese dell'anno 2024"));
    QCOMPARE(printed[3].text, std::string("Tipologia spesa:     auto"));
    QCOMPARE(printed[5].text, std::string("Periodo selezionato: Dal 01/03/2024 al 31/03/2024"));
    QCOMPARE(printed[7].y, 234 + 3 * 200 + 201);
    // y is one row step of 134 below the last row. The count, the total, the underline and the
    // stamp follow it at fixed offsets of 150, 250, 350 and 550 dots.
    const int y = printed[7].y + 134;
    QCOMPARE(printed[8].text, std::string("Totale voci in elenco:  1"));
    QCOMPARE(printed[8].y, y + 150);
    QCOMPARE(printed[9].text, std::string("Totale spese sostenute: 50,00"));
    QCOMPARE(printed[9].y, y + 250);
    QCOMPARE(printed[10].text, std::string(52, '_'));
    QCOMPARE(printed[10].y, y + 350);
    QCOMPARE(printed[11].text, std::string("STAMP"));
    QCOMPARE(printed[11].y, y + 550);
    // Every text placed below y, that is the whole footer, must be printed at size 8.
    for (const auto& op : printed) QCOMPARE(op.size, op.y > y ? 8 : op.size);
  }

  // Fonts grow with the printer's resolution, so the fixed offsets must too:
  // the footer lines never overlap and the layout keeps its proportions.
  void layoutScalesWithTheResolution_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("1200 dpi") << 1200;
  }
  // With two rows, the count line moves one place further, to index 9. From there on, each line
  // must start at least one line height (of the previous line's font) below that line. Compared
  // with the 600 dpi layout, each y scaled by dpi / 600 may differ by up to dpi / 40 dots, while x
  // scales exactly from 150.
  void layoutScalesWithTheResolution() {
    QFETCH(int, dpi);
    const ImpostazioniStampa summary =
        StampaRiepilogo("2024", "auto", "Dal 01/03/2024 al 31/03/2024", rows(2), "2", "50,00");
    const auto printed = texts(ImpaginaStampa(summary, 8 * dpi, dpi, "STAMP"));
    QCOMPARE(printed[9].text, std::string("Totale voci in elenco:  2"));
    for (std::size_t i = 9; i < printed.size(); ++i)
      QVERIFY2(printed[i].y >= printed[i - 1].y + AltezzaRiga(printed[i - 1].size, dpi),
               qPrintable(QString("line %1 overlaps the one before").arg(i)));
    const auto at600 = texts(ImpaginaStampa(summary, 4800, 600, "STAMP"));
    for (std::size_t i = 0; i < printed.size(); ++i) {
      QVERIFY(std::abs(printed[i].y - at600[i].y * dpi / 600) <= dpi / 40);  // line heights round on their own
      QCOMPARE(printed[i].x, 150 * dpi / 600);
    }
  }

  // A row that would reach page height - 3 h(8) starts a new page at 2 h(8),
  // with no header repeated.
  void breaksPagesBeforeTheBottomMargin() {
    // With a 2000-dot page, a row must start above 2000 − 3 × 67 = 1799. Rows start at 635 and
    // step by 134, so riga 9 at 1707 is the last on page one and riga 10 opens page two at 134.
    // The three header texts before the rows account for the offset of 3 in the indices.
    const int pageHeight = 2000;
    const auto ops = ImpaginaStampa(StampaConto("T", rows(30), "0,00"), pageHeight, 600, "STAMP");
    int page = 1;
    int firstOnPage2 = -1;
    for (const auto& op : ops) {
      if (op.newPage) {
        ++page;
        continue;
      }
      if (op.size == 8 && op.text.rfind("riga", 0) == 0) QVERIFY(op.y < pageHeight - 3 * 67);
      if (page == 2 && firstOnPage2 < 0) firstOnPage2 = op.y;
    }
    QCOMPARE(firstOnPage2, 2 * 67);
    // rows from y = 635 every 134 up to 1799: ceil((1799 - 635) / 134) = 9 rows on page one
    QCOMPARE(texts(ops)[3 + 8].text, std::string("riga 9"));
    QCOMPARE(texts(ops)[3 + 9].text, std::string("riga 10"));
    QCOMPARE(texts(ops)[3 + 9].y, 134);
  }

  void footerThatWouldBeCutStartsANewPage() {
    // 9 rows end at y = 635 + 9 * 134 = 1841; the footer needs 1841 + 100 + 100 + 67 + 150 + 67 dots.
    const auto ops = ImpaginaStampa(StampaConto("T", rows(9), "0,00"), 2000, 600, "STAMP");
    // Nine rows still fit on page one, but the footer would end at 2325, past the 2000-dot page,
    // so it moves whole to page two. Text 12 (three header texts plus nine rows) is its first rule
    // at 134, and the stamp lands at 134 + 417 = 551.
    QCOMPARE(pages(ops), 2);
    const auto printed = texts(ops);
    QCOMPARE(printed[12].text, std::string(50, '-'));
    QCOMPARE(printed[12].y, 134);
    QCOMPARE(printed.back().text, std::string("STAMP"));
    QCOMPARE(printed.back().y, 134 + 100 + 100 + 67 + 150);
  }

  // TimbroStampa takes year, month, day, hour, minute and second, and pads every part except the
  // year to two digits.
  void stampNamesDateAndTime() {
    QCOMPARE(TimbroStampa({2024, 3, 5, 9, 7, 4}), std::string("Stampa eseguita in data 05/03/2024 alle ore 09:07:04"));
  }
};

QTEST_APPLESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
