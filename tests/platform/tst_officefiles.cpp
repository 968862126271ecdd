// The export files as a real office suite reads them: LibreOffice, headless,
// converts them back to plain text and the grid must come back cell for cell.
#include <zip.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExportGrid.h"
#include "OfficeFiles.h"

namespace {

// Converts a file with LibreOffice and returns the converted file's bytes.
QByteArray convert(const QString& file, const QString& filter, const QString& extension) {
  // The profile folder is static, so every conversion in the run shares one LibreOffice user
  // profile; passing it as UserInstallation keeps soffice apart from the user's own profile.
  static QTemporaryDir profile;
  QProcess office;
  office.setWorkingDirectory(QFileInfo(file).path());
  // --outdir writes the result beside the source, so it is read back under the source's complete
  // base name with the new extension: export.xlsx with csv gives export.csv.
  office.start("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", filter,
                           "--outdir", QFileInfo(file).path(), file});
  // A run longer than two minutes or a nonzero exit gives an empty array, which then fails the
  // callers' comparisons.
  if (!office.waitForFinished(120000) || office.exitCode() != 0) return {};
  return fileBytes(QFileInfo(file).path() + "/" + QFileInfo(file).completeBaseName() + "." + extension);
}

// The cells of a CSV written with comma, quote and UTF-8.
QList<QStringList> parseCsv(const QString& csv) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  // Inside quotes a doubled quote is one literal quote and a single quote closes the quoting;
  // outside, a quote opens it, a comma ends the cell and a newline ends the row, while carriage
  // returns are dropped so CRLF and LF read the same. For a"b","c""d" the cells are ab and c"d.
  for (int i = 0; i < csv.size(); ++i) {
    const QChar c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row << cell;
      cell.clear();
    } else if (c == '\n') {
      rows << (row << cell);
      row.clear();
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  // Only rows ended by a newline are returned: text after the last newline is dropped, so the
  // converter must end every row with a line break.
  return rows;
}

// Reads the package's [Content_Types].xml through libzip and returns it as text, or an empty
// string when the package cannot be opened or lacks that entry.
QString contentTypes(const QString& package) {
  int error = 0;
  zip_t* archive = zip_open(package.toUtf8().constData(), ZIP_RDONLY, &error);
  if (!archive) return {};
  zip_stat_t info;
  QByteArray content;
  if (zip_stat(archive, "[Content_Types].xml", 0, &info) == 0) {
    zip_file_t* file = zip_fopen(archive, "[Content_Types].xml", 0);
    // The buffer is sized to the entry's stated size, then filled by one read of the whole entry.
    content.resize(int(info.size));
    zip_fread(file, content.data(), info.size);
    zip_fclose(file);
  }
  // zip_discard closes the read-only archive without writing anything back.
  zip_discard(archive);
  return QString::fromUtf8(content);
}

// Three cards with the texts that break careless writers.
GrigliaEsportazione sampleGrid() {
  ProgramFolder folder;
  // The first card's product holds <, &, double quotes and an apostrophe, which XML must escape,
  // and a byte outside ASCII.
  TSchedaSpesa tricky = makeCard("Pane <& \"caff\xe8\" 'x'", "05/03/2024", "2", "1,25", "2,50");
  tricky.Pagatore = "Mario\x01 Rossi";  // a control character from a damaged archive
  tricky.Beneficiario = "\x80 famiglia";
  writeArchive(folder.path("2024.rsa"), {tricky, makeCard("Latte", "06/03/2024", "1", "12,50", "12,50"),
                                         makeCard("0012", "07/03/2024", "3", "0,10", "0,30")});
  return CaricaGriglia(folder.archive());
}

// Builds the cells a reader should get back: the grid's texts, trimmed as the writer was given
// them, each passed through TestoPerXml so they match the form stored in the file.
QList<QStringList> expectedCells(const GrigliaEsportazione& grid, bool trimmed) {
  QList<QStringList> rows;
  for (const auto& row : TestiGriglia(grid, trimmed)) {
    QStringList cells;
    for (const std::string& cell : row) cells << QString::fromStdString(TestoPerXml(cell));
    rows << cells;
  }
  return rows;
}

}  // namespace

class TestOfficeFiles : public QObject {
  Q_OBJECT

 private slots:
  // A missing soffice fails the run at the start instead of skipping, so a machine without
  // LibreOffice cannot pass silently.
  void initTestCase() {
    if (QStandardPaths::findExecutable("soffice").isEmpty()) QFAIL("LibreOffice (soffice) is not installed");
  }

