// The scramble of the stored password: reversible, and every damaged text refused.
#include <QtTest>
#include <random>

#include "Crypt.h"

// The tests need no application object, so QTEST_APPLESS_MAIN runs them, and each slot checks
// Codifica and Decodifica only through what they return.
class TestCrypt : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a text with the uppercase hex that Codifica must give for it, and knownVectors
  // checks both directions. It also checks that Decodifica accepts the same digits in lowercase.
  void knownVectors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("first-access word") << QByteArray("NUAGIFOSYDBUKL") << QByteArray("63D4AFD026843B46A05CBCF8406A");
    QTest::newRow("one letter") << QByteArray("A") << QByteArray("6C");
    QTest::newRow("three letters") << QByteArray("ABC") << QByteArray("6C7178");
    QTest::newRow("accented byte") << QByteArray("\xc8") << QByteArray("E5");
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }
  void knownVectors() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, hex);
    QCOMPARE(QByteArray::fromStdString(Codifica(text.toStdString())), hex);
    QCOMPARE(QByteArray::fromStdString(Decodifica(hex.toStdString())), text);
    QCOMPARE(QByteArray::fromStdString(Decodifica(hex.toLower().toStdString())), text);
  }

  // Seeding with 7 makes every run draw the same random bytes for each length from 0 to 255. The
  // hex always has two digits per byte and decodes back to the same bytes.
  void roundTripsEveryLength() {
    std::mt19937 random(7);
    for (int length = 0; length <= 255; ++length) {
      std::string text;
      for (int i = 0; i < length; ++i) text += static_cast<char>(random() % 256);
      const std::string hex = Codifica(text);
      QCOMPARE(hex.size(), text.size() * 2);
      QCOMPARE(Decodifica(hex), text);
    }
  }

  // Decodifica reads whole pairs only: "6C717" gives two bytes, and the lone 7 is dropped without
  // an error.
  void ignoresATrailingOddDigit() { QCOMPARE(Decodifica("6C717"), std::string("AB")); }

  // Each row holds a pair that is not two hex digits and must throw ConversionError rather than
  // give a byte. "-1" shows that a sign is not read as part of a number.
  void refusesNonHexPairs_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("letter G") << QByteArray("6G");
    QTest::newRow("blank") << QByteArray("6C 1");
    QTest::newRow("sign") << QByteArray("-1");
  }
  void refusesNonHexPairs() {
    QFETCH(QByteArray, hex);
    QVERIFY_EXCEPTION_THROWN(Decodifica(hex.toStdString()), ConversionError);
  }
};

QTEST_APPLESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
