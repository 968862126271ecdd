/*
 * Checks byte-string helpers. MinuscoleAZ and MaiuscoleAZ change case for A to Z only. FindLowerAZ
 * searches for a lower-case pattern while ignoring the case of A to Z in the text. LeftPart takes
 * a prefix, Trim strips control bytes and blanks, and DisplayText normalises line breaks in
 * messages and drops other control codes.
 */
#include <QtTest>
#include <random>

#include "TextParts.h"

class TestTextParts : public QObject {
  Q_OBJECT

 private slots:
  // Only the 26 plain letters change case: accented ones must match exactly.
  void changesCaseOfPlainLettersOnly() {
    QCOMPARE(MinuscoleAZ("AUTO \xc8 Z"), std::string("auto \xc8 z"));
    QCOMPARE(MaiuscoleAZ("abc \xe8 z1"), std::string("ABC \xe8 Z1"));
  }

  // Either case of A to Z matches; every other byte only itself. Places on
  // both sides of each sixteen-byte block and in the last few bytes.
  void findsLowerAZ_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("wanted");
    QTest::addColumn<int>("at");
    const QByteArray filler(40, '.');
    // The filler is 40 dots, so a match at 40 lies past two sixteen-byte blocks and a match at 14
    // straddles the first block's end. An empty pattern is found at once, at 0. '[' and '@' sit
    // next to 'Z' and 'A' and differ from '{' and '`' only in the 0x20 bit, so folding must not
    // make them match.
    QTest::newRow("either case") << QByteArray("Pane INTEGRALE") << QByteArray("integrale") << 5;
    QTest::newRow("the first place") << QByteArray("Pane") << QByteArray("pa") << 0;
    QTest::newRow("nowhere") << filler << QByteArray("pane") << -1;
    QTest::newRow("longer than the text") << QByteArray("pan") << QByteArray("pane") << -1;
    QTest::newRow("empty: at once") << QByteArray("pane") << QByteArray() << 0;
    QTest::newRow("ends and middle differ") << filler + "pxne" << QByteArray("pane") << -1;
    QTest::newRow("the first of two") << filler + "PANE" + filler + "pane" << QByteArray("pane") << 40;
    QTest::newRow("across a block's end") << filler.left(14) + "Pane" << QByteArray("pane") << 14;
    QTest::newRow("the very end of a long text") << filler + "paNE" << QByteArray("pane") << 40;
    QTest::newRow("one character") << filler + "Z" << QByteArray("z") << 40;
    QTest::newRow("accented letters only as they are") << filler + "\xc8 \xe8" << QByteArray("\xe8") << 42;
    QTest::newRow("no case beyond the letters") << filler + "[@" << QByteArray("{`") << -1;
    QTest::newRow("a whole text") << QByteArray("ABC") << QByteArray("abc") << 0;
  }
  void findsLowerAZ() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, wanted);
    QFETCH(int, at);
    const std::size_t found = FindLowerAZ(text.toStdString(), wanted.toStdString());
    // npos becomes -1 so that "not found" fits the int column.
    QCOMPARE(found == std::string_view::npos ? -1 : int(found), at);
  }

  // Against a letter-by-letter search, on texts of a few letters where
  // near-matches abound.
  void findsWhatALetterByLetterSearchFinds() {
    // The reference folds the whole text with MinuscoleAZ and uses std::string::find, so
    // FindLowerAZ must agree with it everywhere, npos included. The fixed seed 7 draws the same
    // 20000 cases on every run. Texts are 0 to 69 bytes over six symbols, including a blank and a
    // non-ASCII byte. Patterns are one to four bytes, already folded to lower case.
    const auto reference = [](const std::string& text, const std::string& wanted) {
      return MinuscoleAZ(text).find(wanted);
    };
    std::mt19937 random(7);
    const std::string letters = "aAbB \x80";
    for (int trial = 0; trial < 20000; ++trial) {
      std::string text(random() % 70, ' ');
      for (char& c : text) c = letters[random() % letters.size()];
      std::string wanted(1 + random() % 4, ' ');
      for (char& c : wanted) c = MinuscoleAZ(std::string(1, letters[random() % letters.size()]))[0];
      QCOMPARE(FindLowerAZ(text, wanted), reference(text, wanted));
    }
  }

  void parts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("left");
    // LeftPart returns the first n bytes, or the whole text when it is shorter. An empty text
    // stays empty.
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
    // Bytes from the control codes up to the blank are stripped at both ends. 0xA0 lies above that
    // range and stays.
    QCOMPARE(Trim("\x01\t Pane \r\n"), std::string("Pane"));
    QCOMPARE(Trim("\xa0Pane"), std::string("\xa0Pane"));  // a no-break space is text
  }

  void displayText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    // Both orders of a double line break become two line feeds. Any other control code, a lone CR
    // included, is removed.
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
