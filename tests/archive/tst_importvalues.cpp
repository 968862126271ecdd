// Figures, dates and times of a file to import, as banks, card issuers and
// spreadsheets write them.
#include <QtTest>

#include "ComposedText.h"
#include "ImportValues.h"

// Both enums are QFETCH column types, and Qt can store them in test data only once they are
// declared as metatypes.
Q_DECLARE_METATYPE(SeparatoreDecimale)
Q_DECLARE_METATYPE(IndizioDecimali)

class TestImportValues : public QObject {
  Q_OBJECT

 private slots:
  void readsFigures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<SeparatoreDecimale>("mark");
    QTest::addColumn<QString>("read");  // "-" before a negative; empty: refused
    const auto comma = SeparatoreDecimale::Virgola;
    const auto point = SeparatoreDecimale::Punto;
    QTest::newRow("plain") << "12,5" << comma << "12,5";
    QTest::newRow("sign and thousands") << "-1.234,56" << comma << "-1234,56";
    QTest::newRow("euro after") << QString::fromUtf8("1.234,56 €") << comma << "1234,56";
    QTest::newRow("EUR before, plus") << "EUR +45,30" << comma << "45,30";
    // A minus written after the digits is read as a sign, moved to the front.
    QTest::newRow("minus after") << "2,00-" << comma << "-2,00";
    QTest::newRow("typographic minus") << QString::fromUtf8("−3,10") << comma << "-3,10";
    QTest::newRow("no-break space as thousands") << QString::fromUtf8("1\u00a0200,00") << comma << "1200,00";
    // Whatever mark the text uses, the figure read always uses a comma for decimals.
    QTest::newRow("dot decimals") << "12.50" << point << "12,50";
    QTest::newRow("dot decimals, comma thousands") << "1,234,567.8" << point << "1234567,8";
    // Leading zeros are dropped; "007,50" reads as "7,50".
    QTest::newRow("leading zeros") << "007,50" << comma << "7,50";
    // A missing whole part becomes "0".
    QTest::newRow("a comma alone before decimals") << ",5" << comma << "0,5";
    // After a thousands mark exactly three digits must follow, so a group of two is refused.
    QTest::newRow("thousands in groups of three only") << "1.23,45" << comma << "";
    QTest::newRow("two decimal marks") << "1,2,3" << comma << "";
    QTest::newRow("letters") << "dodici" << comma << "";
    QTest::newRow("empty") << "" << comma << "";
  }
  void readsFigures() {
    QFETCH(QString, text);
    QFETCH(SeparatoreDecimale, mark);
    QFETCH(QString, read);
    const auto figure = LeggiCifra(text.toStdString(), mark);
    // A refused figure becomes an empty QString, which is why the "read" column uses "" for
    // refusal.
    QCOMPARE(figure ? QString::fromStdString((figure->negativa ? "-" : "") + figure->testo) : QString(), read);
  }

  void tellsTheDecimalMarkOfAColumn_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<IndizioDecimali>("hint");
    QTest::newRow("Italian") << QStringList({"1,5", "1.234,56", "12"}) << IndizioDecimali::Virgola;
    QTest::newRow("a card issuer's") << QStringList({"12.50", "1,234.56"}) << IndizioDecimali::Punto;
    // A mark repeated in one figure cannot be the decimal one, so the comma is.
    QTest::newRow("thousands repeated tell the other mark") << QStringList({"1.234.567"}) << IndizioDecimali::Virgola;
    QTest::newRow("1.234 beside 12,50") << QStringList({"1.234", "12,50"}) << IndizioDecimali::Virgola;
    // "1.234" fits both readings; the empty value and the whole "5" decide nothing, so the column
    // stays ambiguous.
    QTest::newRow("1.234 alone") << QStringList({"1.234", "", "5"}) << IndizioDecimali::Ambiguo;
    QTest::newRow("both marks as decimals") << QStringList({"1,5", "2.5"}) << IndizioDecimali::Contraddittorio;
    QTest::newRow("whole figures") << QStringList({"12", "-5"}) << IndizioDecimali::Nessuno;
  }
  void tellsTheDecimalMarkOfAColumn() {
    QFETCH(QStringList, values);
    QFETCH(IndizioDecimali, hint);
    std::vector<std::string> kept;
    for (const QString& value : values) kept.push_back(value.toStdString());
    // The views are built only after every push_back, so no growth of kept can move the strings
    // they point into.
    const std::vector<std::string_view> views(kept.begin(), kept.end());
    QCOMPARE(DecimaliDellaColonna(views), hint);
  }

  void readsDatesAndTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");  // "date time"; empty: refused
    QTest::newRow("dd/mm/yyyy") << "05/03/2026"
                                << "05/03/2026 ";
    // A two-digit year is read as 2026 here, with 2026 passed as the second argument to LeggiData.
    QTest::newRow("d/m/yy") << "5/3/26"
                            << "05/03/2026 ";
    QTest::newRow("dots") << "05.03.2026"
                          << "05/03/2026 ";
    QTest::newRow("dashes") << "05-03-2026"
                            << "05/03/2026 ";
    QTest::newRow("ISO") << "2026-03-05"
                         << "05/03/2026 ";
    QTest::newRow("ISO with a time") << "2026-03-05T10:30:00"
                                     << "05/03/2026 10:30";
    QTest::newRow("a time after a blank") << "05/03/2026 9:05"
                                          << "05/03/2026 09:05";
    // A time of exactly midnight reads as no time, so the date stands alone.
    QTest::newRow("midnight is no time") << "05/03/2026 00:00:00"
                                         << "05/03/2026 ";
    QTest::newRow("a day that does not exist") << "31/02/2026"
                                               << "";
    QTest::newRow("no year") << "05/03"
                             << "";
    // Only two- or four-digit years are accepted.
    QTest::newRow("a year of three digits") << "24-03-0524"
                                            << "";
    QTest::newRow("a time that does not exist") << "05/03/2026 25:00"
                                                << "";
    QTest::newRow("text") << "ieri"
                          << "";
  }
  void readsDatesAndTimes() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    const auto date = LeggiData(text.toStdString(), 2026);
    // The time field is empty when there is none, so an accepted date alone ends in a blank, as
    // the expected strings do.
    QCOMPARE(date ? QString::fromStdString(date->data + " " + date->ora) : QString(), read);
  }

  void readsTimes() {
    // Seconds are dropped and a one-digit hour is padded to two.
    QCOMPARE(QString::fromStdString(LeggiOra("10:30:59").value_or("-")), QString("10:30"));
    QCOMPARE(QString::fromStdString(LeggiOra("7:05").value_or("-")), QString("07:05"));
    // QVERIFY2 reports the failing text by name.
    for (const char* wrong : {"10:60", "24:00", "10", "10:3", "dieci"}) QVERIFY2(!LeggiOra(wrong), wrong);
  }

  void countsCents() {
    // "12,5" has one decimal, completed to 50 cents: 12 × 100 + 50 = 1250.
    QCOMPARE(Centesimi("12,5").value_or(-1), 1250LL);
    QCOMPARE(Centesimi("0,07").value_or(-1), 7LL);
    QCOMPARE(Centesimi("1234").value_or(-1), 123400LL);
    // More than two decimals cannot be counted in cents and is refused.
    QVERIFY(!Centesimi("1,234"));
    // 123405 cents splits into 1234 and 05, the cents always written with two digits.
    QCOMPARE(QString::fromStdString(TestoCentesimi(123405)), QString("1234,05"));
  }

  void joinsAccentsWrittenAfterTheirLetter() {
    // A combining mark that follows its letter is joined with it into one precomposed letter.
    QCOMPARE(QString::fromStdString(ComponiAccenti("quantita\xCC\x80 Caffe\xCC\x81")),
             QString::fromUtf8("quantità Caffé"));
    // A mark no Windows-1252 letter carries, and one alone, pass unchanged.
    QCOMPARE(QString::fromStdString(ComponiAccenti("q\xCC\x80 \xCC\x81")), QString::fromUtf8("q\u0300 \u0301"));
  }
};

// No QApplication is created; the tests need no event loop.
QTEST_APPLESS_MAIN(TestImportValues)
#include "tst_importvalues.moc"
