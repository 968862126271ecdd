#include <QtTest>
#include <random>

#include "Cp1252.h"

class TestCp1252 : public QObject {
  Q_OBJECT

 private slots:
  void showsEveryByteVisibly_data() {
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << QByteArray("Pane 1,20") << QString("Pane 1,20");
    QTest::newRow("euro and accents") << QByteArray("\x80 caff\xe8 \xc8") << QString::fromUtf8("€ caffè È");
    QTest::newRow("controls as their pictures") << QByteArray("a\tb\x7f") << QString::fromUtf8("a␉b␡");
    QTest::newRow("a byte Windows leaves undefined") << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("nothing") << QByteArray() << QString();
  }
  void showsEveryByteVisibly() {
    QFETCH(QByteArray, ansi);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(cp1252::toVisibleUtf8(ansi.toStdString())), shown);
  }

  // Every byte comes back from what is shown, and text already in the buffer stays.
  void everyByteComesBack() {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    std::string out = "riga: ";
    cp1252::appendVisibleUtf8(out, all);
    QVERIFY(out.rfind("riga: ", 0) == 0);
    QCOMPARE(cp1252::fromVisibleUtf8(out.substr(6)), std::optional<std::string>(all));
  }

  // Long runs of plain text broken by other bytes anywhere: the same as
  // each byte shown on its own.
  void showsMixedTextAsByteByByte() {
    std::mt19937 random(3);
    for (int trial = 0; trial < 5000; ++trial) {
      std::string ansi(random() % 40, ' ');
      for (char& c : ansi) c = static_cast<char>(random() % 6 == 0 ? random() % 256 : 0x20 + random() % 95);
      std::string byteByByte;
      for (const char c : ansi) byteByByte += cp1252::toVisibleUtf8(std::string(1, c));
      QCOMPARE(cp1252::toVisibleUtf8(ansi), byteByByte);
    }
  }
};

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
