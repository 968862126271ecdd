// The export grid and the files made from it, against cells spelled out.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExportGrid.h"
#include "OfficeFiles.h"
#include "OfficeReadBack.h"

namespace {

// Every field a text of its own, so a column out of place shows.
TSchedaSpesa fullCard() {
  TSchedaSpesa card = makeCard("  Pane integrale ", "05/03/2024", "2", "1,50", "3,00");
  card.Luogo = "Scontrino 12";
  card.UM = "kg";
  card.Pagatore = "Mario";
  card.Beneficiario = "Anna";
  card.Pagamento = "Contanti";
  return card;
}

const QStringList kFirstRow = {"1",  "Pane integrale", "05/03/2024", "10:30", "Scontrino 12", "2", "1,50", "3,00",
                               "kg", "Alimentari",     "Mario",      "Anna",  "Contanti"};
const QStringList kSecondRow = {"2",  QString::fromUtf8("Caffè"), "06/03/2024", "10:30", "", "1", "0,90", "0,90", "",
                                "Bar"};

QList<QStringList> asCells(const std::vector<std::vector<std::string>>& texts) {
  QList<QStringList> rows;
  for (const auto& row : texts) {
    QStringList cells;
    for (const std::string& cell : row) cells << QString::fromStdString(cell);
    rows << cells;
  }
  return rows;
}

GrigliaEsportazione twoCards(const ProgramFolder& folder) {
  writeArchive(folder.path("2024.rsa"), {fullCard(), makeCard("Caff\xe8", "06/03/2024", "1", "0,90", "0,90", "Bar")});
  return CaricaGriglia(folder.archive());
}

QStringList padded(QStringList row) {
  while (row.size() < 13) row << "";
  return row;
}

}  // namespace

class TestExportGrid : public QObject {
  Q_OBJECT

 private slots:
  void gridHoldsTheCardsField_data() {
    QTest::addColumn<bool>("trimmed");
    QTest::newRow("for the workbook: headings without their blank") << true;
    QTest::newRow("for the document: headings as the grid shows them") << false;
  }
  void gridHoldsTheCardsField() {
    QFETCH(bool, trimmed);
    ProgramFolder folder;
    const GrigliaEsportazione grid = twoCards(folder);
    QVERIFY(grid.lettura.complete);
    QCOMPARE(asCells(TestiGriglia(grid, trimmed)),
             QList<QStringList>({exportHeadings(!trimmed), kFirstRow, padded(kSecondRow)}));
  }

  void exportedFilesHoldTheGrid_data() {
    QTest::addColumn<bool>("workbook");
    QTest::newRow("workbook") << true;
    QTest::newRow("document") << false;
  }
  void exportedFilesHoldTheGrid() {
    QFETCH(bool, workbook);
    ProgramFolder folder;
    const QString file = folder.path(workbook ? "anno.xlsx" : "anno.docx");
    EsportaGriglia(file.toStdString(), twoCards(folder),
                   {workbook ? TipoFileUfficio::Cartella : TipoFileUfficio::Documento, false}, ExistingName::Refuse);
    // A workbook leaves empty cells out; its rows end at their last text.
    const QList<QStringList> expected = {exportHeadings(!workbook), kFirstRow,
                                         workbook ? kSecondRow : padded(kSecondRow)};
    QCOMPARE(workbook ? workbookCells(file) : documentCells(file), expected);
  }

  void unreadableArchiveIsNoGrid() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    QVERIFY(!grid.lettura.opened && !grid.lettura.complete);
    QVERIFY(grid.cards.empty());
  }
};

QTEST_APPLESS_MAIN(TestExportGrid)
#include "tst_exportgrid.moc"