  void workbookReadsBackCellForCell_data() {
    QTest::addColumn<bool>("asTemplate");
    QTest::newRow("workbook") << false;
    QTest::newRow("template") << true;
  }
  void workbookReadsBackCellForCell() {
    QFETCH(bool, asTemplate);
    QTemporaryDir out;
    const GrigliaEsportazione grid = sampleGrid();
    const QString file = out.filePath(asTemplate ? "export.xltx" : "export.xlsx");
    ScriviCartella(file.toStdString(), TestiGriglia(grid, true), "Archivio annuale spese", asTemplate);
    // The template content type must appear in the package exactly when a template was asked for.
    QCOMPARE(contentTypes(file).contains("spreadsheetml.template.main+xml"), asTemplate);
    // The filter options ask for comma-separated, double-quoted, UTF-8 output, the dialect
    // parseCsv reads.
    const QByteArray csv = convert(file, "csv:Text - txt - csv (StarCalc):44,34,76", "csv");
    QCOMPARE(parseCsv(QString::fromUtf8(csv)), expectedCells(grid, true));
  }

  // Headings bold, every cell in the text format: 12,50 stays the text 12,50
  // and 0012 keeps its zeros.
  void workbookHeadingsAreBoldAndCellsText() {
    QTemporaryDir out;
    const QString file = out.filePath("export.xlsx");
    ScriviCartella(file.toStdString(), TestiGriglia(sampleGrid(), true), "Archivio annuale spese", false);
    const QString html = QString::fromUtf8(convert(file, "html", "html"));
    // The heading cell is bold while a data cell such as Latte is not.
    QVERIFY(html.contains("<b><font color=\"#000000\">Prodotto o servizio"));
    QVERIFY(!html.contains("<b><font color=\"#000000\">Latte"));
    QVERIFY(html.contains(">12,50<"));
    QVERIFY(html.contains(">0012<"));
    QVERIFY(!html.contains("sdval="));  // no cell holds a number
  }

  void documentReadsBackCellForCell_data() {
    QTest::addColumn<bool>("asTemplate");
    QTest::newRow("document") << false;
    QTest::newRow("template") << true;
  }
  void documentReadsBackCellForCell() {
    QFETCH(bool, asTemplate);
    QTemporaryDir out;
    const GrigliaEsportazione grid = sampleGrid();
    const QString file = out.filePath(asTemplate ? "export.dotx" : "export.docx");
    // The document is written with untrimmed texts, unlike the workbook, so its expected cells are
    // untrimmed too.
    ScriviDocumento(file.toStdString(), TestiGriglia(grid, false), asTemplate);
    QCOMPARE(contentTypes(file).contains("wordprocessingml.template.main+xml"), asTemplate);
    QString text = QString::fromUtf8(convert(file, "txt:Text (encoded):UTF8", "txt"));
    // The UTF-8 text export may begin with a byte order mark, which would otherwise end up in the
    // first cell.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList expected;
    // The rows are flattened into one list, since the text export puts each cell on its own line.
    for (const QStringList& row : expectedCells(grid, false)) expected << row;
    QStringList lines = text.split('\n');
    for (QString& line : lines) line.remove('\r');
    // One line a cell; the empty cells at the very end leave no line.
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    while (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();
    QCOMPARE(lines, expected);
  }

  void emptyYearGivesTheHeadingsAlone() {
    QTemporaryDir out;
    ProgramFolder folder;
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    // An empty year still loads as a complete grid with no cards.
    QVERIFY(grid.complete && grid.cards.empty());
    const QString file = out.filePath("empty.xlsx");
    ScriviCartella(file.toStdString(), TestiGriglia(grid, true), "Archivio annuale spese", false);
    // One CSV row comes back, the headings alone.
    QCOMPARE(parseCsv(QString::fromUtf8(convert(file, "csv:Text - txt - csv (StarCalc):44,34,76", "csv"))).size(), 1);
  }

  void unwritableTargetIsAnError() {
    // Both writers throw OfficeFileError for a folder that does not exist.
    QVERIFY_EXCEPTION_THROWN(ScriviDocumento("/nonexistent/x.docx", {{"a"}}, false), OfficeFileError);
    QVERIFY_EXCEPTION_THROWN(ScriviCartella("/nonexistent/x.xlsx", {{"a"}}, "S", false), OfficeFileError);
  }
};

QTEST_GUILESS_MAIN(TestOfficeFiles)
#include "tst_officefiles.moc"
