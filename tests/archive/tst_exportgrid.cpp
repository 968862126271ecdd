// The export grid and the files made from it, against cells spelled out.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ExportGrid.h"
#include "OfficeFiles.h"
#include "OfficeReadBack.h"
#include "Texts.h"

namespace {

// Every field a text of its own, so a column out of place shows.
TSchedaSpesa fullCard() {
  // The product is stored with blanks around it and is expected back trimmed, as "Pane integrale".
  TSchedaSpesa card = makeCard("  Pane integrale ", "05/03/2024", "2", "1,50", "3,00");
  card.Luogo = "Scontrino 12";
  card.UM = "kg";
  card.Pagatore = "Mario";
  card.Beneficiario = "Anna";
  card.Pagamento = "Contanti";
  return card;
}

// Thirteen cells: the position, then the twelve fields in the order the grid holds them.
const QStringList kFirstRow = {"1",  "Pane integrale", "05/03/2024", "10:30", "Scontrino 12", "2", "1,50", "3,00",
                               "kg", "Alimentari",     "Mario",      "Anna",  "Contanti"};
// The row ends after its category because every field after it is empty. padded widens it to
// thirteen for the grid, while a workbook row ends at its last text.
const QStringList kSecondRow = {"2",  QString::fromUtf8("Caffè"), "06/03/2024", "10:30", "", "1", "0,90", "0,90", "",
                                "Bar"};

using Records = QList<QByteArray>;

// The exact bytes EncodeRecord gives for one card, so a test can alter them before writing.
QByteArray recordOf(const TSchedaSpesa& card) {
  const RecordBytes record = EncodeRecord(card);
  return QByteArray(record.data(), static_cast<int>(record.size()));
}

// Records are joined with nothing between them, so each card begins right where the previous one
// ends.
void writeRecords(const QString& path, const Records& records) {
  QByteArray bytes;
  for (const QByteArray& record : records) bytes += record;
  writeBytes(path, bytes);
}

// fromLatin1 turns each byte into the character with the same code, so the grid's raw bytes
// compare directly with the expected QStrings.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

// The grid's rows as the window shows them: the position, then the twelve fields.
QList<QStringList> cellsOf(const GrigliaEsportazione& grid) {
  QList<QStringList> rows;
  for (std::size_t row = 0; row < grid.size(); ++row) {
    // Positions start at 1, and kFieldCount cells follow each one.
    QStringList cells = {QString::number(row + 1)};
    for (std::size_t field = 0; field < kFieldCount; ++field) cells << latin1(grid.campo(row, field));
    rows << cells;
  }
  return rows;
}

// Writes both cards to 2024.rsa in the folder, then loads the grid from folder.archive().
GrigliaEsportazione twoCards(const ProgramFolder& folder) {
  writeArchive(folder.path("2024.rsa"), {fullCard(), makeCard("Caff\xe8", "06/03/2024", "1", "0,90", "0,90", "Bar")});
  return CaricaGriglia(folder.archive());
}

// Thirteen is the width of a grid row: the position plus the twelve fields.
QStringList padded(QStringList row) {
  while (row.size() < 13) row << "";
  return row;
}

QList<QStringList> cellsOfFile(const QString& file, bool workbook) {
  return workbook ? workbookCells(file) : documentCells(file);
}

FormatoEsportazione formatOf(bool workbook) {
  return {workbook ? TipoFileUfficio::Cartella : TipoFileUfficio::Documento, false};
}

// The archive's rows, with something done to the archive before the given walk (from 1).
RigheEsportazione changedBefore(int walk, const std::string& archive, std::function<void()> change) {
  // The counter lives behind a shared_ptr because the lambda captures by value and may be copied.
  // Every copy then counts the same walks, so change runs once, just before the chosen walk. Each
  // walk reads the archive anew through RigheArchivio.
  auto walks = std::make_shared<int>(0);
  return [=](const std::function<void(const CampiScheda&)>& take) {
    if (++*walks == walk) change();
    return RigheArchivio(archive)(take);
  };
}

// Two cards given, then a reading that stops at the third.
LetturaSchede stopsAtTheThird(const std::function<void(const CampiScheda&)>& take) {
  // The two cards are handed over first. The returned reading then marks the walk as stopped at
  // card 3, which the export must turn into an error naming that card.
  take(CampiScheda{"Pane"});
  take(CampiScheda{"Latte"});
  return {true, false, 3, {}};
}

}  // namespace

