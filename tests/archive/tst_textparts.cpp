#include <QtTest>

#include "TextParts.h"

class TestTextParts : public QObject {
  Q_OBJECT

 private slots:
  // Only the 26 plain letters change case: accented ones must match exactly.
  void changesCaseOfPlainLettersOnly() {
    QCOMPARE(MinuscoleAZ("AUTO \xc8 Z"), std::string("auto \xc8 z"));
    QCOMPARE(MaiuscoleAZ("abc \xe8 z1"), std::string("ABC \xe8 Z1"));
  }

  void parts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("shorter") << QByteArray("Pane") << 6 << QByteArray("Pane");
    QTest::newRow("longer") << QByteArray("Panettone") << 4 << QByteArray("Pane");
    QTest::newRow("empty") << QByteArray() << 3 << QByteArray();
  }
  void parts() {
    QFETCH(QByteArray, text);
    QFETCH(int, n);
    const std::string s = text.toStdString();
    QTEST(QByteArray::fromStdString(LeftPart(s, std::size_t(n))), "left");
  }

  void trimsCodesUpToBlank() {
    QCOMPARE(Trim("\x01\t Pane \r\n"), std::string("Pane"));
    QCOMPARE(Trim("\xa0Pane"), std::string("\xa0Pane"));  // a no-break space is text
  }

  void displayText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("LF CR LF CR") << QByteArray("A.\n\r\n\rB.") << QByteArray("A.\n\nB.");
    QTest::newRow("CR LF CR LF") << QByteArray("A.\r\n\r\nB.") << QByteArray("A.\n\nB.");
    QTest::newRow("stray controls") << QByteArray("A\x16\rB") << QByteArray("AB");
  }
  void displayText() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(DisplayText(message.toStdString())), shown);
  }
};

QTEST_APPLESS_MAIN(TestTextParts)
#include "tst_textparts.moc"
