/*
 * Tests the number-text helpers, which use a comma as the decimal separator. TestoInNumero reads
 * text into an optional double. NumeroInTesto writes a double as text, in fixed form within a
 * range and in exponent form (E) outside it. Arrotonda rounds a double to a number of decimals,
 * and CompletaDecimali pads amount text to at least two decimals. Table cases pin down the edge
 * cases, and one randomized test compares parsing with the C library's strtod.
 */
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "NumberText.h"

class TestNumberText : public QObject {
  Q_OBJECT

 private slots:
  void parses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("comma decimal") << "12,5" << true << 12.5;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    // A comma with no digits on either side still reads as zero.
    QTest::newRow("comma alone is zero") << "," << true << 0.0;
    QTest::newRow("blanks at both ends ignored") << "  3,25 " << true << 3.25;
    QTest::newRow("exponent form") << "1,5E-6" << true << 1.5e-6;
    QTest::newRow("empty fails") << "" << false << 0.0;
    QTest::newRow("blanks only fail") << "   " << false << 0.0;
    // Only the comma separates decimals. A point makes the whole text invalid.
    QTest::newRow("point is not a separator") << "1.5" << false << 0.0;
    QTest::newRow("two commas fail") << "1,2,3" << false << 0.0;
    QTest::newRow("inner blank fails") << "1 000" << false << 0.0;
    QTest::newRow("letters fail") << "abc" << false << 0.0;
    QTest::newRow("exponent without digits fails") << "1E" << false << 0.0;
    // 1E400 is beyond the double range, so the parse fails instead of giving infinity.
    QTest::newRow("overflow fails") << "1E400" << false << 0.0;
    // Sixteen integer digits plus a decimal still parse to the nearest double.
    QTest::newRow("sixteen digits") << "1234567890123456,7" << true << 1234567890123456.7;
    // A sign followed by only a comma has no digits and fails, even though a comma alone reads as
    // zero.
    QTest::newRow("a sign and no digits fail") << "-," << false << 0.0;
    QTest::newRow("minus zero") << "-0,00" << true << -0.0;
  }
  void parses() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = TestoInNumero(text.toStdString());
    QCOMPARE(parsed.has_value(), ok);
    // The value is compared only when a parse was expected to succeed.
    if (ok) QCOMPARE(*parsed, value);
  }

  // The same double as the C library's correctly rounded reading, for amounts
  // of every length up to and past fifteen digits.
  void readsAmountsToTheNearestDouble() {
    // The fixed seed 11 means every run tries the same 200000 texts.
    std::mt19937_64 random(11);
    for (int trial = 0; trial < 200000; ++trial) {
      // Each text has 1 to 18 digits, about a quarter of them get a leading minus, and the comma
      // position is drawn from 0 to digits.
      const int digits = 1 + int(random() % 18);
      std::string text = random() % 4 == 0 ? "-" : "";
      const int comma = int(random() % std::uint64_t(digits + 1));
      for (int i = 0; i < digits; ++i) {
        // The comma goes before digit comma only when that index is above 0. Position 0 or
        // position digits gives no comma: with 3 digits and comma 1 the text is "d,dd".
        if (i == comma && i > 0) text += ',';
        text += char('0' + random() % 10);
      }
      // strtod reads a point, so the comma is swapped for one to build the reference text.
      std::string c = text;
      std::replace(c.begin(), c.end(), ',', '.');
      const auto parsed = TestoInNumero(text);
      // The results must be exactly equal, not merely close. The failing text is printed.
      QVERIFY2(parsed && *parsed == std::strtod(c.c_str(), nullptr), text.c_str());
    }
  }

  void formats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("twelve") << 12.0 << "12";
    QTest::newRow("twelve and a half") << 12.5 << "12,5";
    QTest::newRow("one ten-thousandth") << 0.0001 << "0,0001";
    // 0,00001 is the smallest value still written in fixed form. 0,0000015 switches to exponent
    // form.
    QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
    QTest::newRow("below fixed range") << 0.0000015 << "1,5E-6";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("fifteen integer digits") << 123456789012345.0 << "123456789012345";
    // Sixteen integer digits switch to exponent form with fifteen significant digits: ...3456
    // rounds to ...346.
    QTest::newRow("sixteen integer digits") << 1234567890123456.0 << "1,23456789012346E15";
    // 0.1 + 0.2 is 0.30000000000000004 as a double. At fifteen significant digits that prints as
    // 0,3.
    QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << "0,3";
    QTest::newRow("large round") << 1e20 << "1E20";
    QTest::newRow("sum of cents") << 1234.5 << "1234,5";
  }
  void formats() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumeroInTesto(value)), text);
  }

  void rounds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("0,125 rounds up") << "0,125" << 2 << "0,13";
    // 1,005 as a double lies just below 1.005, so rounding to cents gives 1,00, which is written
    // as "1".
    QTest::newRow("1,005 rounds down on the double") << "1,005" << 2 << "1";
    QTest::newRow("2,675 rounds down on the double") << "2,675" << 2 << "2,67";
    QTest::newRow("0,9999 to cents") << "0,9999" << 2 << "1";
    QTest::newRow("four decimals") << "12,34567" << 4 << "12,3457";
    // With no decimals, 2,5 rounds up to 3.
    QTest::newRow("no decimals") << "2,5" << 0 << "3";
    QTest::newRow("one decimal") << "2,45" << 1 << "2,5";
    // 0,00001 rounded to four decimals is 0.
    QTest::newRow("below a ten-thousandth") << "0,00001" << 4 << "0";
  }
  void rounds() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    // Every text in this table parses, so the optional is dereferenced without a check.
    const double value = *TestoInNumero(text.toStdString());
    QCOMPARE(QString::fromStdString(NumeroInTesto(Arrotonda(value, decimals))), rounded);
  }

  void completes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("completed");
    // Empty text and a lone comma both complete to "0,00".
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("integer") << "12"
                             << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("two decimals kept") << "12,50"
                                       << "12,50";
    // Three or more decimals are kept as they are, never cut to two.
    QTest::newRow("three decimals kept") << "7,125"
                                         << "7,125";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("trailing comma") << "5,"
                                    << "5,00";
    QTest::newRow("comma alone") << ","
                                 << "0,00";
  }
  void completes() {
    QFETCH(QString, text);
    QFETCH(QString, completed);
    QCOMPARE(QString::fromStdString(CompletaDecimali(text.toStdString())), completed);
  }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
