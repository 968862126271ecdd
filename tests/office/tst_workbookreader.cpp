// The workbook reader of the import, on workbooks put together part by part
// as other spreadsheet programs write them.

#include <QtTest>

#include "ArchiveFixtures.h"
#include "WorkbookReader.h"
#include "ZipParts.h"

namespace {

// The XML declaration put before every part built here.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The main spreadsheet namespace. workbookParts uses it as the default namespace, and
// readsTheFirstSheetWhereverItIs binds it to the prefix x instead.
const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// The namespace of relationship types and of the r:id attribute, which differs from the package
// namespace of the Relationships root below.
const QByteArray kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";

// Type is kRelations, a slash and the short type. relationship("rId2", "styles", "styles.xml"),
// for example, gives a Type ending in /relationships/styles.
QByteArray relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelations + "/" + type + "\" Target=\"" + target + "\"/>";
}

// Wraps relationship elements in a Relationships root in the package namespace.
QByteArray relationships(const QByteArray& inside) {
  return kHead + "<Relationships xmlns=\"" + kPackageRelations + "\">" + inside + "</Relationships>";
}

// Cell formats: 0 general, 1 built-in date (14), 2 dd/mm/yyyy, 3 built-in
// time (20), 4 hh:mm, 5 built-in date and time (22), 6 a currency, 7 mm:ss,
// 8 [h]:mm, 9 d mmmm yyyy, 10 built-in #,##0.00 (4), 11 "h" in quotes.
const QByteArray kStyles =
    kHead + "<styleSheet xmlns=\"" + kMain +
    "\"><numFmts count=\"7\">"
    "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/><numFmt numFmtId=\"165\" formatCode=\"hh:mm\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"#,##0.00\\ [$\xE2\x82\xAC-410];[Red]\\-#,##0.00\\ [$\xE2\x82\xAC-410]\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"mm:ss\"/><numFmt numFmtId=\"168\" formatCode=\"[h]:mm\"/>"
    "<numFmt numFmtId=\"169\" formatCode=\"d mmmm yyyy\"/><numFmt numFmtId=\"170\" formatCode=\"0&quot; h&quot;\"/>"
    "</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs count=\"12\">"
    "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"165\"/>"
    "<xf numFmtId=\"22\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/><xf numFmtId=\"169\"/>"
    "<xf numFmtId=\"4\"/><xf numFmtId=\"170\"/></cellXfs>"
    "<dxfs count=\"1\"><dxf><numFmt numFmtId=\"171\" formatCode=\"yyyy\"/></dxf></dxfs></styleSheet>";

// A workbook of one sheet whose rows are sheetData, with shared strings and the styles above.
Parts workbookParts(const QByteArray& sheetData, const QByteArray& shared, const QByteArray& from1904 = {}) {
  Parts parts;
  // The package root points at xl/workbook.xml as the officeDocument, and the reader is left to
  // follow that link.
  parts["_rels/.rels"] = relationships(relationship("rId1", "officeDocument", "xl/workbook.xml"));
  // workbookPr is written only when a flag is given. Without it the workbook keeps the default
  // dates counted from 1900.
  parts["xl/workbook.xml"] = kHead + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations + "\">" +
                             (from1904.isEmpty() ? QByteArray() : "<workbookPr date1904=\"" + from1904 + "\"/>") +
                             "<sheets><sheet name=\"Foglio1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  // These targets are relative to xl/, the workbook's folder: worksheets/sheet1.xml is the part
  // xl/worksheets/sheet1.xml, as the "the sheet missing" message shows.
  parts["xl/_rels/workbook.xml.rels"] = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                      relationship("rId2", "styles", "styles.xml") +
                                                      relationship("rId3", "sharedStrings", "sharedStrings.xml"));
  parts["xl/styles.xml"] = kStyles;
  // The shared strings part is always present, as an empty sst when shared is empty.
  parts["xl/sharedStrings.xml"] = kHead + "<sst xmlns=\"" + kMain + "\">" + shared + "</sst>";
  parts["xl/worksheets/sheet1.xml"] =
      kHead + "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
  return parts;
}

