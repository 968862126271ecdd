// The export files as a real office suite reads them: LibreOffice, headless,
// converts them back to plain text and the grid must come back cell for cell.
#include <zip.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "ArchiveFixtures.h"
#include "ExportGrid.h"
#include "OfficeFiles.h"
#include "OfficeReadBack.h"

namespace {

// Converts a file with LibreOffice and returns the converted file's bytes.
QByteArray convert(const QString& file, const QString& filter, const QString& extension) {
  static QTemporaryDir profile;
  QProcess office;
  office.setWorkingDirectory(QFileInfo(file).path());
  office.start("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", filter,
                           "--outdir", QFileInfo(file).path(), file});
  const bool finished = office.waitForFinished(120000);
  const QByteArray converted =
      fileBytes(QFileInfo(file).path() + "/" + QFileInfo(file).completeBaseName() + "." + extension);
  // A conversion that gives nothing says why, not just that nothing came.
  if (!finished || office.exitCode() != 0 || converted.isEmpty())
    qWarning().noquote() << "LibreOffice did not convert" << file << "- finished:" << finished
                         << "exit status:" << office.exitCode() << "\nstandard error:" << office.readAllStandardError()
                         << "\nstandard output:" << office.readAllStandardOutput();
  return finished && office.exitCode() == 0 ? converted : QByteArray();
}

// The cells of a CSV written with comma, quote and UTF-8.
QList<QStringList> parseCsv(const QString& csv) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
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
  return rows;
}

QString contentTypes(const QString& package) {
  int error = 0;
  zip_t* archive = zip_open(package.toUtf8().constData(), ZIP_RDONLY, &error);
  if (!archive) return {};
  zip_stat_t info;
  QByteArray content;
  if (zip_stat(archive, "[Content_Types].xml", 0, &info) == 0) {
    zip_file_t* file = zip_fopen(archive, "[Content_Types].xml", 0);
    content.resize(int(info.size));
    zip_fread(file, content.data(), info.size);
    zip_fclose(file);
  }
  zip_discard(archive);
  return QString::fromUtf8(content);
}

// Three cards with the texts that break careless writers.
GrigliaEsportazione sampleGrid() {
  ProgramFolder folder;
  TSchedaSpesa tricky = makeCard("Pane <& \"caff\xe8\" 'x'", "05/03/2024", "2", "1,25", "2,50");
  tricky.Pagatore = "Mario\x01 Rossi";  // a control character from a damaged archive
  tricky.Beneficiario = "\x80 famiglia";
  writeArchive(folder.path("2024.rsa"), {tricky, makeCard("Latte", "06/03/2024", "1", "12,50", "12,50"),
                                         makeCard("0012", "07/03/2024", "3", "0,10", "0,30")});
  return CaricaGriglia(folder.archive());
}

// The sample grid's cells as an office program must read them; the workbook
// drops the headings' blank.
QList<QStringList> expectedCells(bool workbook) {
  const QStringList headings = exportHeadings(!workbook);
  return {headings,
          {"1", QString::fromUtf8("Pane <& \"caffè\" 'x'"), "05/03/2024", "10:30", "", "2", "1,25", "2,50", "",
           "Alimentari", "Mario Rossi", QString::fromUtf8("€ famiglia"), ""},
          {"2", "Latte", "06/03/2024", "10:30", "", "1", "12,50", "12,50", "", "Alimentari", "", "", ""},
          {"3", "0012", "07/03/2024", "10:30", "", "3", "0,10", "0,30", "", "Alimentari", "", "", ""}};
}

void exportTo(const QString& file, const GrigliaEsportazione& grid, TipoFileUfficio kind, bool asTemplate) {
  EsportaGriglia(file.toStdString(), grid.righe(), {kind, asTemplate}, ExistingName::Refuse);
}

}  // namespace

class TestOfficeFiles : public QObject {
  Q_OBJECT

