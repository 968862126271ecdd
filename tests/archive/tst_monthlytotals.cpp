/*
 * Tests that CalcolaTotaliMensili adds the amounts of one year's archive cards into twelve monthly
 * totals, each held both as a rounded number (arrotondati) and as accumulated text (accumulati).
 * Each case writes 2024.rsa into a fresh ProgramFolder and reads it back through folder.archive()
 * for the year 2024. The table cases give card dates and amounts, the one month that should hold
 * them, and both expected values, then check that every other month stays at zero. Separate cases
 * cover an archive with no cards, an unreadable amount that stops the reading, and an archive with
 * extra bytes after its cards.
 */
#include <QtTest>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "MonthlyTotals.h"

namespace {

using Amounts = QList<QPair<QString, QString>>;  // date, amount

// Builds one card per (date, amount) pair. Every other makeCard argument is fixed, so only the
// date and the amount differ between cards.
std::vector<TSchedaSpesa> cardsOf(const Amounts& amounts) {
  std::vector<TSchedaSpesa> cards;
  for (const auto& [date, amount] : amounts)
    cards.push_back(makeCard("x", date.toStdString(), "1", "1,00", amount.toStdString()));
  return cards;
}

}  // namespace

// Registers the pair list so that QTest::addColumn<Amounts> and QFETCH can carry it as a column
// type.
Q_DECLARE_METATYPE(Amounts)

class TestMonthlyTotals : public QObject {
  Q_OBJECT

 private slots:
  void addsUpEachMonth_data() {
    QTest::addColumn<Amounts>("cards");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("accumulated");
    // 12,50 + 0,20 = 12,70. The accumulated text drops the trailing zero and shows "12,7", and the
    // rounded total is 13.
    QTest::newRow("12,50 and 0,20 make 13")
        << Amounts{{"01/03/2024", "12,50"}, {"15/03/2024", "0,20"}} << 3 << 13.0 << "12,7";
    // 12,49 rounds down to 12, while the accumulated text keeps both decimals.
    QTest::newRow("12,49 shows 12") << Amounts{{"01/03/2024", "12,49"}} << 3 << 12.0 << "12,49";
    // The card falls in December of 2023, but the totals are asked for 2024, so December 2024
    // stays at 0.
    QTest::newRow("another year counts nowhere") << Amounts{{"31/12/2023", "5,00"}} << 12 << 0.0 << "0";
    // Dates the register accepts are counted in their month.
    QTest::newRow("5/3/2024 counts in March") << Amounts{{"5/3/2024", "4,00"}} << 3 << 4.0 << "4";
    // The two-digit year 24 is read as 2024 here, because the card is counted in March of the year
    // asked.
    QTest::newRow("05/03/24 counts in March") << Amounts{{"05/03/24", "4,00"}} << 3 << 4.0 << "4";
    // A date whose day is not a number puts the card in no month, and no error is raised.
    QTest::newRow("an unreadable date counts nowhere") << Amounts{{"xx/03/2024", "4,00"}} << 3 << 0.0 << "0";
    // The 2023 card is never counted, so its empty amount is never parsed. The 2024 card's 1,50
    // rounds to 2.
    QTest::newRow("another year's empty amount is no failure")
        << Amounts{{"01/01/2023", ""}, {"02/01/2024", "1,50"}} << 1 << 2.0 << "1,5";
  }
  void addsUpEachMonth() {
    QFETCH(Amounts, cards);
    QFETCH(int, month);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), cardsOf(cards));
    const TotaliMensili totals = CalcolaTotaliMensili(folder.archive(), 2024);
    // month is 1-based, while the twelve entries are indexed 0 to 11, so March is entry 2.
    QTEST(totals.arrotondati[std::size_t(month - 1)], "rounded");
    QTEST(QString::fromStdString(totals.accumulati[std::size_t(month - 1)]), "accumulated");
    // Every other month must add up to zero, which proves the cards landed in exactly one month.
    double others = 0;
    for (int m = 1; m <= 12; ++m)
      if (m != month) others += totals.arrotondati[std::size_t(m - 1)];
    QCOMPARE(others, 0.0);
  }

  void emptyOrAbsentArchiveGivesTwelveZeros() {
    ProgramFolder folder;
    // Nothing was written to the folder, yet every total is zero. Afterwards the folder holds only
    // 2024.rsa.
    const TotaliMensili totals = CalcolaTotaliMensili(folder.archive(), 2024);
    for (double value : totals.arrotondati) QCOMPARE(value, 0.0);
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  void unreadableAmountOfACountedCardStops() {
    ProgramFolder folder;
    // The second card is dated in March 2024, so its empty amount must be parsed, and it fails.
    writeArchive(folder.path("2024.rsa"), cardsOf({{"01/03/2024", "1,00"}, {"02/03/2024", ""}}));
    const QByteArray before = fileBytes(folder.path("2024.rsa"));
    const TotaliMensili totals = CalcolaTotaliMensili(folder.archive(), 2024);
    // The archive did open, but the reading is reported as not complete.
    QVERIFY(totals.lettura.opened && !totals.lettura.complete);
    // stoppedAt is 2, which names the second card as the one the reading stopped on.
    QCOMPARE(totals.lettura.stoppedAt, std::size_t(2));
    // Totalling only reads the archive: its bytes are the same afterwards.
    QCOMPARE(fileBytes(folder.path("2024.rsa")), before);
  }

  void damagedArchiveIsReadAsTheListIs() {
    ProgramFolder folder;
    // Writes the card followed by 700 extra bytes. The total for February (entry 1) is still read
    // as 3.
    writeArchive(folder.path("2024.rsa"), cardsOf({{"01/02/2024", "3,00"}}), QByteArray(700, '7'));
    QCOMPARE(CalcolaTotaliMensili(folder.archive(), 2024).arrotondati[1], 3.0);
  }
};

// QTEST_APPLESS_MAIN builds a main that runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestMonthlyTotals)
#include "tst_monthlytotals.moc"
