// The reading back of a written workbook before it is named: packages put
// together part by part, whole and damaged in the ways a failed write leaves them.

#include <fcntl.h>
#include <unistd.h>

#include <QtTest>

#include "ArchiveFixtures.h"
#include "OfficeFiles.h"
#include "WorkbookCheck.h"
#include "ZipParts.h"

namespace {

// The XML declaration put before each part. The "without its declaration" case shows that the
// check refuses a worksheet lacking it.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The worksheet's name inside the package, and also the part the check is told to read.
const QString kSheet = "xl/worksheets/sheet1.xml";

// An inline-string cell with style 1. The text goes in as given, so the caller must write it
// already escaped as XML.
QByteArray cell(const QByteArray& reference, const QByteArray& text) {
  return "<c r=\"" + reference + "\" s=\"1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Puts dimension and cols before sheetData and pageMargins after it, so that the damage cases can
// fall before, among or after the rows.
QByteArray sheet(const QByteArray& rows) {
  return kHead + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension " +
         "ref=\"A1:B2\"/><cols><col min=\"1\" max=\"1\" width=\"9\"/></cols><sheetData>" + rows +
         "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

// Two rows holding three cells. B1's text has a preserved leading blank and a _x000D_ escape, B2's
// text has a character reference and entities, and row 2 carries a spans attribute.
const QByteArray kRows =
    "<row r=\"1\">" + cell("A1", "Pane &amp; latte") +
    "<c r=\"B1\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a capo_x000D_</t></is></c>" +
    "</row><row r=\"2\" spans=\"1:2\">" + cell("B2", "&#8364; 5 &lt;ok&gt;") + "</row>";

// The cells as written, with row and column counted from 0: A1 is (0,0), B1 is (0,1) and B2 is
// (1,1). The texts are the unescaped ones: &amp; becomes &, _x000D_ becomes a carriage return, and
// the character reference becomes its UTF-8 bytes.
CellDigest given() {
  CellDigest digest;
  digest.add(0, 0, "Pane & latte");
  digest.add(0, 1, " a capo\r");
  digest.add(1, 1, "\xe2\x82\xac 5 <ok>");
  return digest;
}

// Whether the package of the parts reads back as holding the cells given.
bool whole(const Parts& parts, const CellDigest& written = given()) {
  // Each call writes its package into a folder of its own.
  ProgramFolder folder;
  const QString path = folder.path("prova.xlsx");
  QFile file(path);
  // A failed write counts as not whole, so a case that expects true fails instead of passing
  // unchecked.
  if (!file.open(QIODevice::WriteOnly) || file.write(zipOf(parts)) < 0) return false;
  file.close();
  // The check reads from a raw descriptor, so the Qt file is closed first and the path is opened
  // again read-only. The path itself is passed alongside.
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
  // Only OfficeFileError means refused. Any other exception leaves whole() and fails the test.
  try {
    CheckWorkbookWhole(fd, kSheet.toStdString(), written, path.toStdString());
  } catch (const OfficeFileError&) {
    ::close(fd);
    // The descriptor is closed on the refused path as well as on the accepted one.
    return false;
  }
  ::close(fd);
  return true;
}

// The smallest package the check is given: a content types part and the worksheet. everyPartIsRead
// adds to the map returned.
Parts package(const QByteArray& worksheet) {
  return {{"[Content_Types].xml", kHead + "<Types/>"}, {kSheet, worksheet}};
}

}  // namespace

class TestWorkbookCheck : public QObject {
  Q_OBJECT

 private slots:
  void readsBackWhatWasWritten_data() {
    QTest::addColumn<QByteArray>("worksheet");
    QTest::addColumn<bool>("whole");
    const QByteArray good = sheet(kRows);
    QTest::newRow("whole") << good << true;
    // mid(kHead.size()) drops exactly the declaration, its newline included.
    QTest::newRow("without its declaration") << good.mid(kHead.size()) << false;
    // The cut ends just before row 2, so the XML is left open and B2 is missing.
    QTest::newRow("cut in the rows") << good.left(good.indexOf("<row r=\"2\"")) << false;
    QTest::newRow("cut after the rows") << good.left(good.indexOf("<pageMargins")) << false;
    // 20 bytes lost from inside the cols element break the markup before sheetData is reached.
    QTest::newRow("a stretch lost before the rows") << QByteArray(good).remove(good.indexOf("<cols>") + 3, 20) << false;
    // 9 bytes before row 2 is the slash of the last "</c></row>" of row 1. The 30 bytes removed
    // run from there into row 2's start tag.
    QTest::newRow("a stretch lost among the rows")
        << QByteArray(good).remove(good.indexOf("<row r=\"2\"") - 9, 30) << false;
    // The XML is still well-formed, but the digest still holds B2, so the check must compare cells
    // and not only the syntax.
    QTest::newRow("a cell missing") << sheet(QByteArray(kRows).replace(cell("B2", "&#8364; 5 &lt;ok&gt;"), ""))
                                    << false;
    // The same text at C2 instead of B2 must fail: the place counts as well as the text.
    QTest::newRow("a cell moved") << sheet(QByteArray(kRows).replace("r=\"B2\"", "r=\"C2\"")) << false;
    QTest::newRow("a text changed") << sheet(QByteArray(kRows).replace("latte", "latta")) << false;
    // A single character of text between two cells is enough to refuse the sheet.
    QTest::newRow("text between cells") << sheet(QByteArray(kRows).replace("</c><c", "</c>x<c")) << false;
    // A value cell where an inline text was written fails even though the part is well-formed.
    QTest::newRow("a value, not a text") << sheet(QByteArray(kRows).replace("<is><t>Pane &amp; latte</t></is>",
                                                                            "<v>1</v>"))
                                         << false;
    // &nbsp; is none of XML's predefined entities, and the part declares no others.
    QTest::newRow("an entity XML does not know") << sheet(QByteArray(kRows).replace("&amp;", "&nbsp;")) << false;
    // With r="A1" gone, the cell has no reference of its own.
    QTest::newRow("a cell without its place") << sheet(QByteArray(kRows).replace("r=\"A1\" ", "")) << false;
    // A cell stands where its reference says, whichever row element holds it.
    QTest::newRow("two rows' cells in one row")
        << sheet(QByteArray(kRows).replace("</row><row r=\"2\" spans=\"1:2\">", "")) << true;
    // Only row 1's end tag is removed, so row 2 nests inside row 1 and row 1 never closes.
    QTest::newRow("a row inside a row") << sheet(QByteArray(kRows).replace("</row><row r=\"2\"", "<row r=\"2\""))
                                        << false;
    // The cell before row 1's end tag loses its </c> and is left open.
    QTest::newRow("a tag left open") << sheet(QByteArray(kRows).replace("</is></c></row>", "</is></row>")) << false;
  }
  void readsBackWhatWasWritten() {
    QFETCH(QByteArray, worksheet);
    // QTEST compares the result with the "whole" column of the current row.
    QTEST(whole(package(worksheet)), "whole");
  }

  // Another part must be whole XML too, and the sheet must be there.
  void everyPartIsRead() {
    // The sheet is well-formed, but the styles part is cut short, and that alone must make the
    // package fail.
    Parts parts = package(sheet(kRows));
    parts["xl/styles.xml"] = kHead + "<styleSheet><fonts>";
    QVERIFY(!whole(parts));
    // Without the sheet part the package is refused, even though every part it does hold is whole.
    QVERIFY(!whole({{"[Content_Types].xml", kHead + "<Types/>"}}));
  }

  // Rows and texts far longer than the stretches the part is read in.
  void readsAPartOfManyStretches() {
    // 200000 bytes in one text, several times the 64 KiB stretch the part is read in.
    const QByteArray longText(200000, 'x');
    // Builds 3000 rows with one cell each in column A, recording every text in the digest at (row
    // - 1, 0). Row 1500 gets the middle text given.
    const auto rowsWith = [](const QByteArray& middle, CellDigest& digest) {
      QByteArray rows;
      for (int row = 1; row <= 3000; ++row) {
        const QByteArray text = row == 1500 ? middle : "riga " + QByteArray::number(row);
        rows += "<row r=\"" + QByteArray::number(row) + "\">" + cell("A" + QByteArray::number(row), text) + "</row>";
        digest.add(std::size_t(row - 1), 0, text.toStdString());
      }
      return rows;
    };
    CellDigest written;
    const QByteArray rows = rowsWith(longText, written);
    QVERIFY(whole(package(sheet(rows)), written));
    CellDigest unused;
    // The same rows, but row 1500 holds 1000 x's where the digest expects 200000, so a shortened
    // long text must be noticed. unused only takes the digest that this build makes.
    QVERIFY(!whole(package(sheet(rowsWith(longText.left(1000), unused))), written));
    // <sheetData> itself across the end of the first stretch (64 KiB).
    QByteArray straddling = sheet(kRows);
    const int at = straddling.indexOf("<sheetData>");
    // The comment adds 7 bytes of markers plus 65530 - at - 7 x's, which moves <sheetData> from at
    // to exactly 65530. Its 11 bytes then run to 65541, past the 65536 end of the first stretch.
    straddling.insert(at, "<!--" + QByteArray(65530 - at - 7, 'x') + "-->");
    QCOMPARE(straddling.indexOf("<sheetData>"), 65530);
    QVERIFY(whole(package(straddling)));
  }
};

// The tests run without a Qt application object.
QTEST_APPLESS_MAIN(TestWorkbookCheck)
#include "tst_workbookcheck.moc"
