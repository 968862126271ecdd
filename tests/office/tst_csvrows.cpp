// The CSV reader of the import: bytes in, rows with the line each starts on out.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "CsvRows.h"

// Rows are given as the line each starts on, a colon and the cells joined by "|"; a line break
// inside a cell shows up escaped as \n or \r\n.
class TestCsvRows : public QObject {
  Q_OBJECT

 private slots:
  void readsRows_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("semicolon") << QByteArray("Prodotto;Prezzo\nPane;1,50\n")
                               << QStringList({"1: Prodotto|Prezzo", "2: Pane|1,50"});
    QTest::newRow("comma") << QByteArray("Prodotto,Data\nPane,05/03/2024\n")
                           << QStringList({"1: Prodotto|Data", "2: Pane|05/03/2024"});
    QTest::newRow("tab") << QByteArray("Prodotto\tPrezzo\nPane nero, grande\t1,50\n")
                         << QStringList({"1: Prodotto|Prezzo", "2: Pane nero, grande|1,50"});
    // Only the first line counts separators: one semicolon and no comma there, so ";" splits every
    // row.
    QTest::newRow("the first line's semicolons win over the commas of the amounts")
        << QByteArray("Prodotto;Prezzo\nPane, nero;1,50\n")
        << QStringList({"1: Prodotto|Prezzo", "2: Pane, nero|1,50"});
    // One tab and one comma on the first line: on a tie the tab is chosen.
    QTest::newRow("a tie of tabs and commas goes to the tab")
        << QByteArray("A\tB,C\n1\t2,3\n") << QStringList({"1: A|B,C", "2: 1|2,3"});
    // Outside the quotes the first line has only the semicolon, so it wins over the two quoted
    // commas.
    QTest::newRow("separators inside quotes on the first line do not count")
        << QByteArray("\"a,b,c\";d\n") << QStringList({"1: a,b,c|d"});
    QTest::newRow("a separator inside quotes")
        << QByteArray("A;B\n\"Pane; nero\";1,50\n") << QStringList({"1: A|B", "2: Pane; nero|1,50"});
    QTest::newRow("a comma inside quotes, comma separated")
        << QByteArray("Prodotto,Prezzo\n\"Pane\",\"1,50\"\n") << QStringList({"1: Prodotto|Prezzo", "2: Pane|1,50"});
    QTest::newRow("a line break inside quotes: the next row starts two lines down")
        << QByteArray("A;B\n\"riga uno\nriga due\";z\nw;v\n")
        << QStringList({"1: A|B", "2: riga uno\\nriga due|z", "4: w|v"});
    QTest::newRow("CR LF inside quotes is one line")
        << QByteArray("A;B\r\n\"uno\r\ndue\";z\r\nw;v\r\n") << QStringList({"1: A|B", "2: uno\\r\\ndue|z", "4: w|v"});
    QTest::newRow("doubled quotes") << QByteArray("\"Latte \"\"fresco\"\"\";x\n")
                                    << QStringList({"1: Latte \"fresco\"|x"});
    QTest::newRow("a quoted empty field") << QByteArray("\"\";x\n") << QStringList({"1: |x"});
    QTest::newRow("text after a closing quote is kept") << QByteArray("\"a\"b;c\n") << QStringList({"1: ab|c"});
    QTest::newRow("a quote inside an unquoted field is text")
        << QByteArray("5\" floppy;x\n") << QStringList({"1: 5\" floppy|x"});
    QTest::newRow("empty fields") << QByteArray("A;B;C\n;;\n") << QStringList({"1: A|B|C", "2: ||"});
    QTest::newRow("CR LF line ends") << QByteArray("A;B\r\nx;y\r\n") << QStringList({"1: A|B", "2: x|y"});
    // A lone CR ends a line just as LF does.
    QTest::newRow("CR line ends") << QByteArray("A;B\rx;y\r") << QStringList({"1: A|B", "2: x|y"});
    QTest::newRow("no line break after the last row") << QByteArray("A;B\nx;y") << QStringList({"1: A|B", "2: x|y"});
    // The final "\n\n" leaves an empty third line, which is read as a row with no text.
    QTest::newRow("an empty line at the end is one empty row")
        << QByteArray("A;B\nx;y\n\n") << QStringList({"1: A|B", "2: x|y", "3: "});
    QTest::newRow("a UTF-8 byte order mark is dropped")
        << QByteArray("\xEF\xBB\xBFProdotto;Prezzo\nCaff\xC3\xA8;1,00\n")
        << QStringList({"1: Prodotto|Prezzo", QString::fromUtf8("2: Caffè|1,00")});
    QTest::newRow("UTF-8 without a byte order mark")
        << QByteArray("Caff\xC3\xA8;\xE2\x82\xAC 5\n") << QStringList({QString::fromUtf8("1: Caffè|€ 5")});
    // Bytes that are not valid UTF-8 are read as Windows-1252: 0xE8 is è and 0x80 the euro sign.
    QTest::newRow("Windows-1252 bytes") << QByteArray("Caff\xE8;\x80 5\n")
                                        << QStringList({QString::fromUtf8("1: Caffè|€ 5")});
    QTest::newRow("UTF-16, little-endian, as spreadsheets save Unicode text")
        << QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(reinterpret_cast<const char*>(u"Caffè\t€ 5\r\n"), 22)
        << QStringList({QString::fromUtf8("1: Caffè|€ 5")});
    QTest::newRow("UTF-16, big-endian, a character past the basic plane") << QByteArray(
                                                                                 "\xFE\xFF\x00"
                                                                                 "A\x00;\xD8\x3D\xDE\x00",
                                                                                 10)
                                                                          << QStringList({QString::fromUtf8("1: A|😀")});
    // Empty input yields no rows at all, not one empty row.
    QTest::newRow("nothing") << QByteArray() << QStringList();
  }
  void readsRows() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    // toStdString keeps every byte, embedded zeros included.
    QCOMPARE(rowTexts(RigheCsv(bytes.toStdString())), rows);
  }

  // The mark is dropped from the bytes themselves: the first heading is the
  // word alone, byte for byte.
  void theByteOrderMarkLeavesNoByteInTheFirstHeading() {
    const std::vector<RigaImportazione> rows = RigheCsv("\xEF\xBB\xBFProdotto;Data\n");
    QCOMPARE(rows.at(0).celle.at(0), std::string("Prodotto"));
  }

  // Files that no reading can take whole are refused, saying where.
  void refusesFilesItCannotReadWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a quote left open") << QByteArray("A;B\nx;y\n\"aperta;z\nw;v\n")
                                       << "le virgolette aperte alla riga 3 non sono mai chiuse";
    // A file with valid UTF-8 on one line and a non-UTF-8 byte on another is refused rather than
    // read as Windows-1252.
    QTest::newRow("UTF-8, then a byte that is not")
        << QByteArray("A;B\nCaff\xC3\xA8;x\r\nPi\xF9;y\n")
        << "il file mescola due codifiche: la riga 2 ha caratteri in UTF-8, la riga 3 caratteri che non lo sono";
    // With CR line ends and the order reversed, the message still names the UTF-8 line first.
    QTest::newRow("a byte that is not UTF-8, then UTF-8")
        << QByteArray("Pi\xF9;y\rA;B\rCaff\xC3\xA8;x\r")
        << "il file mescola due codifiche: la riga 3 ha caratteri in UTF-8, la riga 1 caratteri che non lo sono";
    QTest::newRow("a row longer than any card") << QByteArray("A;B\n") + QByteArray(70000, 'x') + "\n"
                                                << "la riga 2 supera i 65536 caratteri";
    QTest::newRow("a quoted cell running on for lines") << QByteArray("A;B\n\"") + QByteArray(70000, '\n') + "\";x\n"
                                                        << "la riga 2 supera i 65536 caratteri";
    QByteArray manyRows;
    // Each row is only 2000 characters, well under the row limit, but has 2001 cells; over 1100
    // rows that makes 2,201,100, so only the file-wide cell count can refuse it.
    for (int i = 0; i < 1100; ++i) manyRows += QByteArray(2000, ';') + "\n";
    QTest::newRow("more cells than can be imported, in many rows")
        << manyRows << "il file ha più celle di quante se ne possano importare";
  }
  void refusesFilesItCannotReadWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
      RigheCsv(bytes.toStdString());
      // Reached only if no ErroreImportazione is thrown.
      QFAIL("no error");
    } catch (const ErroreImportazione& error) {
      // Only the start of the message is checked; the reader may add detail after it.
      QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
  }

  // A cell keeps no more than a card could use, cut between characters.
  void aLongCellIsCutBetweenCharacters_data() {
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("plain") << QByteArray(5000, 'a');
    // After the leading "a", every è takes two bytes starting at an odd offset, so one of them
    // straddles byte 1024 and must be left out whole.
    QTest::newRow("accents across the cut") << QByteArray("a") + QByteArray("\xC3\xA8").repeated(3000);
    // The quotes are not part of the cell and do not count toward its length.
    QTest::newRow("quoted") << "\"" + QByteArray(5000, 'b') + "\"";
  }
  void aLongCellIsCutBetweenCharacters() {
    QFETCH(QByteArray, cell);
    const std::vector<RigaImportazione> rows = RigheCsv((cell + ";x\n").toStdString());
    const std::string& kept = rows.at(0).celle.at(0);
    // The cut lands at most two bytes short of 1024; the accented row keeps 1023 bytes.
    QVERIFY(kept.size() <= 1024 && kept.size() >= 1022);
    // The round trip through QString changes the bytes if they end in a broken UTF-8 sequence.
    QVERIFY(QString::fromUtf8(kept.data(), int(kept.size())).toUtf8() == QByteArray::fromStdString(kept));
    // Cutting the long cell must not disturb the cell after it.
    QCOMPARE(rows.at(0).celle.at(1), std::string("x"));
  }
};

// No application object is needed, as only bytes and strings are handled.
QTEST_APPLESS_MAIN(TestCsvRows)
#include "tst_csvrows.moc"
