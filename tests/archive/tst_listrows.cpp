/*
 * Checks how a card becomes one fixed-width text row, both the register form (RigaElenco) and the
 * wider summary form (RigaRiepilogo). It also checks how RicostruisciElenco rebuilds a list and
 * its total from an archive on disk, and how TotaleFinale rounds a running sum. Every test builds
 * its own ProgramFolder and writes "2024.rsa" there with the fixtures, so no test sees another's
 * archive. The second argument of RicostruisciElenco is a total that comes back unchanged when the
 * archive cannot be read or its first card fails.
 */
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ListRebuild.h"
#include "ListRows.h"

namespace {

// With truncate set to true, leftJustified always returns exactly width bytes, padding with blanks
// or cutting the tail, as the fixed columns do.
QByteArray padded(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

QByteArray row(const std::string& text) { return QByteArray::fromStdString(text); }

// An archive of one card per amount.
void writeAmounts(const ProgramFolder& folder, const QStringList& amounts) {
  std::vector<TSchedaSpesa> cards;
  // Only the total differs between cards, so the archive's total is the plain sum of the given
  // amounts.
  for (const QString& amount : amounts) cards.push_back(makeCard("x", "01/01/2024", "1", "1,00", amount.toStdString()));
  writeArchive(folder.path("2024.rsa"), cards);
}

}  // namespace

class TestListRows : public QObject {
  Q_OBJECT

 private slots:
  void buildsRegisterRow() {
    const TSchedaSpesa card = makeCard("Pane", "05/03/2024", "2", "1,50", "3,00");
    // Column widths give the total's offset: date 10 + 2 + quantity 18 + 4 + price 14 + 2 +
    // product 40 = 90, and "  Tot. \x80 " adds 9, so "3,00" starts at 99.
    const QByteArray expected = "05/03/2024" + QByteArray("  ") + padded("Quant. 2", 18) + "  \x80 " +
                                padded("1,50", 14) + "  " + padded("Pane", 40) + "  Tot. \x80 3,00";
    QCOMPARE(row(RigaElenco(card)), expected);
    QCOMPARE(row(RigaElenco(card)).indexOf("3,00"), 99);
  }

  void cutsLongColumns_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("productWidth");
    QTest::newRow("register row") << false << 40;
    QTest::newRow("summary row") << true << 45;
  }
  void cutsLongColumns() {
    QFETCH(bool, wide);
    QFETCH(int, productWidth);
    TSchedaSpesa card = makeCard(std::string(60, 'P'), "05/03/2024", "123456789012", "1,50", "3,00");
    card.Beneficiario = std::string(50, 'Z');
    const QByteArray text = row(wide ? RigaRiepilogo(card) : RigaElenco(card));
    // Offset 12 skips the date and its two blanks; "Quant. " is 7 bytes, so the 12-digit quantity
    // is cut to its first 11 digits to fit 18.
    QCOMPARE(text.mid(12, 18), QByteArray("Quant. 12345678901"));
    // Sixty 'P's are cut to the product width, and fifty 'Z's to the 35 of the summary's
    // beneficiary column; the register row has no beneficiary.
    QCOMPARE(text.count('P'), productWidth);
    QCOMPARE(text.count('Z'), wide ? 35 : 0);
    QVERIFY(text.endsWith("  Tot. \x80 3,00"));
  }

  void buildsSummaryRow() {
    TSchedaSpesa card = makeCard("Pane", "05/03/2024", "2", "1,50", "3,00");
    card.Beneficiario = "Famiglia";
    const QByteArray expected = "05/03/2024" + QByteArray("  ") + padded("Quant. 2", 18) + "  \x80 " +
                                padded("1,50", 14) + "  " + padded("Pane", 45) + "  Ben. " + padded("Famiglia", 35) +
                                "  Tot. \x80 3,00";
    QCOMPARE(row(RigaRiepilogo(card)), expected);
    QCOMPARE(row(RigaRiepilogo(card)).indexOf("3,00"), 146);
  }

  void identicalCardsGiveIdenticalRows() {
    // The names differ only in their 41st byte, which falls beyond the 40-byte product column, so
    // it is cut away.
    const TSchedaSpesa a = makeCard(std::string(40, 'x') + "a", "05/03/2024", "1", "1,00", "1,00");
    const TSchedaSpesa b = makeCard(std::string(40, 'x') + "b", "05/03/2024", "1", "1,00", "1,00");
    QCOMPARE(RigaElenco(a), RigaElenco(b));
  }