class TestExportGrid : public QObject {
  Q_OBJECT

 private slots:
  void gridHoldsTheCardsFields() {
    ProgramFolder folder;
    const GrigliaEsportazione grid = twoCards(folder);
    QVERIFY(grid.lettura.complete);
    // The grid's own headings must match the ones exportHeadings(true) gives.
    QCOMPARE(cellsOf(grid), QList<QStringList>({kFirstRow, padded(kSecondRow)}));
    QStringList headings;
    for (const std::string_view heading : IntestazioniGriglia()) headings << latin1(heading);
    QCOMPARE(headings, exportHeadings(true));
  }

  // Each field read from where the record holds it, however long, short or
  // damaged the fields before it, and each card from where the one before ended.
  void gridCellsOfStoredRecords_data() {
    QTest::addColumn<Records>("records");
    QTest::addColumn<QList<QStringList>>("cells");

    // Each text field is filled to its capacity: 250 characters, or 50 for Luogo. This shows that
    // no field spills into the next.
    TSchedaSpesa longest = makeCard(std::string(250, 'p'), "05/03/2024", "1234567890,1234", "2,50", "3,75");
    longest.Luogo = std::string(50, 'l');
    longest.Pagatore = std::string(250, 'a');
    longest.Beneficiario = std::string(250, 'b');
    longest.Pagamento = std::string(250, 'c');
    const QStringList longestCells = {"1",
                                      QString(250, 'p'),
                                      "05/03/2024",
                                      "10:30",
                                      QString(50, 'l'),
                                      "1234567890,1234",
                                      "2,50",
                                      "3,75",
                                      "",
                                      "Alimentari",
                                      QString(250, 'a'),
                                      QString(250, 'b'),
                                      QString(250, 'c')};
    QTest::newRow("fields filled to their capacity") << Records{recordOf(longest)} << QList<QStringList>{longestCells};

    // An all-zero record reads as a card whose every field is empty.
    QTest::newRow("every field empty") << Records{QByteArray(int(kRecordSize), '\0')}
                                       << QList<QStringList>{padded({"1"})};
    TSchedaSpesa blanks;
    blanks.Prodotto = "   ";
    blanks.Pagamento = " \t ";
    QByteArray blankRecord = recordOf(blanks);
    blankRecord[0] = 3;  // the stored blanks, which writing would have trimmed
    // Byte 0 holds the product's length and bytes 1 to 3 its characters. A field of blanks alone
    // still reads as empty.
    blankRecord.replace(1, 3, "   ");
    QTest::newRow("fields of blanks alone") << Records{blankRecord} << QList<QStringList>{padded({"1"})};

    // A length byte above the field's capacity: the field is read to its
    // capacity and never into the next field.
    QByteArray damaged = recordOf(makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"));
    damaged[251] = char(200);  // Data, 10 characters
    damaged[934] = char(255);  // Pagamento, the last, 250 characters to the record's end
    // The final 'Z' sits in the record's last byte, so the read must reach exactly the end of the
    // record and stop there. Data, with a length byte of 200, still reads as its 10 characters.
    damaged.replace(935, 250, QByteArray(249, 'z') + 'Z');
    QTest::newRow("damaged length bytes")
        << Records{damaged}
        << QList<QStringList>{{"1", "Pane", "05/03/2024", "10:30", "", "2", "1,50", "3,00", "", "Alimentari", "", "",
                               QString(249, 'z') + 'Z'}};

    // The damaged third card does not shift the fourth, and positions keep counting across all
    // four.
    QTest::newRow("cards one after another")
        << Records{recordOf(longest), QByteArray(int(kRecordSize), '\0'), damaged, recordOf(fullCard())}
        << QList<QStringList>{longestCells,
                              padded({"2"}),
                              {"3", "Pane", "05/03/2024", "10:30", "", "2", "1,50", "3,00", "", "Alimentari", "", "",
                               QString(249, 'z') + 'Z'},
                              QStringList({"4"}) + kFirstRow.mid(1)};
  }
  void gridCellsOfStoredRecords() {
    QFETCH(Records, records);
    QFETCH(QList<QStringList>, cells);
    ProgramFolder folder;
    writeRecords(folder.path("2024.rsa"), records);
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    // A complete reading means every record in the file was taken.
    QVERIFY(grid.lettura.complete);
    QCOMPARE(cellsOf(grid), cells);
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
    const GrigliaEsportazione grid = twoCards(folder);
    // The file does not exist yet, so Refuse lets the export create it.
    EsportaGriglia(file.toStdString(), grid.righe(), formatOf(workbook), ExistingName::Refuse);
    // A workbook leaves empty cells out; its rows end at their last text.
    const QList<QStringList> expected = {exportHeadings(!workbook), kFirstRow,
                                         workbook ? kSecondRow : padded(kSecondRow)};
    QCOMPARE(cellsOfFile(file, workbook), expected);
  }

  // Thousands of rows stream through the writers' buffers into the file and
  // come back whole, from the grid in memory and from the archive read at
  // each walk alike.
  void largeExportReadsBackWhole_data() {
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<bool>("fromArchive");
    QTest::newRow("workbook from the grid") << true << false;
    QTest::newRow("workbook from the archive") << true << true;
    QTest::newRow("document from the grid") << false << false;
    QTest::newRow("document from the archive") << false << true;
  }
  void largeExportReadsBackWhole() {
    QFETCH(bool, workbook);
    QFETCH(bool, fromArchive);
    constexpr int kCards = 3000;
    ProgramFolder folder;
    std::vector<TSchedaSpesa> cards;
    QList<QStringList> expected = {exportHeadings(!workbook)};
    for (int k = 1; k <= kCards; ++k) {
      const std::string n = std::to_string(k);
      TSchedaSpesa card = makeCard("Prodotto " + n, "05/03/2024", n, "1,00", n + ",00");
      // The characters <, >, & and " must come back unchanged through the files' XML.
      card.Luogo = "Scontrino <" + n + "> & \"altro\"";
      card.UM = "pz";
      card.Pagatore = "Pagatore " + n;
      card.Beneficiario = "Beneficiario " + n;
      card.Pagamento = "Contanti " + n;
      cards.push_back(card);
      const QString q = QString::number(k);
      expected << QStringList{q,
                              "Prodotto " + q,
                              "05/03/2024",
                              "10:30",
                              "Scontrino <" + q + "> & \"altro\"",
                              q,
                              "1,00",
                              q + ",00",
                              "pz",
                              "Alimentari",
                              "Pagatore " + q,
                              "Beneficiario " + q,
                              "Contanti " + q};
    }
    writeArchive(folder.path("2024.rsa"), cards);
    const QString file = folder.path(workbook ? "anno.xlsx" : "anno.docx");
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    // grid.righe() walks the rows already in memory, while RigheArchivio reads the archive again
    // on each walk.
    EsportaGriglia(file.toStdString(), fromArchive ? RigheArchivio(folder.archive()) : grid.righe(), formatOf(workbook),
                   ExistingName::Refuse);
    const QList<QStringList> cells = cellsOfFile(file, workbook);
    // The count is compared first, so lost or extra rows show plainly before the long comparison.
    QCOMPARE(cells.size(), kCards + 1);
    QCOMPARE(cells, expected);
  }

  // The archive read anew at each walk: a reading that stops, or a second
  // walk that finds another number of cards (another station wrote in
  // between), fails the export, and the old file stays as it was.
  void rowsThatDoNotHoldFailTheExport_data() {
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<int>("walk");  // the walk before which the archive changes
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    const QString changed = QString::fromUtf8("un'altra postazione ha modificato l'archivio durante l'esportazione");
    const QString access = QString::fromUtf8(testi::kAccessoArchivio);
    // Only the start of the message is fixed, so the check uses contains rather than equality.
    const QString stopped = QString::fromUtf8("la griglia è incompleta perché la scheda n. 3 dell'archivio");
    QTest::newRow("workbook, a card added between the walks") << true << 2 << "add" << changed;
    QTest::newRow("workbook, a card deleted between the walks") << true << 2 << "delete" << changed;
    QTest::newRow("workbook, the archive unreadable at the second walk") << true << 2 << "unreadable" << access;
    QTest::newRow("workbook, the archive unreadable") << true << 1 << "unreadable" << access;
    QTest::newRow("document, the archive unreadable") << false << 1 << "unreadable" << access;
    QTest::newRow("workbook, a reading that stops at card 3") << true << 1 << "stop" << stopped;
    QTest::newRow("document, a reading that stops at card 3") << false << 1 << "stop" << stopped;
  }
  void rowsThatDoNotHoldFailTheExport() {
    QFETCH(bool, workbook);
    QFETCH(int, walk);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    ProgramFolder folder;
    const QString archive = folder.path("2024.rsa");
    const std::vector<TSchedaSpesa> cards = {fullCard(), makeCard("Latte", "06/03/2024", "1", "0,90", "0,90"),
                                             makeCard("Uova", "07/03/2024", "6", "0,30", "1,80")};
    writeArchive(archive, cards);
    const QString file = folder.path(workbook ? "anno.xlsx" : "anno.docx");
    // A file already in place, exported with Replace, must survive a failed export byte for byte.
    writeBytes(file, "old export");
    const RigheEsportazione rows =
        change == "stop" ? RigheEsportazione(stopsAtTheThird) : changedBefore(walk, folder.archive(), [&] {
          // Adding or deleting a card changes the count between walks, and the export must notice
          // the difference.
          if (change == "add") writeArchive(archive, {cards[0], cards[1], cards[2], cards[0]});
          if (change == "delete") writeArchive(archive, {cards[0], cards[2]});
          // Replacing the archive with a folder of the same name makes it impossible to open as a
          // file.
          if (change == "unreadable") QVERIFY(QFile::remove(archive) && QDir().mkdir(archive));
        });
    try {
      EsportaGriglia(file.toStdString(), rows, formatOf(workbook), ExistingName::Replace);
      QFAIL("no error");
    } catch (const OfficeFileError& failure) {
      // QVERIFY2 prints the actual message if the reason is not found in it.
      QVERIFY2(QString::fromUtf8(failure.what()).contains(reason), failure.what());
    }
    QCOMPARE(fileBytes(file), QByteArray("old export"));
    // Only the archive and the old file remain, so no partial or temporary file is left beside
    // them.
    QCOMPARE(folder.files(), QStringList({"2024.rsa", QFileInfo(file).fileName()}));
  }

  // A folder where the archive should be gives a reading that neither opened nor completed, and no
  // rows.
  void unreadableArchiveIsNoGrid() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    const GrigliaEsportazione grid = CaricaGriglia(folder.archive());
    QVERIFY(!grid.lettura.opened && !grid.lettura.complete);
    QVERIFY(grid.empty());
  }

