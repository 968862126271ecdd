// The CSV reader of the import: bytes in, rows with the line each starts on out.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "CsvRows.h"

// Each expected row is written as the line it starts on, a colon, then its fields joined by '|'.
// Line breaks inside a field are spelled as \n and \r.
class TestCsvRows : public QObject {
  Q_OBJECT

 private slots:
  // The separator is chosen from the first line alone, counting only separators outside quotes.
  // Semicolons win over commas, so the commas in later amounts stay as text. A tie between tabs
  // and commas goes to the tab.
  void readsRows_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("semicolon") << QByteArray("Prodotto;Prezzo\nPane;1,50\n")
                               << QStringList({"1: Prodotto|Prezzo", "2: Pane|1,50"});
    QTest::newRow("comma") << QByteArray("Prodotto,Data\nPane,05/03/2024\n")
                           << QStringList({"1: Prodotto|Data", "2: Pane|05/03/2024"});
    QTest::newRow("tab") << QByteArray("Prodotto\tPrezzo\nPane nero, grande\t1,50\n")
                         << QStringList({"1: Prodotto|Prezzo", "2: Pane nero, grande|1,50"});
    QTest::newRow("the first line's semicolons win over the commas of the amounts")
        << QByteArray("Prodotto;Prezzo\nPane, nero;1,50\n")
        << QStringList({"1: Prodotto|Prezzo", "2: Pane, nero|1,50"});
    QTest::newRow("a tie of tabs and commas goes to the tab")
        << QByteArray("A\tB,C\n1\t2,3\n") << QStringList({"1: A|B,C", "2: 1|2,3"});
    QTest::newRow("separators inside quotes on the first line do not count")
        << QByteArray("\"a,b,c\";d\n") << QStringList({"1: a,b,c|d"});
    QTest::newRow("a separator inside quotes")
        << QByteArray("A;B\n\"Pane; nero\";1,50\n") << QStringList({"1: A|B", "2: Pane; nero|1,50"});
    QTest::newRow("a comma inside quotes, comma separated")
        << QByteArray("Prodotto,Prezzo\n\"Pane\",\"1,50\"\n") << QStringList({"1: Prodotto|Prezzo", "2: Pane|1,50"});
    // A row's number is the line it starts on, so a quoted field spanning two lines puts the next
    // row two lines down.
    QTest::newRow("a line break inside quotes: the next row starts two lines down")
        << QByteArray("A;B\n\"riga uno\nriga due\";z\nw;v\n")
        << QStringList({"1: A|B", "2: riga uno\\nriga due|z", "4: w|v"});
    // CR LF counts as one line break both inside and outside quotes, so the numbering matches the
    // LF case.
    QTest::newRow("CR LF inside quotes is one line")
        << QByteArray("A;B\r\n\"uno\r\ndue\";z\r\nw;v\r\n") << QStringList({"1: A|B", "2: uno\\r\\ndue|z", "4: w|v"});
    QTest::newRow("doubled quotes") << QByteArray("\"Latte \"\"fresco\"\"\";x\n")
                                    << QStringList({"1: Latte \"fresco\"|x"});
    QTest::newRow("a quoted empty field") << QByteArray("\"\";x\n") << QStringList({"1: |x"});
    // A quote closes a quoted field, but text after the closing quote is added to the field. A
    // quote in the middle of an unquoted field is ordinary text.
    QTest::newRow("text after a closing quote is kept") << QByteArray("\"a\"b;c\n") << QStringList({"1: ab|c"});
    QTest::newRow("a quote inside an unquoted field is text")
        << QByteArray("5\" floppy;x\n") << QStringList({"1: 5\" floppy|x"});
    QTest::newRow("empty fields") << QByteArray("A;B;C\n;;\n") << QStringList({"1: A|B|C", "2: ||"});
    QTest::newRow("CR LF line ends") << QByteArray("A;B\r\nx;y\r\n") << QStringList({"1: A|B", "2: x|y"});
    QTest::newRow("CR line ends") << QByteArray("A;B\rx;y\r") << QStringList({"1: A|B", "2: x|y"});
    QTest::newRow("no line break after the last row") << QByteArray("A;B\nx;y") << QStringList({"1: A|B", "2: x|y"});
    // An empty line after the last break gives one empty row numbered 3. A break at the very end
    // of the file gives no further row.
    QTest::newRow("an empty line at the end is one empty row")
        << QByteArray("A;B\nx;y\n\n") << QStringList({"1: A|B", "2: x|y", "3: "});
    // The encoding is decided for the whole file. A UTF-8 byte order mark is dropped, and valid
    // UTF-8 is read as UTF-8. A single byte that is not valid UTF-8, such as \xF9, makes every
    // line Windows-1252, so an earlier two-byte UTF-8 letter shows as two characters.
    QTest::newRow("a UTF-8 byte order mark is dropped")
        << QByteArray("\xEF\xBB\xBFProdotto;Prezzo\nCaff\xC3\xA8;1,00\n")
        << QStringList({"1: Prodotto|Prezzo", QString::fromUtf8("2: Caffè|1,00")});
    QTest::newRow("UTF-8 without a byte order mark")
        << QByteArray("Caff\xC3\xA8;\xE2\x82\xAC 5\n") << QStringList({QString::fromUtf8("1: Caffè|€ 5")});
    QTest::newRow("Windows-1252 bytes") << QByteArray("Caff\xE8;\x80 5\n")
                                        << QStringList({QString::fromUtf8("1: Caffè|€ 5")});
    QTest::newRow("one byte that is not UTF-8 makes the whole file Windows-1252")
        << QByteArray("Caff\xC3\xA8;x\nPi\xF9;y\n")
        << QStringList({QString::fromUtf8("1: CaffÃ¨|x"), QString::fromUtf8("2: Più|y")});
    // Empty input gives no rows at all, not one empty row.
    QTest::newRow("nothing") << QByteArray() << QStringList();
  }
  void readsRows() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QCOMPARE(rowTexts(RigheCsv(bytes.toStdString())), rows);
  }

  void aQuoteLeftOpenNamesItsLine() {
    try {
      RigheCsv("A;B\nx;y\n\"aperta;z\nw;v\n");
      QFAIL("no error");
    } catch (const ErroreImportazione& error) {
      QCOMPARE(QString::fromUtf8(error.what()),
               QString::fromUtf8("le virgolette aperte alla riga 3 non sono mai chiuse"));
    }
  }
};

QTEST_APPLESS_MAIN(TestCsvRows)
#include "tst_csvrows.moc"
