// The journal of a year: every change written ahead of it, and any recent
// change taken back, only while the cards it left are still there.
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "Journal.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList kindsOf(const std::string& archive) {
  QStringList kinds;
  for (const VoceGiornale& entry : LeggiModifiche(archive).voci)
    kinds << QString::number(entry.numero) + " " +
                 QString::fromLatin1(DescriviModifica(entry).c_str()).section(':', 0, 0);
  return kinds;
}

struct Year {
  ProgramFolder folder;
  std::string archive = folder.archive();
  QString journal = folder.path("2024.rsa.giornale");
  Year() { writeArchive(folder.path("2024.rsa"), threeCards()); }
};

}  // namespace

class TestJournal : public QObject {
  Q_OBJECT

 private slots:
  // An archive without a journal works as before; the first change makes
  // one, with the archive's permission bits, and each change is an entry.
  void everyChangeIsAnEntry() {
    Year year;
    QVERIFY(!year.folder.exists("2024.rsa.giornale"));
    QCOMPARE(productsIn(year.archive).size(), 3);
    QVERIFY(LeggiModifiche(year.archive).voci.empty());
    QCOMPARE(::chmod(year.folder.path("2024.rsa").toLocal8Bit().constData(), 0640), 0);
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(year.archive, Accesso::Scrittura);
      archive.Append(makeCard("Uova", "08/03/2024", "1", "2,00", "2,00"));
      archive.Overwrite(1, makeCard("Pane nero", "05/03/2024", "1", "1,80", "1,80"));
      archive.AppendAll(
          {makeCard("A", "09/03/2024", "1", "1,00", "1,00"), makeCard("B", "09/03/2024", "1", "1,00", "1,00")});
      archive.Close();
    }
    EliminaScheda(year.archive, 2);
    struct stat info {};
    QCOMPARE(::stat(year.journal.toLocal8Bit().constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0640);
    QCOMPARE(kindsOf(year.archive),
             QStringList({"1 nuova scheda 4", "2 scheda 1 modificata", "3 importazione di 2 schede, schede da 5 a 6",
                          "4 scheda 2 eliminata"}));
    const VoceGiornale last = LeggiModifiche(year.archive).voci.back();
    QCOMPARE(QString::fromStdString(last.postazione), QString::fromStdString(Postazione()));
    QVERIFY(std::abs(last.quando - std::int64_t(std::time(nullptr))) < 60);
  }

