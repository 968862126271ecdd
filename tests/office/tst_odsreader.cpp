// The OpenDocument spreadsheet reader of the import, on spreadsheets put
// together part by part as LibreOffice writes them.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "OdsReader.h"
#include "ZipParts.h"

namespace {

// Namespace declarations for the content root, so that the office, table and text prefixes used in
// every fixture below are bound.
const QByteArray kNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

// A spreadsheet whose sheets are the tables given, "name" -> rows.
QByteArray spreadsheet(const QList<QPair<QByteArray, QByteArray>>& tables) {
  // Each pair becomes one table:table named by its first member, in the order given. An empty list
  // gives a spreadsheet with no table at all, and the "no sheet" case relies on that.
  QByteArray body;
  for (const auto& [name, rows] : tables) body += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
  // The package holds only two parts, the mimetype and content.xml, with no manifest or styles.
  // zipOf is given the parts as name and bytes.
  return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " + kNamespaces +
                                    "><office:body><office:spreadsheet>" + body +
                                    "</office:spreadsheet></office:body></office:document-content>"}});
}

// A plain text cell with no value-type and one paragraph, so the paragraph is all the reader can
// return for it.
QByteArray text(const QByteArray& value) {
  return "<table:table-cell><text:p>" + value + "</text:p></table:table-cell>";
}

// A repeat of 1 or less writes no number-rows-repeated attribute, so row(c) and row(c, 1) are the
// same XML. row(c, 2), for example, gives <table:table-row
// table:number-rows-repeated="2">c</table:table-row>.
QByteArray row(const QByteArray& cells, int repeated = 1) {
  return "<table:table-row" +
         (repeated > 1 ? " table:number-rows-repeated=\"" + QByteArray::number(repeated) + "\"" : QByteArray()) + ">" +
         cells + "</table:table-row>";
}

// An empty sheet asks for the first one. rowTexts turns the rows read into lines "N: cell|cell",
// where N is the row number counted from 1, as the expectations below show.
QStringList read(const QByteArray& bytes, const QString& sheet = {}) {
  return rowTexts(LeggiFoglioOds(bytes.toStdString(), sheet.toStdString()).righe);
}

}  // namespace

class TestOdsReader : public QObject {
  Q_OBJECT

 private slots:
  void readsTheCellsText_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("read");
    // The expected line shows that the typed value wins over the paragraph shown: 1234.5 reads
    // 1234,5, not 1.234,50. Dates are written day first, with the time only when the value has
    // one. The time value keeps hours and minutes, and true reads VERO.
    QTest::newRow("texts and typed values")
        << row(text("Pane") +
               "<table:table-cell office:value-type=\"float\" office:value=\"1234.5\"><text:p>1.234,50</text:p>"
               "</table:table-cell>"
               "<table:table-cell office:value-type=\"currency\" office:value=\"-3\"><text:p>-3,00 €</text:p>"
               "</table:table-cell>"
               "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05T10:30:00\"/>"
               "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-06\"/>"
               "<table:table-cell office:value-type=\"time\" office:time-value=\"PT08H05M00S\"/>"
               "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>")
        << QStringList({"1: Pane|1234,5|-3|05/03/2024 10:30|06/03/2024|08:05|VERO"});
    // Row 1 gets three spaces from text:s with c=3, and its two paragraphs are joined by a line
    // break shown as \n. Rows 2 and 3 are one row element repeated twice, each with two empty
    // cells before x. The 1048000 rows of empty cells give no line, so "fine" is row 3 + 1048000 +
    // 1 = 1048004.
    QTest::newRow("paragraphs, spaces, repeated cells and rows, empty rows between")
        << row(text("a<text:s text:c=\"3\"/>b") +
               "<table:table-cell><text:p>uno</text:p><text:p>due</text:p>"
               "</table:table-cell>") +
               row("<table:table-cell table:number-columns-repeated=\"2\"/>" + text("x"), 2) +
               row("<table:table-cell table:number-columns-repeated=\"1024\"/>", 1048000) + row(text("fine"))
        << QStringList({"1: a   b|uno\\ndue", "2: ||x", "3: ||x", "1048004: fine"});
  }
  void readsTheCellsText() {
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, read);
    // Every case is one sheet named Foglio1. The whole list of lines is compared, so an extra
    // empty row would fail the case too.
    QCOMPARE(::read(spreadsheet({{"Foglio1", rows}})), read);
  }

  // The first sheet, or the one chosen by its number or name; a sheet that
  // is not there is refused, naming those there are.
  void readsTheSheetChosen() {
    // Two sheets with different texts, so the default, the choice by number and the choice by name
    // can be told apart.
    const QByteArray bytes = spreadsheet({{"Riepilogo", row(text("totali"))}, {"Movimenti", row(text("pane"))}});
    QCOMPARE(read(bytes), QStringList({"1: totali"}));
    // "2" is the second sheet by position. The next line shows that the name is matched with its
    // blanks trimmed and whatever its case.
    QCOMPARE(read(bytes, "2"), QStringList({"1: pane"}));
    QCOMPARE(read(bytes, " movimenti "), QStringList({"1: pane"}));
    // Besides the rows, the result carries the sheet's name as spelled in the file and the list of
    // all its sheets, here two.
    const FoglioLetto sheet = LeggiFoglioOds(bytes.toStdString(), "Movimenti");
    QCOMPARE(QString::fromStdString(sheet.nome), QString("Movimenti"));
    QCOMPARE(sheet.fogli.size(), std::size_t(2));
    // There is no third sheet. The message must list each sheet as its number followed by its name
    // in quotes.
    try {
      read(bytes, "3");
      QFAIL("no error");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains("1 \"Riepilogo\", 2 \"Movimenti\""), error.what());
    }
  }

  // Repeats that would make millions of cells are refused early.
  void refusesWhatIsNoSpreadsheet_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Each case gives a piece of the message that must follow the common prefix checked in the
    // test.
    QTest::newRow("not a zip") << QByteArray("Prodotto;Data\n") << "non è un archivio zip";
    QTest::newRow("no content") << zipOf({{"mimetype", "x"}}) << "manca la parte content.xml";
    // 3000000 rows of two cells each would be 6000000 cells, and they are refused rather than
    // expanded.
    QTest::newRow("a row repeated millions of times")
        << spreadsheet({{"F", row(text("x") + text("y"), 3000000)}}) << "più celle di quante";
    // One cell repeated 20000 times across a single row is refused as too many cells.
    QTest::newRow("a cell repeated past the last column")
        << spreadsheet({{"F", row("<table:table-cell table:number-columns-repeated=\"20000\"><text:p>x</text:p>"
                                  "</table:table-cell>")}})
        << "troppe celle";
    // An empty table list makes an office:spreadsheet holding no table:table.
    QTest::newRow("no sheet") << spreadsheet({}) << "non contiene alcun foglio";
  }
  void refusesWhatIsNoSpreadsheet() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
      read(bytes);
      QFAIL("no error");
    } catch (const ErroreImportazione& error) {
      const QString said = QString::fromUtf8(error.what());
      // Every refusal starts with the same prefix, whatever its cause, and the reason comes after
      // it.
      QVERIFY2(said.startsWith("il file non è un foglio di calcolo OpenDocument leggibile: "), error.what());
      QVERIFY2(said.contains(message), error.what());
    }
  }
};

// The tests run without a Qt application object.
QTEST_APPLESS_MAIN(TestOdsReader)
#include "tst_odsreader.moc"
