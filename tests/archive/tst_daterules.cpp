/*
 * Checks how a day is written as dd/mm/yyyy, including from ISO text, and how typed text becomes a
 * date for a given current year. ConvertiData and DataValida run on the same text, so they must
 * agree on every row. The file also checks that converted dates compare by calendar day and how a
 * moment's date and times are formatted. The current year is always passed in, so no result
 * depends on the clock.
 */
#include <QtTest>

#include "DateRules.h"

class TestDateRules : public QObject {
  Q_OBJECT

 private slots:
  // The one way a date is written, from numbers and from an office file's ISO text.
  void writesDates() {
    // Day and month are padded to two digits: 5 and 3 become "05/03".
    QCOMPARE(QString::fromStdString(TestoGiorno(5, 3, 2024)), QString("05/03/2024"));
    QCOMPARE(QString::fromStdString(TestoDataIso("2024-03-05")), QString("05/03/2024"));
    // A time part is kept as hh:mm, but exactly midnight gives the date alone. Text that is not in
    // full ISO form, such as "05/03/2024" or "2024-3", comes back unchanged.
    QCOMPARE(QString::fromStdString(TestoDataIso("2024-03-05T10:30:00")), QString("05/03/2024 10:30"));
    QCOMPARE(QString::fromStdString(TestoDataIso("2024-03-05T00:00:00")), QString("05/03/2024"));
    QCOMPARE(QString::fromStdString(TestoDataIso("05/03/2024")), QString("05/03/2024"));
    QCOMPARE(QString::fromStdString(TestoDataIso("2024-3")), QString("2024-3"));
  }

  void converts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");
    // The current year is 2026 throughout.
    QTest::newRow("program's own form") << "31/12/2024" << true << QDate(2024, 12, 31);
    QTest::newRow("one-digit day and month") << "1/2/2024" << true << QDate(2024, 2, 1);
    // With 2026 as the current year, a year of one or two digits lands in 1976 to 2075. So 76
    // gives 1976, 75 gives 2075 and 7 gives 2007.
    QTest::newRow("two-digit year") << "01/02/24" << true << QDate(2024, 2, 1);
    QTest::newRow("one-digit year") << "01/02/7" << true << QDate(2007, 2, 1);
    QTest::newRow("window start") << "01/01/76" << true << QDate(1976, 1, 1);
    QTest::newRow("window end") << "01/01/75" << true << QDate(2075, 1, 1);
    // With the year left out, the current year passed in is used.
    QTest::newRow("day and month only") << "05/03" << true << QDate(2026, 3, 5);
    QTest::newRow("blanks skipped") << " 05 / 03 / 2024 " << true << QDate(2024, 3, 5);
    // Gregorian leap years: divisible by 4, except centuries, which must be divisible by 400. So
    // 2024 and 2000 have 29 February, while 2023, 2100 and 1900 do not.
    QTest::newRow("leap day") << "29/02/2024" << true << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "29/02/2023" << false << QDate();
    QTest::newRow("century not leap") << "29/02/2100" << false << QDate();
    QTest::newRow("past century not leap") << "29/02/1900" << false << QDate();
    QTest::newRow("fourth century leap") << "29/02/2000" << true << QDate(2000, 2, 29);
    QTest::newRow("thirty-first of April") << "31/04/2024" << false << QDate();
    QTest::newRow("thirty-first of November") << "31/11/2024" << false << QDate();
    QTest::newRow("month 13") << "01/13/2024" << false << QDate();
    QTest::newRow("day zero") << "00/01/2024" << false << QDate();
    // Only '/' separates the parts, and there must be two or three numbers with none empty. A year
    // longer than four digits is refused.
    QTest::newRow("hyphens") << "01-02-2024" << false << QDate();
    QTest::newRow("one number") << "12" << false << QDate();
    QTest::newRow("four numbers") << "1/2/3/4" << false << QDate();
    QTest::newRow("trailing separator") << "1/2/" << false << QDate();
    QTest::newRow("letters") << "oggi" << false << QDate();
    QTest::newRow("empty") << "" << false << QDate();
    QTest::newRow("five-digit year") << "01/01/20245" << false << QDate();
  }
  void converts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    // The current year is passed explicitly, so the window and the missing-year rows do not depend
    // on today's date.
    const auto converted = ConvertiData(text.toStdString(), 2026);
    QCOMPARE(DataValida(text.toStdString(), 2026), valid);
    QCOMPARE(converted.has_value(), valid);
    // converted is dereferenced only when the row expects a valid date.
    if (valid) QCOMPARE(QDate(converted->anno, converted->mese, converted->giorno), date);
  }

  // Dates are ordered by calendar, not by text: "31/01/2024" comes before "1/2/24". Two spellings
  // of the same day compare equal.
  void ordersDates() {
    const auto a = *ConvertiData("31/01/2024", 2026);
    const auto b = *ConvertiData("1/2/24", 2026);
    QVERIFY(a < b);
    QVERIFY(!(b < a));
    QVERIFY(*ConvertiData("01/02/2024", 2026) == b);
  }

  void formatsMoments() {
    // TestoOra drops the seconds and TestoOraLunga keeps them, each part padded to two digits.
    const Momento m{2024, 3, 5, 9, 7, 4};
    QCOMPARE(QString::fromStdString(TestoData(m)), QString("05/03/2024"));
    QCOMPARE(QString::fromStdString(TestoOra(m)), QString("09:07"));
    QCOMPARE(QString::fromStdString(TestoOraLunga(m)), QString("09:07:04"));
  }
};

QTEST_APPLESS_MAIN(TestDateRules)
#include "tst_daterules.moc"