  // Taking back each kind of change gives the archive back byte for byte,
  // and is a change of its own, which can be taken back in turn.
  void eachChangeIsTakenBackExactly_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("a new card") << 0;
    QTest::newRow("a changed card") << 1;
    QTest::newRow("a deleted card, from the middle") << 2;
    QTest::newRow("an import") << 3;
  }
  void eachChangeIsTakenBackExactly() {
    QFETCH(int, kind);
    Year year;
    const QByteArray before = bytesOf(year.folder.path("2024.rsa"));
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(year.archive, Accesso::Scrittura);
      if (kind == 0) archive.Append(makeCard("Uova", "08/03/2024", "1", "2,00", "2,00"));
      if (kind == 1) archive.Overwrite(2, makeCard("Latte intero", "06/03/2024", "1", "1,30", "1,30"));
      if (kind == 3)
        archive.AppendAll(std::vector<TSchedaSpesa>(5, makeCard("Banca", "09/03/2024", "1", "1,00", "1,00")));
      archive.Close();
    }
    if (kind == 2) EliminaScheda(year.archive, 2);
    const QByteArray changed = bytesOf(year.folder.path("2024.rsa"));
    QVERIFY(changed != before);
    const VoceGiornale undo = AnnullaModifica(year.archive, 0);
    QCOMPARE(undo.annullata, std::uint64_t(1));
    QCOMPARE(undo.numero, std::uint64_t(2));
    QCOMPARE(bytesOf(year.folder.path("2024.rsa")), before);
    AnnullaModifica(year.archive, 0);  // the undo taken back
    QCOMPARE(bytesOf(year.folder.path("2024.rsa")), changed);
    QCOMPARE(LeggiModifiche(year.archive).voci.size(), std::size_t(3));
  }

  // A change is taken back only while the cards it left are there: nothing
  // is written otherwise, and the message names the card and the station.
  void aCardChangedSinceIsNeverOverwritten() {
    Year year;
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(year.archive, Accesso::Scrittura);
      archive.AppendAll(std::vector<TSchedaSpesa>(3, makeCard("Banca", "09/03/2024", "1", "1,00", "1,00")));
      archive.Overwrite(5, makeCard("Banca rivista", "09/03/2024", "1", "2,00", "2,00"));
      archive.Close();
    }
    const QByteArray archiveBefore = bytesOf(year.folder.path("2024.rsa"));
    const QByteArray journalBefore = bytesOf(year.journal);
    try {
      AnnullaModifica(year.archive, 1);
      QFAIL("an import with a card changed since was withdrawn");
    } catch (const ModificaNonAnnullabile& refused) {
      const QString why = QString::fromStdString(refused.what());
      QVERIFY2(why.contains("la scheda 5 è stata cambiata dopo dalla postazione " +
                            QString::fromStdString(Postazione()) + " (modifica 2)"),
               refused.what());
      QVERIFY(why.endsWith("l'archivio non è stato modificato"));
    }
    QCOMPARE(bytesOf(year.folder.path("2024.rsa")), archiveBefore);
    QCOMPARE(bytesOf(year.journal), journalBefore);
    QVERIFY_EXCEPTION_THROWN(AnnullaModifica(year.archive, 9), ModificaNonAnnullabile);
  }

  // A deleted card goes back to its place, or to the end of a year now shorter.
  void aDeletedCardGoesBackToItsPlaceOrTheEnd() {
    Year year;
    EliminaScheda(year.archive, 3);
    EliminaScheda(year.archive, 2);
    AnnullaModifica(year.archive, 1);
    QCOMPARE(productsIn(year.archive), QStringList({"Pane", "Benzina"}));
    AnnullaModifica(year.archive, 2);
    QCOMPARE(productsIn(year.archive), QStringList({"Pane", "Latte", "Benzina"}));
  }

  // Damaged stretches are skipped and counted; a torn tail is cut at the next opening.
  void aDamagedJournalNeverBlocks() {
    Year year;
    for (int i = 0; i < 3; ++i) EliminaScheda(year.archive, 1);
    QByteArray journal = bytesOf(year.journal);
    const int second = journal.indexOf("CTLVOCE1", 8);
    journal[second + 40] = char(journal[second + 40] ^ 0x55);
    journal += QByteArray("CTLVOCE1 torn");
    writeBytes(year.journal, journal);
    const LetturaGiornale read = LeggiModifiche(year.archive);
    QCOMPARE(read.voci.size(), std::size_t(2));
    QCOMPARE(read.illeggibili, std::size_t(1));
    QVERIFY(bytesOf(year.journal).endsWith("CTLFINE1"));
    {
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(year.archive, Accesso::Scrittura);
      archive.Append(makeCard("Uova", "08/03/2024", "1", "2,00", "2,00"));
      archive.Close();
    }
    const LetturaGiornale after = LeggiModifiche(year.archive);
    QCOMPARE(after.voci.back().numero, std::uint64_t(4));
    QCOMPARE(after.illeggibili, std::size_t(1));
    QVERIFY(bytesOf(year.journal).endsWith("CTLFINE1"));
  }

  // At its bound the journal keeps its newest entries; numbers go on.
  void theJournalIsBounded() {
    Year year;
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(year.archive, Accesso::Scrittura);
    for (std::size_t i = 0; i < kVociTenute + 20; ++i)
      archive.Overwrite(1, makeCard("Pane " + std::to_string(i), "05/03/2024", "1", "1,00", "1,00"));
    archive.Close();
    const LetturaGiornale read = LeggiModifiche(year.archive);
    QVERIFY(read.voci.size() <= kVociTenute);
    QVERIFY(read.voci.size() >= kVociTenute * 4 / 5);
    QCOMPARE(read.voci.back().numero, std::uint64_t(kVociTenute + 20));
    QCOMPARE(read.illeggibili, std::size_t(0));
    AnnullaModifica(year.archive, 0);
    QCOMPARE(productsIn(year.archive).first(), QString("Pane %1").arg(kVociTenute + 18));
  }

  // A journal that cannot be written refuses the change: a folder, a link
  // to another file or a full disk at its name; both files as they were.
  void noChangeWithoutItsEntry_data() {
    QTest::addColumn<int>("obstacle");
    QTest::newRow("a folder at the journal's name") << 0;
    QTest::newRow("a link to another file") << 1;
    QTest::newRow("a full disk") << 2;
  }
  void noChangeWithoutItsEntry() {
    QFETCH(int, obstacle);
    Year year;
    const QString other = year.folder.path("altro.txt");
    writeBytes(other, "di qualcun altro");
    if (obstacle == 0) QVERIFY(QDir(year.folder.root()).mkdir("2024.rsa.giornale"));
    if (obstacle == 1) QCOMPARE(::symlink(other.toLocal8Bit().constData(), year.journal.toLocal8Bit().constData()), 0);
    const QByteArray before = bytesOf(year.folder.path("2024.rsa"));
    {
      FileSizeLimit full(obstacle == 2 ? 100 : 1LL << 40);
      QVERIFY_EXCEPTION_THROWN(EliminaScheda(year.archive, 2), FileError);
    }
    QCOMPARE(bytesOf(year.folder.path("2024.rsa")), before);
    QCOMPARE(bytesOf(other), QByteArray("di qualcun altro"));
    if (obstacle == 2) QVERIFY(!year.folder.exists("2024.rsa.giornale"));
    QCOMPARE(productsIn(year.archive).size(), 3);
  }

  // A folder the user may not write in takes no journal, so no change;
  // the superuser writes anywhere, so this runs only for other users.
  void aReadOnlyFolderRefusesTheChange() {
    if (::geteuid() == 0) QSKIP("the superuser writes in a read-only folder");
    Year year;
    const QByteArray before = bytesOf(year.folder.path("2024.rsa"));
    QCOMPARE(::chmod(year.folder.root().toLocal8Bit().constData(), 0555), 0);
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(year.archive, 2), FileError);
    QCOMPARE(::chmod(year.folder.root().toLocal8Bit().constData(), 0755), 0);
    QCOMPARE(bytesOf(year.folder.path("2024.rsa")), before);
    QVERIFY(!year.folder.exists("2024.rsa.giornale"));
  }
};

QTEST_APPLESS_MAIN(TestJournal)
#include "tst_journal.moc"
