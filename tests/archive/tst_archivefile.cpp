/*
 * Checks the year archive of expense cards in a fresh program folder per test: naming, opening,
 * reading by 1-based position, overwriting and appending in place, deleting, reading card numbers
 * and finding the card of a list row. Failure cases run under a file size limit and then assert
 * that the file's bytes match those taken before and that no journal, marker or temporary is left
 * in the folder listing. Sizes are checked as 1185 bytes per card, so an offset such as 2370 marks
 * the start of card 3.
 */
#include <sys/stat.h>

#include <QFile>
#include <QtTest>
#include <algorithm>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "CardOfRow.h"
#include "InPlaceChange.h"
#include "ListRows.h"
#include "SaveCard.h"

namespace {

// Fresh copies on every call; the tests rely on the products coming back as Pane, Latte, Benzina,
// in that order.
std::vector<TSchedaSpesa> threeTypedCards() {
  return {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"), makeCard("Latte", "06/03/2024", "1", "1,20", "1,20"),
          makeCard("Benzina", "07/03/2024", "30", "1,80", "54,00", "Carburante auto")};
}

void makeReadOnly(const QString& path) {
  QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

}  // namespace

class TestArchiveFile : public QObject {
  Q_OBJECT

 private slots:
  void namesArchiveAfterTheYear() {
    // Blanks around the year are dropped, and a slash is added only when the folder lacks one.
    QCOMPARE(NomeArchivio("/opt/contalia/", " 2024 "), std::string("/opt/contalia/2024.rsa"));
    QCOMPARE(NomeArchivio("/opt/contalia", "2024"), std::string("/opt/contalia/2024.rsa"));
  }

  void createsMissingArchiveEmpty() {
    ProgramFolder folder;
    // Opening a missing year for writing creates it as an empty file of zero bytes, with no card
    // to read.
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    QCOMPARE(archive.Count(), std::size_t(0));
    QVERIFY(!archive.ReadNextRecord());
    archive.Close();
    QVERIFY(folder.exists("2024.rsa"));
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 0);
  }