  void totalsTheArchive_data() {
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::newRow("empty archive") << QStringList() << "0,00";
    QTest::newRow("cents add up exactly") << QStringList({"0,10", "0,20"}) << "0,30";
    QTest::newRow("whole amounts") << QStringList({"10,00", "5,00"}) << "15,00";
    QTest::newRow("one decimal completed") << QStringList({"1234,5"}) << "1234,50";
    // 0,004 three times sums to 0,012 and rounds to 0,01; rounding each card first would give
    // 0,00.
    QTest::newRow("rounded once at the end") << QStringList({"0,004", "0,004", "0,004"}) << "0,01";
  }
  void totalsTheArchive() {
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    ProgramFolder folder;
    writeAmounts(folder, amounts);
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "");
    QVERIFY(list.lettura.opened);
    QVERIFY(list.complete);
    QCOMPARE(int(list.rows.size()), amounts.size());
    QCOMPARE(QString::fromStdString(list.total), total);
  }

  void listsInFileOrder() {
    ProgramFolder folder;
    const std::vector<TSchedaSpesa> cards = {makeCard("B", "02/01/2024", "1", "1,00", "1,00"),
                                             makeCard("A", "01/01/2024", "1", "1,00", "1,00")};
    writeArchive(folder.path("2024.rsa"), cards);
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "");
    QCOMPARE(list.rows.texts(), std::vector<std::string>({RigaElenco(cards[0]), RigaElenco(cards[1])}));
  }

  // Rebuilt in the room of a longer list, the list holds the archive's rows alone.
  void rebuildsInTheRoomOfAnotherList() {
    ProgramFolder folder;
    const std::vector<TSchedaSpesa> cards = {makeCard("B", "02/01/2024", "1", "1,00", "1,00")};
    writeArchive(folder.path("2024.rsa"), cards);
    RowStore room;
    // Three stale rows for cards 1 to 3 must all be dropped, not just overwritten where the new
    // list reaches.
    for (std::size_t card = 1; card <= 3; ++card) room.add("una riga di prima", card);
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "", std::move(room));
    QCOMPARE(list.rows.texts(), std::vector<std::string>({RigaElenco(cards[0])}));
    // Card numbers count from 1, so the row of the only card refers to card 1.
    QCOMPARE(list.rows.card(0), std::size_t(1));
    QCOMPARE(std::string(list.rows.text()), RigaElenco(cards[0]));
  }

  void createsMissingArchive() {
    ProgramFolder folder;
    // A missing archive is created empty rather than reported, and its total is the zero total,
    // not the given label.
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "");
    QVERIFY(folder.exists("2024.rsa"));
    QVERIFY(list.rows.empty());
    QCOMPARE(QString::fromStdString(list.total), QString("0,00"));
  }

  // A bad amount stops the rebuild: rows so far stay, the failing card's row
  // included, and the total keeps the last running sum, unrounded.
  void stopsAtABadAmount_data() {
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");
    // The failing card's row is kept, so stoppedAt and the row count are both 2; the total is the
    // sum after the first card, "3,005", not rounded.
    QTest::newRow("second of three") << QStringList({"3,005", "abc", "1,00"}) << 2 << "3,005";
    // When the first card fails there is no running sum yet, so the label passed in comes back as
    // the total.
    QTest::newRow("first card keeps the label") << QStringList({"abc", "1,00"}) << 1 << "prima";
    // 1,00 + 2,50 gives the running sum "3,5", unpadded; only TotaleFinale completes it to two
    // decimals.
    QTest::newRow("empty amount") << QStringList({"1,00", "2,50", ""}) << 3 << "3,5";
  }
  void stopsAtABadAmount() {
    QFETCH(QStringList, amounts);
    QFETCH(int, rows);
    QFETCH(QString, total);
    ProgramFolder folder;
    writeAmounts(folder, amounts);
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "prima");
    QVERIFY(list.lettura.opened);
    QVERIFY(!list.complete);
    QCOMPARE(int(list.lettura.stoppedAt), rows);
    QCOMPARE(int(list.rows.size()), rows);
    QCOMPARE(QString::fromStdString(list.total), total);
  }

  void unopenableArchiveKeepsListAndTotal() {
    ProgramFolder folder;
    // A directory at the archive's name cannot be opened as a file, so opened stays false.
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    const ElencoRicostruito list = RicostruisciElenco(folder.archive(), "12,00");
    QVERIFY(!list.lettura.opened);
    QVERIFY(!list.complete);
    QCOMPARE(QString::fromStdString(list.total), QString("12,00"));
  }

  void finalTotalRoundsAndCompletes_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("final");
    QTest::newRow("empty") << ""
                           << "0,00";
    // The running sum carries a floating-point residue; the final total rounds it to cents.
    QTest::newRow("fraction of a cent") << "0,30000000000000004"
                                        << "0,30";
    // As the row name says, 2,675 is stored just below the half cent, so it rounds down to 2,67.
    QTest::newRow("half cent stored below") << "2,675"
                                            << "2,67";
  }
  void finalTotalRoundsAndCompletes() {
    QFETCH(QString, running);
    QFETCH(QString, final);
    QCOMPARE(QString::fromStdString(TotaleFinale(running.toStdString()).value()), final);
  }
};

QTEST_APPLESS_MAIN(TestListRows)
#include "tst_listrows.moc"
