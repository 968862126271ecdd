// The choices of an import, remembered per bank by the headings of its
// files in a small text file of the program folder.
#include <unistd.h>

#include <QtTest>

#include "ArchiveFixtures.h"
#include "ImportChoices.h"

namespace {

// A remembered bank. intestazioni are the file's headings and colonne the role named for each:
// Entrate for income, and an empty name for a column left out. The tab in tipologia tests how the
// file stores it.
ScelteImportazione bankChoice() {
  ScelteImportazione choice;
  choice.intestazioni = {"Data contabile", "Descrizione", "Uscite", "Entrate", ""};
  choice.colonne = {"Data", "Prodotto", "Importo", "Entrate", ""};
  choice.foglio = "Movimenti";
  choice.tipologia = "Spese\tbancarie";
  choice.segno = SegnoUscite::Positive;
  choice.decimali = SeparatoreDecimale::Punto;
  return choice;
}

// Writes raw bytes, so any content can be placed under the choices file's name.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

class TestImportChoices : public QObject {
  Q_OBJECT

 private slots:
  void choicesSurviveTheirFile() {
    ProgramFolder folder;
    ScelteRicordate memory;
    memory.cartella = "/home/mario/Scaricati";
    // Ricorda keeps the choice in memory. Scrivi writes it, with cartella, into the program
    // folder, and Leggi reads them back.
    memory.Ricorda(bankChoice());
    memory.Scrivi(folder.root().toStdString());
    const ScelteRicordate read = ScelteRicordate::Leggi(folder.root().toStdString());
    QCOMPARE(QString::fromStdString(read.cartella), QString("/home/mario/Scaricati"));
    QCOMPARE(int(read.Tutte().size()), 1);
    const ScelteImportazione& choice = read.Tutte()[0];
    QCOMPARE(choice.intestazioni, bankChoice().intestazioni);
    QCOMPARE(choice.colonne, bankChoice().colonne);
    QCOMPARE(QString::fromStdString(choice.foglio), QString("Movimenti"));
    QCOMPARE(QString::fromStdString(choice.tipologia), QString("Spese bancarie"));  // a tab cannot end a value
    QCOMPARE(int(choice.segno), int(SegnoUscite::Positive));
    QVERIFY(choice.decimali == SeparatoreDecimale::Punto);
    // The write leaves exactly one file in the program folder: the choices file.
    QCOMPARE(folder.files(), QStringList({kFileScelte}));
  }

  // A statement of the same bank: its heading row found below the account
  // details, written in another case and spacing, with more empty cells.
  void theSameBankIsKnownByItsHeadings() {
    ScelteRicordate memory;
    memory.Ricorda(bankChoice());
    // The headings are found on the third row, index 2. Case, extra blanks and trailing empty
    // cells do not stop the bank from being known.
    const auto found = memory.Trova(rowsOfLines({"Conto|123", "", "DATA CONTABILE|Descrizione |uscite|Entrate||"}));
    QVERIFY(found.has_value());
    QCOMPARE(int(found->first), 2);
    QCOMPARE(found->second.colonne, bankChoice().colonne);
    // A row with three of the four named headings is not taken for that bank.
    QVERIFY(!memory.Trova(rowsOfLines({"Data contabile|Descrizione|Uscite"})).has_value());
  }

  // The newest first, one entry a bank, a bounded number of banks.
  void rememberingReplacesAndKeepsTheNewest() {
    ScelteRicordate memory;
    // kScelteRicordate + 5 banks, told apart by their second heading: more than the list keeps.
    for (std::size_t i = 0; i < kScelteRicordate + 5; ++i) {
      ScelteImportazione choice = bankChoice();
      choice.intestazioni[1] = "Descrizione " + std::to_string(i);
      memory.Ricorda(choice);
    }
    ScelteImportazione again = bankChoice();
    // descrizione  3 differs from Descrizione 3 only in case and a doubled blank. So it replaces
    // that bank's entry and goes first.
    again.intestazioni[1] = "descrizione  3";
    again.tipologia = "Casa";
    memory.Ricorda(again);
    QCOMPARE(memory.Tutte().size(), kScelteRicordate);
    QCOMPARE(QString::fromStdString(memory.Tutte()[0].tipologia), QString("Casa"));
    int threes = 0;
    for (const ScelteImportazione& choice : memory.Tutte()) threes += choice.intestazioni[1] == "Descrizione 3";
    // The old entry for bank 3 is gone, and the size stays at the bound.
    QCOMPARE(threes, 0);
  }