  void openingExistingOnlyNeverCreates() {
    ProgramFolder folder;
    // Opening an existing archive only throws for a missing year and leaves no file behind.
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriEsistente(folder.archive(), Accesso::Lettura), ArchiveError);
    QVERIFY(!folder.exists("2024.rsa"));
  }

  void ignoresTrailingIncompleteRecord() {
    ProgramFolder folder;
    // Two whole cards followed by 100 stray bytes, fewer than a card: Count reports 2 and reading
    // stops before the tail.
    writeArchive(folder.path("2024.rsa"), {threeTypedCards()[0], threeTypedCards()[1]}, QByteArray(100, 'z'));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    QCOMPARE(archive.Count(), std::size_t(2));
    archive.Close();
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte"}));
  }

  void readsCardsByPosition() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    // Positions run from 1 to Count; a read moves Position to the card read, in either direction,
    // and 0 or Count + 1 throws.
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
    // Index 256 is card 257, the first past 256 cards, so the read has to cross that boundary.
    QCOMPARE(products.at(256), QString("p257"));
    QCOMPARE(products.last(), QString("p600"));
  }

  void overwritesOnlyTheNamedCard() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    archive.Overwrite(2, makeCard("Yogurt", "06/03/2024", "4", "0,50", "2,00"));
    QCOMPARE(archive.Position(), std::size_t(2));
    archive.Close();
    const QByteArray after = fileBytes(folder.path("2024.rsa"));
    QCOMPARE(after.size(), before.size());
    // Card 2 spans bytes 1185 to 2369; everything before and after it must stay byte for byte the
    // same.
    QCOMPARE(after.left(1185), before.left(1185));
    QCOMPARE(after.mid(2370), before.mid(2370));
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Yogurt", "Benzina"}));
  }

  void appendsAfterTheLastCard() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    // Append returns the position the new card takes, here 4 after three cards.
    QCOMPARE(archive.Append(makeCard("Uova", "08/03/2024", "6", "0,30", "1,80")), std::size_t(4));
    QCOMPARE(archive.Count(), std::size_t(4));
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 4 * 1185);
  }

  // Many cards in one write, over an incomplete record at the end; none, nothing written.
  void appendsManyCardsAfterTheLastOne() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards(), QByteArray(100, 'z'));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    // An empty AppendAll returns the position a first card would take, writes nothing and leaves
    // the 100-byte tail in place.
    QCOMPARE(archive.AppendAll({}), std::size_t(4));
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 3 * 1185 + 100);
    // The first of the two cards lands at 4, over the tail, so the file ends at exactly five whole
    // cards with Position on the last.
    QCOMPARE(archive.AppendAll({makeCard("Uova", "08/03/2024", "6", "0,30", "1,80"),
                                makeCard("Sale", "09/03/2024", "1", "0,50", "0,50")}),
             std::size_t(4));
    QCOMPARE(archive.Position(), std::size_t(5));
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), 5 * 1185);
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte", "Benzina", "Uova", "Sale"}));
  }

  // The import's one write: a missing year is created, the cards follow the others.
  void addsCardsToAYearMadeOrFound() {
    ProgramFolder folder;
    // The first call makes the year and returns 1, where its first card went; the second returns
    // 4, after the three cards already there.
    QCOMPARE(AggiungiSchede(folder.archive(), threeTypedCards()), std::size_t(1));
    QCOMPARE(AggiungiSchede(folder.archive(), {makeCard("Uova", "08/03/2024", "6", "0,30", "1,80")}), std::size_t(4));
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte", "Benzina", "Uova"}));
  }

  void readOnlyArchiveIsAnErrorAndStaysAsItWas() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    makeReadOnly(folder.path("2024.rsa"));
    // Both the writable open and the delete fail before writing: the bytes are unchanged and
    // nothing else appears beside the archive.
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura), ArchiveError);
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 1), ArchiveError);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  void folderInPlaceOfArchiveIsAnError() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura), ArchiveError);
  }

  void deletesOneCard_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("left");
    // Positions are 1-based; deleting the only card leaves an empty file.
    QTest::newRow("middle of three") << 3 << 2 << QStringList({"Pane", "Benzina"});
    QTest::newRow("first of three") << 3 << 1 << QStringList({"Latte", "Benzina"});
    QTest::newRow("last of three") << 3 << 3 << QStringList({"Pane", "Latte"});
    QTest::newRow("the only card") << 1 << 1 << QStringList();
  }
  void deletesOneCard() {
    QFETCH(int, cards);
    QFETCH(int, position);
    QFETCH(QStringList, left);
    ProgramFolder folder;
    auto all = threeTypedCards();
    // Keeps only the first cards of the three, in their order.
    all.resize(static_cast<std::size_t>(cards));
    writeArchive(folder.path("2024.rsa"), all);
    EliminaScheda(folder.archive(), std::size_t(position));
    QCOMPARE(productsIn(folder.archive()), left);
    QCOMPARE(fileBytes(folder.path("2024.rsa")).size(), left.size() * 1185);
    // A delete that succeeds leaves the journal file beside the archive, and nothing else.
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale"}));
  }

  // A card no longer in the file (another station deleted cards before it)
  // is a changed card: nothing is written, by a delete or by an overwrite.
  void cardPastTheEndIsAChangedCard() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    // Position 4 of three cards and position 0 both throw CardChanged, not ArchiveError.
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 4), CardChanged);
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 0), CardChanged);
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    QVERIFY_EXCEPTION_THROWN(archive.Overwrite(4, threeTypedCards()[0], {}), CardChanged);
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    // No journal is listed, so each refusal came before any write.
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  // One reading of a card number for every command: "02" is card 2 for the
  // overwrite and the delete alike.
  void readsCardNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("card");  // 0: names no card
    QTest::newRow("plain") << "2" << 2;
    // Leading zeros are read as decimal: "010" is 10 and "08" is 8.
    QTest::newRow("leading zero") << "02" << 2;
    QTest::newRow("leading zero, not octal") << "010" << 10;
    QTest::newRow("leading zero, no octal digit") << "08" << 8;
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("nine digits") << "999999999" << 999999999;
    // Nine digits is the longest text accepted; ten digits name no card.
    QTest::newRow("ten digits") << "1000000000" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    // A sign, a blank inside or letters make the whole text invalid, while blanks around the
    // number are ignored.
    QTest::newRow("sign") << "+2" << 0;
    QTest::newRow("blank inside") << "1 2" << 0;
    QTest::newRow("letters") << "due" << 0;
  }
  void readsCardNumbers() {
    QFETCH(QString, text);
    QFETCH(int, card);
    // NumeroScheda gives an empty optional for a text that names no card, counted here as 0.
    QCOMPARE(int(NumeroScheda(text.toStdString()).value_or(0)), card);
  }

  void deleteDropsTheIncompleteTailAndKeepsBytes() {
    ProgramFolder folder;
    const auto cards = threeTypedCards();
    writeArchive(folder.path("2024.rsa"), {cards[0], cards[1]}, QByteArray(100, 'z'));
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    EliminaScheda(folder.archive(), 1);
    // What remains is exactly bytes 1185 to 2369 of the old file: card 2 copied unchanged, the
    // 100-byte tail dropped.
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before.mid(1185, 1185));
  }

  // The copy works in chunks of 256 cards: the card left out must be the
  // named one wherever it falls in a chunk, and every other card kept in order.
  void deletesTheRightCardAcrossChunks_data() {
    QTest::addColumn<int>("position");
    // Cards on both sides of the 256 and 512 boundaries, plus the first and the last card.
    for (int position : {1, 255, 256, 257, 512, 513, 600})
      QTest::newRow(qPrintable(QString("card %1 of 600").arg(position))) << position;
  }
  void deletesTheRightCardAcrossChunks() {
    QFETCH(int, position);
    ProgramFolder folder;
    std::vector<TSchedaSpesa> cards;
    QStringList expected;
    for (int i = 1; i <= 600; ++i) {
      cards.push_back(makeCard("p" + std::to_string(i), "01/01/2024", "1", "1,00", "1,00"));
      // The expected list is the 600 products with the deleted one left out.
      if (i != position) expected << QString("p%1").arg(i);
    }
    writeArchive(folder.path("2024.rsa"), cards);
    EliminaScheda(folder.archive(), std::size_t(position));
    QCOMPARE(productsIn(folder.archive()), expected);
  }

  void deleteKeepsThePermissionBits() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    // A mode with group write, not the one the file was created with, so a delete that gave the
    // file new permissions would show here.
    QVERIFY(QFile::setPermissions(folder.path("2024.rsa"), mode));
    EliminaScheda(folder.archive(), 1);
    QCOMPARE(QFileInfo(folder.path("2024.rsa")).permissions(), mode);
  }

  // Temporaries of killed runs go with the next delete of their own archive,
  // and only theirs; a file at the old fixed name is nobody's and stays.
  void deleteRemovesOnlyItsOwnLeftovers() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    writeArchive(folder.path("2025.rsa"), threeTypedCards());
    // After the delete only Conto-2024.rsa-a1B2c3.tmp is gone: the five-character suffix, the .bak
    // name, the 2025 archive's file and Conto.tmp all stay in the listing.
    for (const char* name : {"Conto-2024.rsa-a1B2c3.tmp", "Conto-2025.rsa-a1B2c3.tmp", "Conto-2024.rsa-a1B2c.tmp",
                             "Conto-2024.rsa.bak-a1B2c3.tmp", "Conto.tmp"})
      writeBytes(folder.path(name), "leftover");
    EliminaScheda(folder.archive(), 3);
    QCOMPARE(productsIn(folder.archive()), QStringList({"Pane", "Latte"}));
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale", "2025.rsa", "Conto-2024.rsa-a1B2c.tmp",
                                          "Conto-2024.rsa.bak-a1B2c3.tmp", "Conto-2025.rsa-a1B2c3.tmp", "Conto.tmp"}));
  }

  // A link planted where the program once wrote its temporary file is never
  // written through.
  void plantedLinkAtTheOldTemporaryNameIsNotFollowed() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    writeBytes(folder.path("victim"), "precious");
    // Conto.tmp is a link to victim; afterwards victim still holds its bytes and Conto.tmp is
    // still a link.
    QVERIFY(QFile::link(folder.path("victim"), folder.path("Conto.tmp")));
    EliminaScheda(folder.archive(), 1);
    QCOMPARE(fileBytes(folder.path("victim")), QByteArray("precious"));
    QVERIFY(QFileInfo(folder.path("Conto.tmp")).isSymLink());
    QCOMPARE(productsIn(folder.archive()), QStringList({"Latte", "Benzina"}));
  }

  // Deleting through a linked archive changes the file it points to and keeps the link.
  void deleteThroughALinkReplacesItsTarget() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("shared")));
    writeArchive(folder.path("shared/2024.rsa"), threeTypedCards());
    QVERIFY(QFile::link(folder.path("shared/2024.rsa"), folder.path("2024.rsa")));
    // The delete rewrites shared/2024.rsa, and the name in the program folder stays a link to it.
    EliminaScheda(folder.archive(), 2);
    QVERIFY(QFileInfo(folder.path("2024.rsa")).isSymLink());
    QCOMPARE(productsIn(folder.path("shared/2024.rsa").toStdString()), QStringList({"Pane", "Benzina"}));
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "shared"}));
  }

  void deleteOfAChangedCardIsRefused_data() {
    QTest::addColumn<bool>("byRow");
    QTest::newRow("expected card") << false;
    QTest::newRow("expected row") << true;
  }
  void deleteOfAChangedCardIsRefused() {
    QFETCH(bool, byRow);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    // The expectation is given either as the whole card or as its list row; both forms describe
    // card 1, not card 2.
    SchedaAttesa shown;
    if (byRow)
      shown.row = RigaElenco(threeTypedCards()[0]);
    else
      shown.card = threeTypedCards()[0];
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 2, shown), CardChanged);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    // The same expectation matches card 1, so this delete goes through.
    EliminaScheda(folder.archive(), 1, shown);
  }

  void overwriteOfAChangedCardIsRefused() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    // Expects card 1's contents at position 2, which holds Latte, so the overwrite is refused and
    // the bytes stay.
    const SchedaAttesa shown{threeTypedCards()[0], std::nullopt};
    QVERIFY_EXCEPTION_THROWN(archive.Overwrite(2, makeCard("Yogurt", "06/03/2024", "4", "0,50", "2,00"), shown),
                             CardChanged);
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
  }

  // On a full disk a write reports its error and the file stays as it was.
  void deleteThatFailsHalfWayLeavesTheArchiveAndNoTemporary() {
    ProgramFolder folder;
    // 600 identical cards; a limit of 300 cards' bytes stops the copy of the 599 that remain about
    // half way.
    std::vector<TSchedaSpesa> cards(600, threeTypedCards()[0]);
    writeArchive(folder.path("2024.rsa"), cards);
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    {
      FileSizeLimit full(300 * 1185);
      QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 1), ArchiveError);
    }
    // The limit ends with the block above, so these checks read freely: the old bytes are intact
    // and no temporary is listed.
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  // A write that fails part way, a single card or many at once, is undone.
  void appendThatFailsLeavesTheFileAsItWas_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<long long>("limit");
    // The file starts at three cards plus 100 bytes; a limit 284 bytes past the third card cuts
    // the new card short.
    QTest::newRow("one card") << 1 << 3 * 1185LL + 284;
    // Five cards and a limit 500 bytes past the fifth: two new cards fit whole and the third
    // breaks off.
    QTest::newRow("many cards, two of them written") << 5 << 5 * 1185LL + 500;
  }
  void appendThatFailsLeavesTheFileAsItWas() {
    QFETCH(int, cards);
    QFETCH(long long, limit);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards(), QByteArray(100, 'z'));
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    {
      FileSizeLimit full(limit);
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
      if (cards == 1)
        QVERIFY_EXCEPTION_THROWN(archive.Append(threeTypedCards()[0]), ArchiveError);
      else
        QVERIFY_EXCEPTION_THROWN(archive.AppendAll(std::vector<TSchedaSpesa>(cards, threeTypedCards()[1])),
                                 ArchiveError);
    }
    // The old bytes come back whole, including the 100-byte tail the appended cards would have
    // covered.
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
  }

  // The write fails and so does its undo (both past a file size limit that
  // the journal's entry is within): the marker stays and says so, and the
  // next open puts the old card back.
  void anOverwriteThatCannotBeUndoneIsPutBackAtTheNextOpen() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    {
      // The limit falls 230 bytes into card 3, the card being overwritten.
      FileSizeLimit full(2 * 1185 + 230);
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
      QVERIFY_EXCEPTION_THROWN(archive.Overwrite(3, threeTypedCards()[0]), ChangeMayBeWritten);
    }
    // The marker survives both the failed write and its failed undo.
    QVERIFY(folder.exists("2024.rsa.in-scrittura"));
    // Opening again restores the old card and removes the marker, so the file equals its first
    // bytes and is alone in the folder.
    QCOMPARE(productsIn(folder.archive()).size(), 3);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  void newYearThatCannotTakeItsFirstCardsIsRemoved_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<long long>("limit");
    // 100 bytes is less than one card; 1185 plus 10 lets in one card of the four.
    QTest::newRow("one card") << 1 << 100LL;
    QTest::newRow("many cards, one of them written") << 4 << 1185LL + 10;
  }
  void newYearThatCannotTakeItsFirstCardsIsRemoved() {
    QFETCH(int, cards);
    QFETCH(long long, limit);
    ProgramFolder folder;
    {
      FileSizeLimit full(limit);
      ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
      QVERIFY_EXCEPTION_THROWN(archive.AppendAll(std::vector<TSchedaSpesa>(cards, threeTypedCards()[0])), ArchiveError);
    }
    // The year made for these cards goes with them: the folder ends empty.
    QCOMPARE(folder.files(), QStringList());
  }

  // Whatever lies at the name of the mark of an interrupted write without
  // being one is removed unread, and the archive is read as it is.
  void strayMarkersAreRemovedUnread_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("torn marker") << "torn";
    QTest::newRow("link to a file of the user") << "link";
    QTest::newRow("fifo") << "fifo";
  }
  void strayMarkersAreRemovedUnread() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards(), QByteArray(100, 'z'));
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    const QString marker = folder.path("2024.rsa.in-scrittura");
    const QString other = folder.path("altro.txt");
    // Text that begins like a marker but is not a whole one; its bytes must be the same
    // afterwards.
    writeBytes(other, "Contalia in-scrittura 1\nnot a whole marker");
    if (kind == "torn")
      writeBytes(marker, fileBytes(other));
    else if (kind == "link")
      QVERIFY(QFile::link(other, marker));
    else
      QCOMPARE(::mkfifo(marker.toLocal8Bit().constData(), 0644), 0);

    // Reading the archive removes whatever stands at the marker's name, reads the three cards and
    // skips the tail.
    QCOMPARE(productsIn(folder.archive()).size(), 3);
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "altro.txt"}));
    QCOMPARE(fileBytes(other), QByteArray("Contalia in-scrittura 1\nnot a whole marker"));
  }

  // A folder at the marker's name stops no reading; a write is refused and changes nothing.
  void folderAtTheMarkersNameRefusesWrites() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), threeTypedCards());
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    // A directory, not a file, at the marker's name.
    QVERIFY(QDir(folder.root()).mkdir("2024.rsa.in-scrittura"));
    QCOMPARE(productsIn(folder.archive()).size(), 3);
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Scrittura);
    // Appends and overwrites both throw ArchiveError, while the reading above still worked.
    QVERIFY_EXCEPTION_THROWN(archive.Append(threeTypedCards()[0]), ArchiveError);
    QVERIFY_EXCEPTION_THROWN(archive.Overwrite(1, threeTypedCards()[1]), ArchiveError);
    archive.Close();
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
  }

  void nonRegularFilesAreNeverRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to a device") << "device";
  }
  void nonRegularFilesAreNeverRead() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    // A fifo at the archive's own path, or a link there to /dev/zero.
    if (kind == "fifo")
      QCOMPARE(::mkfifo(folder.archive().c_str(), 0644), 0);
    else
      QVERIFY(QFile::link("/dev/zero", folder.path("2024.rsa")));
    // Reading either could block or never end; the open for reading and the delete both refuse
    // with ArchiveError.
    QVERIFY_EXCEPTION_THROWN(ArchivioSpese::ApriArchivio(folder.archive(), Accesso::Lettura), ArchiveError);
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 1), ArchiveError);
  }

  // A list row names its card by position; when another station deleted a
  // card above it the row is found again by its text, nearest first.
  void picksTheCardOfARow_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("found");  // 0: no card reads so any more
    // The archive below holds Pane, Latte, Benzina, Latte, Uova at positions 1 to 5.
    QTest::newRow("card still in place") << "Latte" << 2 << 2;
    QTest::newRow("moved up by a delete above") << "Benzina" << 4 << 3;
    QTest::newRow("remembered past the end") << "Uova" << 9 << 5;
    // Latte is at 2 and 4, both one away from 3, and the earlier wins; from 5, card 4 is one away
    // and card 2 three.
    QTest::newRow("twins at equal distance: the earlier") << "Latte" << 3 << 2;
    QTest::newRow("twins: the nearer") << "Latte" << 5 << 4;
    QTest::newRow("gone") << "Zucchero" << 1 << 0;
  }
  void picksTheCardOfARow() {
    QFETCH(QString, product);
    QFETCH(int, remembered);
    QFETCH(int, found);
    ProgramFolder folder;
    std::vector<TSchedaSpesa> cards = threeTypedCards();
    // A second Latte at position 4, so two cards share the same row text.
    cards.push_back(cards[1]);
    cards.push_back(makeCard("Uova", "08/03/2024", "6", "0,30", "1,80"));
    writeArchive(folder.path("2024.rsa"), cards);
    const auto named = std::find_if(cards.begin(), cards.end(),
                                    [&](const TSchedaSpesa& c) { return c.Prodotto == product.toStdString(); });
    const std::string row =
        RigaElenco(named != cards.end() ? *named : makeCard("Zucchero", "09/03/2024", "1", "1,00", "1,00"));
    // The row is padded with blanks and still matches; RigaElenco is the function that turns each
    // card into row text for the comparison.
    const auto card = SchedaDellaRiga(folder.archive(), std::size_t(remembered), "  " + row + " ", RigaElenco);
    QCOMPARE(card.has_value(), found != 0);
    if (!card) return;
    QCOMPARE(card->posizione, std::size_t(found));
    QCOMPARE(card->scheda.Prodotto, product.toStdString());
  }

  void pickingARowOfAnUnreadableArchiveIsAnError() {
    ProgramFolder folder;
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    // An archive that cannot be read throws, rather than reporting that no card matches.
    QVERIFY_EXCEPTION_THROWN(SchedaDellaRiga(folder.archive(), 1, "x", RigaElenco), ArchiveError);
  }

  void deleteOfMissingArchiveCreatesNothing() {
    ProgramFolder folder;
    // Nothing is created for a missing year, not even a journal.
    QVERIFY_EXCEPTION_THROWN(EliminaScheda(folder.archive(), 1), ArchiveError);
    QCOMPARE(folder.files(), QStringList());
  }
};

// Runs the tests without a QApplication.
QTEST_APPLESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