 private slots:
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
    exportTo(file, grid, TipoFileUfficio::Cartella, asTemplate);
    QCOMPARE(contentTypes(file).contains("spreadsheetml.template.main+xml"), asTemplate);
    const QByteArray csv = convert(file, "csv:Text - txt - csv (StarCalc):44,34,76", "csv");
    QCOMPARE(parseCsv(QString::fromUtf8(csv)), expectedCells(true));
  }

  // Headings bold, every cell in the text format: 12,50 stays the text 12,50
  // and 0012 keeps its zeros.
  void workbookHeadingsAreBoldAndCellsText() {
    QTemporaryDir out;
    const QString file = out.filePath("export.xlsx");
    exportTo(file, sampleGrid(), TipoFileUfficio::Cartella, false);
    const QString html = QString::fromUtf8(convert(file, "html", "html"));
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
    exportTo(file, grid, TipoFileUfficio::Documento, asTemplate);
    QCOMPARE(contentTypes(file).contains("wordprocessingml.template.main+xml"), asTemplate);
    QString text = QString::fromUtf8(convert(file, "txt:Text (encoded):UTF8", "txt"));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList expected;
    for (const QStringList& row : expectedCells(false)) expected << row;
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
    QVERIFY(grid.lettura.complete && grid.empty());
    const QString file = out.filePath("empty.xlsx");
    exportTo(file, grid, TipoFileUfficio::Cartella, false);
    QCOMPARE(parseCsv(QString::fromUtf8(convert(file, "csv:Text - txt - csv (StarCalc):44,34,76", "csv"))).size(), 1);
  }

  void unwritableTargetIsAnError_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("workbook") << int(TipoFileUfficio::Cartella);
    QTest::newRow("document") << int(TipoFileUfficio::Documento);
  }
  void unwritableTargetIsAnError() {
    QFETCH(int, kind);
    try {
      exportTo("/nonexistent/x", sampleGrid(), TipoFileUfficio(kind), false);
      QFAIL("no error");
    } catch (const OfficeFileError& failure) {
      QVERIFY2(QString::fromUtf8(failure.what()).contains("file o cartella inesistente"), failure.what());
    }
  }

  // A full disk half-way: the old export stays whole, no temporary is left,
  // and the message gives the real reason in Italian.
  void fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // The workbook library hides which of its writes failed; the check of its result says what is known.
    QTest::newRow("workbook") << int(TipoFileUfficio::Cartella) << "il file scritto è incompleto";
    QTest::newRow("document") << int(TipoFileUfficio::Documento) << "file troppo grande";
  }
  void fullDiskKeepsTheOldFile() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    ProgramFolder folder;
    const QString file = folder.path("anno");
    writeBytes(file, "old export");
    // Letters that do not compress away, so the file outgrows the limit.
    std::vector<TSchedaSpesa> cards;
    std::mt19937 letters(1);
    for (int i = 0; i < 2000; ++i) {
      std::string product;
      for (int c = 0; c < 200; ++c) product += char('a' + letters() % 26);
      cards.push_back(makeCard(product, "05/03/2024", "1", "1,00", "1,00"));
    }
    writeArchive(folder.path("2024.rsa"), cards);
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    try {
      FileSizeLimit limit(20000);
      EsportaGriglia(file.toStdString(), grid.righe(), {TipoFileUfficio(kind), false}, ExistingName::Replace);
      QFAIL("no error");
    } catch (const OfficeFileError& failure) {
      QVERIFY2(QString::fromUtf8(failure.what()).contains(reason), failure.what());
    }
    QCOMPARE(fileBytes(file), QByteArray("old export"));
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "anno"}));
  }

  // The read-back before naming takes every text a card may hold as the
  // library writes it: blanks at the ends, line breaks, tabs, text that
  // looks like the workbooks' own escapes.
  void workbookCheckTakesEveryText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("blanks at the ends") << QByteArray("  Pane  ");
    QTest::newRow("line breaks") << QByteArray("riga\r\nriga\nriga\rriga");
    QTest::newRow("tab") << QByteArray("a\tb");
    QTest::newRow("an escape's look") << QByteArray("_x0041_ _x005F_");
    QTest::newRow("markup") << QByteArray("<c r=\"A1\"><is><t>x</t></is></c> & ]]>");
  }
  void workbookCheckTakesEveryText() {
    QFETCH(QByteArray, text);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {makeCard(text.toStdString(), "05/03/2024", "1", "1,00", "1,00")});
    const QString file = folder.path("anno.xlsx");
    try {
      exportTo(file, CaricaGriglia(folder.archive()), TipoFileUfficio::Cartella, false);
    } catch (const OfficeFileError& failure) {
      QFAIL(failure.what());
    }
    QVERIFY(QFile::exists(file));
  }

  // Past 255 characters a spreadsheet column width wraps round to a narrow
  // one: a long product keeps the widest column instead.
  void longTextsKeepTheirColumnWide() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {makeCard(std::string(245, 'p'), "05/03/2024", "1", "1,00", "1,00")});
    const QString file = folder.path("anno.xlsx");
    exportTo(file, CaricaGriglia(folder.archive()), TipoFileUfficio::Cartella, false);
    const QString html = QString::fromUtf8(convert(file, "html", "html"));
    QRegularExpression column("<colgroup width=\"(\\d+)\"");
    QList<int> widths;
    for (auto match = column.globalMatch(html); match.hasNext();) widths << match.next().captured(1).toInt();
    QVERIFY2(widths.size() >= 3, qPrintable(html.left(2000)));
    QVERIFY2(widths[1] > 10 * widths[2], qPrintable(QString("product %1, date %2").arg(widths[1]).arg(widths[2])));
  }
};

QTEST_GUILESS_MAIN(TestOfficeFiles)
#include "tst_officefiles.moc"