  // Whatever is in the folder under that name, nothing breaks: damaged
  // lines are skipped, a link or a large file gives no choices.
  void aDamagedFileGivesWhatCanBeRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("banks");
    // Six tab-separated lines, one ending in a Windows line end and one of stray bytes; two banks
    // are expected from them.
    QTest::newRow("good and damaged lines") << QByteArray(
                                                   "banca\t\t\tindovina\t\tData\tData\tCosa\tProdotto\r\n"
                                                   "banca\tx\n"
                                                   "banca\t\t\tsempre\t\tData\tData\tCosa\tProdotto\n"
                                                   "banca\t\t\tindovina\tvirgola\tData\tData\tCosa\n"
                                                   "\x01\x02\xff\n"
                                                   "banca\t\t\tuscite-negative\tpunto\tGiorno\tData\tCosa\tProdotto")
                                            << 2;
    // 2 << 20 is 2097152 bytes, twice a mebibyte.
    QTest::newRow("larger than a mebibyte") << QByteArray(2 << 20, 'x') << 0;
  }
  void aDamagedFileGivesWhatCanBeRead() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    writeFile(folder.path(kFileScelte), bytes);
    QTEST(int(ScelteRicordate::Leggi(folder.root().toStdString()).Tutte().size()), "banks");
  }

  void aLinkIsNeitherReadNorWrittenThrough() {
    ProgramFolder folder;
    const QString target = folder.path("altrui.txt");
    writeFile(target, "banca\t\t\tindovina\t\tData\tData\tCosa\tProdotto\n");
    // The choices file's name is made a symbolic link to another file that holds a readable bank.
    QCOMPARE(::symlink(target.toLocal8Bit().constData(), folder.path(kFileScelte).toLocal8Bit().constData()), 0);
    // Leggi gives no bank, though the target would give one.
    QCOMPARE(int(ScelteRicordate::Leggi(folder.root().toStdString()).Tutte().size()), 0);
    ScelteRicordate memory;
    memory.Ricorda(bankChoice());
    // Scrivi must not write into the target. Its bytes stay as they were, and the choices file's
    // name is afterwards no link.
    memory.Scrivi(folder.root().toStdString());
    QFile other(target);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("banca\t\t\tindovina\t\tData\tData\tCosa\tProdotto\n"));
    QVERIFY(!QFileInfo(folder.path(kFileScelte)).isSymLink());
  }

  void theChoicesGiveTheImportOptions() {
    const std::vector<RigaImportazione> rows = rowsOfLines({"Data contabile|Descrizione|Uscite|Entrate"});
    // 0 is the heading row's index in rows. colonne puts Importo on column 2 and income on column
    // 3, counting from 0.
    const OpzioniImportazione options = OpzioniDa(bankChoice(), rows, 0);
    QVERIFY(options.intestazioni.has_value());
    QCOMPARE(int(options.intestazioni->colonnaDi(FieldIndex("Importo"))), 2);
    QCOMPARE(int(options.intestazioni->colonnaEntrate()), 3);
    QCOMPARE(int(options.segno), int(SegnoUscite::Positive));
    // The tab stays here because the options come from the choice in memory, not from the file.
    QCOMPARE(QString::fromStdString(options.tipologia), QString("Spese\tbancarie"));
  }
};

QTEST_APPLESS_MAIN(TestImportChoices)
#include "tst_importchoices.moc"