// RigheCartella takes only the bytes and reads the first sheet. rowTexts gives "N: a|b" lines.
QStringList read(const QByteArray& bytes) { return rowTexts(RigheCartella(bytes.toStdString())); }

}  // namespace

class TestWorkbookReader : public QObject {
  Q_OBJECT

 private slots:
  void readsTheCellsText_data() {
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<QStringList>("rows");
    // Each t="s" cell's v is an index into the si list, counted from 0. xml:space="preserve" keeps
    // the leading blank, and &amp; reads as &.
    QTest::newRow("shared strings")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
               "</row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c></row>")
        << QByteArray(
               "<si><t>Prodotto</t></si><si><t xml:space=\"preserve\"> Caff\xC3\xA8 "
               "&amp; co</t></si><si><t>Pane</t></si>")
        << QStringList({QString::fromUtf8("1: Prodotto| Caffè & co"), "2: Pane"});
    // The runs of a rich text are joined, and the rPh guide is left out, so "PA" does not appear.
    QTest::newRow("shared rich text, phonetic guides left out")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
        << QByteArray(
               "<si><r><rPr><b/></rPr><t>Pane </t></r><r><t>nero</t></r><rPh sb=\"0\" eb=\"1\"><t>PA</t></rPh>"
               "</si>")
        << QStringList({"1: Pane nero"});
    // Inline texts are joined across their runs as well: "1," and "50" give 1,50.
    QTest::newRow("inline strings") << QByteArray(
                                           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Latte</t></is></c>"
                                           "<c r=\"B1\" t=\"inlineStr\"><is><r><t>1,</t></r><r><t>50</t></r></is></c>"
                                           "</row>")
                                    << QByteArray() << QStringList({"1: Latte|1,50"});
    // _x000A_ reads as a line break, shown as \n. _x005F_ is an escaped underscore, so
    // _x005F_x0041_ reads as the literal _x0041_ and is not unescaped a second time.
    QTest::newRow("characters written as _xHHHH_")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a_x000A_b _x005F_x0041_</t></is></c></row>")
        << QByteArray() << QStringList({"1: a\\nb _x0041_"});
    // Numbers get a decimal comma and no exponent: 1.5E-3 reads 0,0015, and 0.30000000000000004
    // reads 0,3. Styles 6, 10 and 11 (currency, #,##0.00 and the quoted h) still give the bare
    // number, with no grouping or symbol.
    QTest::newRow("numbers as Italian decimal text")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\"><v>30.5</v></c><c r=\"B1\" t=\"n\"><v>12</v></c>"
               "<c r=\"C1\"><v>1.5E-3</v></c><c r=\"D1\"><v>0.30000000000000004</v></c>"
               "<c r=\"E1\" s=\"6\"><v>1234.5</v></c><c r=\"F1\" s=\"10\"><v>7.25</v></c>"
               "<c r=\"G1\" s=\"11\"><v>3</v></c></row>")
        << QByteArray() << QStringList({"1: 30,5|12|0,0015|0,3|1234,5|7,25|3"});
    // Serials count days in the 1900 system: 45356 reads 05/03/2024. 59 and 61 read 28/02/1900 and
    // 01/03/1900, and 60 is kept as 29/02/1900. Style 9 still writes dd/mm/yyyy.
    QTest::newRow("date serials in a date format")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45356</v></c><c r=\"B1\" s=\"2\"><v>45291</v></c>"
               "<c r=\"C1\" s=\"9\"><v>45351</v></c><c r=\"D1\" s=\"1\"><v>59</v></c>"
               "<c r=\"E1\" s=\"1\"><v>61</v></c><c r=\"F1\" s=\"1\"><v>60</v></c></row>")
        << QByteArray() << QStringList({"1: 05/03/2024|31/12/2023|29/02/2024|28/02/1900|01/03/1900|29/02/1900"});
    // 0.4375 × 24 = 10.5 h gives 10:30. The expectations fit rounding to the second and then
    // dropping the seconds: 0.999988 × 86400 ≈ 86399 s gives 23:59, 0.0006944444 × 86400 ≈ 60 s
    // gives 00:01, and 0.43749 × 86400 ≈ 37799 s gives 10:29. mm:ss and [h]:mm still read as
    // hh:mm.
    QTest::newRow("times in a time format")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" s=\"3\"><v>0.4375</v></c><c r=\"B1\" s=\"4\"><v>0.999988</v></c>"
               "<c r=\"C1\" s=\"7\"><v>0.0006944444</v></c><c r=\"D1\" s=\"8\"><v>0.5</v></c>"
               "<c r=\"E1\" s=\"4\"><v>0.43749</v></c></row>")
        << QByteArray() << QStringList({"1: 10:30|23:59|00:01|12:00|10:29"});
    // The whole part of 45356.4375 gives 05/03/2024 and the fraction 0.4375 gives 10:30.
    QTest::newRow("a date and time") << QByteArray("<row r=\"1\"><c r=\"A1\" s=\"5\"><v>45356.4375</v></c></row>")
                                     << QByteArray() << QStringList({"1: 05/03/2024 10:30"});
    // t="b" reads 1 as VERO and 0 as FALSO. Formula cells give their stored value, not the
    // formula, and an error's text is kept.
    QTest::newRow("truth values, formulas and errors")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
               "<c r=\"C1\" t=\"str\"><f>A1&amp;\"x\"</f><v>VEROx</v></c><c r=\"D1\"><f>1+1</f><v>2</v></c>"
               "<c r=\"E1\" t=\"e\"><v>#DIV/0!</v></c></row>")
        << QByteArray() << QStringList({"1: VERO|FALSO|VEROx|2|#DIV/0!"});
    // Missing columns are filled with empty cells up to each reference, so B2 and D2 give "|x||4".
    // Rows 1, 3 and 4 give no line, and A5 with a style but no value is empty.
    QTest::newRow("cells and rows left out keep their places")
        << QByteArray(
               "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>x</t></is></c><c r=\"D2\"><v>4</v></c></row>"
               "<row r=\"3\"/><row r=\"5\" spans=\"1:2\"><c r=\"A5\" s=\"1\"/><c r=\"B5\"><v>1</v></c></row>")
        << QByteArray() << QStringList({"2: |x||4", "5: |1"});
    // A cell or row with no reference takes the place after the previous one: row 1 gets A and B,
    // and the cell after C2 is D2.
    QTest::newRow("cells and rows without references follow each other")
        << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c r=\"C2\"><v>3</v></c><c><v>4</v></c></row>")
        << QByteArray() << QStringList({"1: 1|2", "2: ||3|4"});
  }
  void readsTheCellsText() {
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, shared);
    QFETCH(QStringList, rows);
    // {} for the flag leaves out workbookPr.
    QCOMPARE(read(zipOf(workbookParts(sheetData, shared))), rows);
  }

  // XML spells a true attribute "1" or "true".
  void datesOfAWorkbookCountingFrom1904_data() {
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QString>("row");
    // 43894 counted from 1904 is 05/03/2024, and counted from 1900 it is 04/03/2020. The serial
    // 0.5 is day zero at noon: 01/01/1904 in one system, 31/12/1899 in the other.
    QTest::newRow("1") << QByteArray("1") << "1: 05/03/2024|01/01/1904 12:00";
    QTest::newRow("true") << QByteArray("true") << "1: 05/03/2024|01/01/1904 12:00";
    QTest::newRow("0") << QByteArray("0") << "1: 04/03/2020|31/12/1899 12:00";
    QTest::newRow("false") << QByteArray("false") << "1: 04/03/2020|31/12/1899 12:00";
  }
  void datesOfAWorkbookCountingFrom1904() {
    QFETCH(QByteArray, flag);
    QFETCH(QString, row);
    // A1 has the built-in date style 1, and B1 has the date and time style 5.
    const QByteArray sheet =
        "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43894</v></c><c r=\"B1\" s=\"5\"><v>0.5</v></c></row>";
    QCOMPARE(read(zipOf(workbookParts(sheet, {}, flag))), QStringList({row}));
  }

  // A cell keeps no more than a card could use, however long its text in
  // the file, inline or shared.
  void aLongTextIsCut_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("shared");
    // 1500000 two-byte characters, 3000000 bytes in all.
    const QByteArray text = QByteArray("\xC3\xA8").repeated(1500000);
    QTest::newRow("inline") << "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>"
                            << QByteArray();
    QTest::newRow("shared") << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
                            << "<si><t>" + text + "</t></si>";
  }
  void aLongTextIsCut() {
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, shared);
    const std::vector<RigaImportazione> rows = RigheCartella(zipOf(workbookParts(sheet, shared)).toStdString());
    // Only 512 of the two-byte characters are kept, 1024 bytes, and no character is split, whether
    // the text is inline or shared.
    QCOMPARE(rows.at(0).celle.at(0), QByteArray("\xC3\xA8").repeated(512).toStdString());
  }

  // The first sheet in the workbook's order, wherever its part lies and
  // however the namespaces are spelled; a workbook without shared strings or styles.
  void readsTheFirstSheetWhereverItIs() {
    Parts parts;
    // The leading slash makes the target absolute from the package root rather than relative to
    // _rels.
    parts["_rels/.rels"] = relationships(relationship("r1", "officeDocument", "/book/main.xml"));
    // Primo comes first in sheets even though its sheetId is 2 and its r:id is s2.
    parts["book/main.xml"] =
        kHead + "<x:workbook xmlns:x=\"" + kMain + "\" xmlns:rel=\"" + kRelations +
        "\"><x:sheets><x:sheet name=\"Primo\" sheetId=\"2\" rel:id=\"s2\"/><x:sheet name=\"Secondo\" sheetId=\"1\" "
        "rel:id=\"s1\"/></x:sheets></x:workbook>";
    // Relative to book/. The "./fogli/../fogli/due.xml" target must resolve to book/fogli/due.xml.
    parts["book/_rels/main.xml.rels"] = relationships(relationship("s1", "worksheet", "fogli/uno.xml") +
                                                      relationship("s2", "worksheet", "./fogli/../fogli/due.xml"));
    // %1 is filled by QString::arg with the sheet's text.
    const QByteArray sheet = kHead + "<x:worksheet xmlns:x=\"" + kMain +
                             "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" "
                             "t=\"inlineStr\"><x:is><x:t>%1</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>";
    parts["book/fogli/uno.xml"] = QString::fromUtf8(sheet).arg("secondo").toUtf8();
    parts["book/fogli/due.xml"] = QString::fromUtf8(sheet).arg("primo").toUtf8();
    // "primo" shows the reader follows the order of the sheets element, not sheetId or the order
    // of the relationships.
    QCOMPARE(read(zipOf(parts)), QStringList({"1: primo"}));
  }

  // The first sheet, or the one chosen by its number or its name.
  void readsTheSheetChosen() {
    // The standard parts, with the workbook then replaced by one of two sheets.
    Parts parts = workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>primo</t></is></c></row>", {});
    parts["xl/workbook.xml"] = kHead + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations +
                               "\"><sheets><sheet name=\"Riepilogo\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "<sheet name=\"Movimenti\" sheetId=\"2\" r:id=\"rId9\"/></sheets></workbook>";
    // rId9 joins the relationships so the second sheet's link resolves.
    parts["xl/_rels/workbook.xml.rels"] = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                        relationship("rId9", "worksheet", "worksheets/sheet2.xml"));
    // The second sheet holds only B3, so its rows are told apart from the first sheet's A1.
    parts["xl/worksheets/sheet2.xml"] = kHead + "<worksheet xmlns=\"" + kMain +
                                        "\"><sheetData><row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>secondo</t>"
                                        "</is></c></row></sheetData></worksheet>";
    const std::string bytes = zipOf(parts).toStdString();
    // An empty choice gives the first sheet.
    QCOMPARE(rowTexts(LeggiCartella(bytes, "").righe), QStringList({"1: primo"}));
    QCOMPARE(rowTexts(LeggiCartella(bytes, "2").righe), QStringList({"3: |secondo"}));
    // The name is matched whatever its case, and nome keeps the spelling from the file.
    const FoglioLetto chosen = LeggiCartella(bytes, "MOVIMENTI");
    QCOMPARE(QString::fromStdString(chosen.nome), QString("Movimenti"));
    QCOMPARE(rowTexts(chosen.righe), QStringList({"3: |secondo"}));
    // A name no sheet has is refused.
    QVERIFY_EXCEPTION_THROWN(LeggiCartella(bytes, "Spese"), ErroreImportazione);
  }

  void refusesWhatIsNoWorkbook_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The cell points at shared text 3, but only one si, index 0, exists.
    Parts parts = workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>");
    QTest::newRow("not a zip") << QByteArray("Prodotto;Data\n") << "non è un archivio zip";
    QTest::newRow("a shared string that is not there") << zipOf(parts) << "la cella A1 rimanda a un testo";
    // The sheet part is cut short after an open row.
    parts["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData><row>";
    QTest::newRow("a sheet cut short") << zipOf(parts) << "la parte xl/worksheets/sheet1.xml non è XML valido";
    // XFE is the column after XFD, the 16384th and last.
    parts = workbookParts("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", {});
    QTest::newRow("a cell past the last column") << zipOf(parts) << "riferimento di cella non valido: XFE1";
    // The parts are removed one after another. Once the workbook goes too, the message names the
    // workbook, so it is looked for before the sheet.
    parts.remove("xl/worksheets/sheet1.xml");
    QTest::newRow("the sheet missing") << zipOf(parts) << "manca la parte xl/worksheets/sheet1.xml";
    parts.remove("xl/workbook.xml");
    QTest::newRow("the workbook missing") << zipOf(parts) << "manca la parte xl/workbook.xml";
    // The workbook's sheets element is empty.
    parts = workbookParts({}, {});
    parts["xl/workbook.xml"] = kHead + "<workbook xmlns=\"" + kMain + "\"><sheets/></workbook>";
    QTest::newRow("no sheet") << zipOf(parts) << "non contiene alcun foglio";
    // What packs small and unpacks huge, or makes millions of cells or texts, is refused early.
    parts = workbookParts(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(20 << 20, ' ') + "</t></is></c></row>", {});
    // 20 << 20 is 20971520 blanks, which compress small but unpack past the 16 MB bound.
    QTest::newRow("a part that unpacks past its bound")
        << zipOf(parts) << "la parte xl/worksheets/sheet1.xml una volta decompressa supera i 16 MB";
    // 2200000 empty shared texts.
    parts = workbookParts({}, QByteArray("<si/>").repeated(2200000));
    QTest::newRow("millions of empty shared texts") << zipOf(parts) << "la cartella ha più testi di quanti";
    // 200 rows each reaching column XFD would pad out to 200 × 16384 = 3276800 cells.
    parts =
        workbookParts(QByteArray("<row><c r=\"XFD1\" t=\"inlineStr\"><is><t>x</t></is></c></row>").repeated(200), {});
    QTest::newRow("rows padded to their last column") << zipOf(parts) << "il foglio ha più celle di quante";
    // 70000 rows, each pointing at the same 1000-byte shared text.
    parts = workbookParts(QByteArray("<row><c t=\"s\"><v>0</v></c></row>").repeated(70000),
                          "<si><t>" + QByteArray(1000, 'x') + "</t></si>");
    QTest::newRow("one long shared text in every row") << zipOf(parts) << "il foglio ha più celle di quante";
  }
  void refusesWhatIsNoWorkbook() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
      RigheCartella(bytes.toStdString());
      QFAIL("no error");
    } catch (const ErroreImportazione& error) {
      const QString text = QString::fromUtf8(error.what());
      // Every refusal shares this prefix, and the specific reason follows it.
      QVERIFY2(text.startsWith("il file non è una cartella di lavoro leggibile: "), error.what());
      QVERIFY2(text.contains(message), error.what());
    }
  }
};

QTEST_APPLESS_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
