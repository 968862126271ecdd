#include <QFile>
#include <QtTest>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"

namespace {

std::vector<TSchedaSpesa> threeCards() {
  return {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"), makeCard("Latte", "06/03/2024", "1", "1,20", "1,20"),
          makeCard("Benzina", "07/03/2024", "30", "1,80", "54,00", "Carburante auto")};
}

QStringList productsIn(const std::string& path) {
  QStringList products;
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(path);
  TSchedaSpesa card;
  while (archive.ReadNext(card)) products << QString::fromStdString(card.Prodotto);
  archive.Close();
  return products;
}

void makeReadOnly(const QString& path) {
  QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

}  // namespace

class TestArchiveFile : public QObject {
  Q_OBJECT

 private slots:
  void namesArchiveAfterTheYear() {
    QCOMPARE(NomeArchivio("/opt/contalia/", " 2024 "), std::string("/opt/contalia/2024.rsa"));
    QCOMPARE(NomeArchivio("/opt/contalia", "2024"), std::string("/opt/contalia/2024.rsa"));
  }

  void createsMissingArchiveEmpty() {
    ProgramFolder folder;
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive());
    QCOMPARE(archive.Count(), std::size_t(0));
    TSchedaSpesa card;
    QVERIFY(!archive.ReadNext(card));
    archive.Close();
    QVERIFY(folder.exists("2024.rsa"));
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 0);
  }

  void openingExistingOnlyNeverCreates() {
    ProgramFolder folder;
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriEsistente(folder.archive()), ArchiveError);
    QVERIFY(!folder.exists("2024.rsa"));
  }

  void ignoresTrailingIncompleteRecord() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {threeCards()[0], threeCards()[1]}, QByteArray(100, 'z'));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive());
    QCOMPARE(archive.Count(), std::size_t(2));
    archive.Close();
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte"}));
  }

  void readsCardsByPosition() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive());
    QCOMPARE(archive.ReadCard(3).Prodotto, std::string("Benzina"));
    QCOMPARE(archive.Position(), std::size_t(3));
    QCOMPARE(archive.ReadCard(1).Prodotto, std::string("Pane"));
    QCOMPARE(archive.Position(), std::size_t(1));
    QVERIFY_EXCEPTION_THROWN(archive.ReadCard(4), ArchiveError);
    QVERIFY_EXCEPTION_THROWN(archive.ReadCard(0), ArchiveError);
  }

  void sequentialReadGoesBeyondOneChunk() {
    ProgramFolder folder;
    std::vector<TSchedaSpesa> cards;
    for (int i = 1; i <= 600; ++i)
      cards.push_back(makeCard("p" + std::to_string(i), "01/01/2024", "1", "1,00", "1,00"));
    writeArchive(folder.path("2024.rsa"), cards);
    const QStringList products = productsIn(folder.archive());
    QCOMPARE(products.size(), 600);
    QCOMPARE(products.first(), QString("p1"));
    QCOMPARE(products.at(256), QString("p257"));
    QCOMPARE(products.last(), QString("p600"));
  }

  void overwritesOnlyTheNamedCard() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive());
    archive.Overwrite(2, makeCard("Yogurt", "06/03/2024", "4", "0,50", "2,00"));
    QCOMPARE(archive.Position(), std::size_t(2));
    archive.Close();
    const QByteArray after = fileBytes(folder.path("2024.rsa"));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(1185), before.left(1185));
    QCOMPARE(after.mid(2370), before.mid(2370));
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Yogurt", "Benzina"}));
  }

  void appendsAfterTheLastCard() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive());
    QCOMPARE(archive.Append(makeCard("Uova", "08/03/2024", "6", "0,30", "1,80")), std::size_t(4));
    QCOMPARE(archive.Count(), std::size_t(4));
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 4 * 1185);
  }

  void readOnlyArchiveIsAnErrorAndStaysAsItWas() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    makeReadOnly(folder.path("2024.rsa"));
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriArchivio(folder.archive()), ArchiveError);
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), folder.temp(), "1"), ArchiveError);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    QVERIFY(!folder.exists("Conto.tmp"));
  }

  void folderInPlaceOfArchiveIsAnError() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriArchivio(folder.archive()), ArchiveError);
  }

  void deletesOneCard_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("removed");
    QTest::newRow("middle of three") << 3 << "2" << QStringList({"Pane", "Benzina"}) << true;
    QTest::newRow("first of three") << 3 << "1" << QStringList({"Latte", "Benzina"}) << true;
    QTest::newRow("last of three") << 3 << "3" << QStringList({"Pane", "Latte"}) << true;
    QTest::newRow("blanks around the position") << 3 << " 2 " << QStringList({"Pane", "Benzina"}) << true;
    QTest::newRow("the only card") << 1 << "1" << QStringList() << true;
    QTest::newRow("position compared as text") << 3 << "02" << QStringList({"Pane", "Latte", "Benzina"}) << false;
    QTest::newRow("position past the end") << 3 << "4" << QStringList({"Pane", "Latte", "Benzina"}) << false;
  }
  void deletesOneCard() {
    QFETCH(int, cards);
    QFETCH(QString, position);
    QFETCH(QStringList, left);
    QFETCH(bool, removed);
    ProgramFolder folder;
    auto all = threeCards();
    all.resize(static_cast<std::size_t>(cards));
    writeArchive(folder.path("2024.rsa"), all);
    QCOMPARE(EliminaScheda(folder.archive(), folder.temp(), position.toStdString()), removed);
    QCOMPARE(productsIn(folder.archive()), left);
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), left.size() * 1185);
    QVERIFY(!folder.exists("Conto.tmp"));
  }

  void deleteDropsTheIncompleteTailAndKeepsBytes() {
    ProgramFolder folder;
    const auto cards = threeCards();
    writeArchive(folder.path("2024.rsa"), {cards[0], cards[1]}, QByteArray(100, 'z'));
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    QVERIFY(EliminaScheda(folder.archive(), folder.temp(), "1"));
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before.mid(1185, 1185));
  }

  void deleteReplacesAStaleTemporaryFile() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    writeArchive(folder.path("Conto.tmp"), threeCards(), "leftover");
    QVERIFY(EliminaScheda(folder.archive(), folder.temp(), "3"));
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte"}));
    QVERIFY(!folder.exists("Conto.tmp"));
  }

  void deleteOfMissingArchiveCreatesNothing() {
    ProgramFolder folder;
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), folder.temp(), "1"), ArchiveError);
    QVERIFY(!folder.exists("2024.rsa"));
    QVERIFY(!folder.exists("Conto.tmp"));
  }

  void deleteThatCannotWriteTheCopyLeavesTheArchive() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    const std::string unreachable = folder.path("missing/Conto.tmp").toStdString();
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), unreachable, "1"), ArchiveError);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
  }
};

QTEST_APPLESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