  // A grid filled again in the room of a larger year, an unreadable one and
  // an emptied one holds that year's cards alone, and says how it was read.
  void gridFilledAgainHoldsOnlyTheNewYear() {
    ProgramFolder folder;
    // Fifty cards load first, so any rows left over from them would show in the later checks.
    writeArchive(folder.path("2023.rsa"), std::vector<TSchedaSpesa>(50, fullCard()));
    QVERIFY(QDir().mkdir(folder.path("2022.rsa")));
    GrigliaEsportazione grid;
    grid.carica(folder.path("2023.rsa").toStdString());
    QCOMPARE(grid.size(), std::size_t(50));
    // Loading an unreadable archive empties the grid and records that nothing was opened.
    grid.carica(folder.path("2022.rsa").toStdString());
    QVERIFY(!grid.lettura.opened && grid.empty());
    twoCards(folder);
    grid.carica(folder.archive());
    QVERIFY(grid.lettura.complete);
    QCOMPARE(cellsOf(grid), QList<QStringList>({kFirstRow, padded(kSecondRow)}));
    // svuota empties the grid but leaves the reading marked complete.
    grid.svuota();
    QVERIFY(grid.empty() && grid.lettura.complete);
  }
};

QTEST_APPLESS_MAIN(TestExportGrid)
#include "tst_exportgrid.moc"
