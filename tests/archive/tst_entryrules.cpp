/*
 * Checks the rules of the numeric boxes, where numbers use a comma as the decimal separator. The
 * file covers the verdict on each key pressed and the result of a whole typed string. It also
 * covers the text a price or quantity box keeps when left, and how an amount is computed from a
 * quantity and a price. Invalid input always falls back to a default: 1 for a quantity and 0,00
 * for a price or amount.
 */
#include <QtTest>

#include "EntryRules.h"

// Declaring the metatype lets NumericKey be used as a QTest data column.
Q_DECLARE_METATYPE(NumericKey)

class TestEntryRules : public QObject {
  Q_OBJECT

 private slots:
  // Enter always moves on, and backspace is accepted. Digits and a first comma are accepted, while
  // a second comma, a full stop, letters and minus are discarded.
  void filtersKeys_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<NumericKey>("verdict");
    QTest::newRow("enter moves on") << "12" << QChar('\r') << NumericKey::MoveNext;
    QTest::newRow("enter moves on even over the limit") << "40000000" << QChar('\r') << NumericKey::MoveNext;
    QTest::newRow("backspace over the limit") << "40000000" << QChar('\b') << NumericKey::Accept;
    QTest::newRow("digit into empty box") << "" << QChar('7') << NumericKey::Accept;
    QTest::newRow("comma into empty box") << "" << QChar(',') << NumericKey::Accept;
    QTest::newRow("second comma") << "1,5" << QChar(',') << NumericKey::Discard;
    QTest::newRow("full stop") << "1" << QChar('.') << NumericKey::Discard;
    QTest::newRow("letter") << "" << QChar('a') << NumericKey::Discard;
    QTest::newRow("minus") << "" << QChar('-') << NumericKey::Discard;
    // The limit is judged on the text already in the box, before the key. So "30000000" still
    // takes a ninth digit.
    QTest::newRow("ninth digit after the limit") << "30000000" << QChar('0') << NumericKey::Accept;
    // Once the text before the key is above the limit, such as 300000000, or cannot be converted,
    // such as "1.5", any key resets the box. This holds even for a key that would otherwise be
    // discarded.
    QTest::newRow("any key above the limit resets") << "300000000" << QChar('1') << NumericKey::ResetToDefault;
    QTest::newRow("even a refused key resets above the limit")
        << "300000000" << QChar('x') << NumericKey::ResetToDefault;
    QTest::newRow("unconvertible text resets") << "1.5" << QChar('1') << NumericKey::ResetToDefault;
  }
  void filtersKeys() {
    QFETCH(QString, before);
    QFETCH(QChar, key);
    QFETCH(NumericKey, verdict);
    QCOMPARE(FiltroTastoNumerico(before.toStdString(), key.unicode()), verdict);
  }

  // DigitaNumero applies a whole string at once, starting from an empty box. One refused character
  // refuses the whole string. Nine digits pass, but ten give OverLimit.
  void typesText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain amount") << "12,50" << int(TypingOutcome::Typed) << "12,50";
    QTest::newRow("point refused") << "12.50" << int(TypingOutcome::RefusedCharacter) << "";
    QTest::newRow("second comma refused") << "1,2,3" << int(TypingOutcome::RefusedCharacter) << "";
    QTest::newRow("blank refused") << "1 000" << int(TypingOutcome::RefusedCharacter) << "";
    QTest::newRow("nine digits pass") << "300000000" << int(TypingOutcome::Typed) << "300000000";
    QTest::newRow("ten digits over the limit") << "3000000000" << int(TypingOutcome::OverLimit) << "";
  }
  void typesText() {
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    const Typing result = DigitaNumero("", typed.toStdString());
    QCOMPARE(int(result.outcome), outcome);
    // The text is only meaningful when the string was typed, so it is compared only then.
    if (result.outcome == TypingOutcome::Typed) QCOMPARE(QString::fromStdString(result.text), text);
  }

  // A price box is left with at least two decimals and at most four. Longer input is rounded:
  // 1,23456 gives 1,2346 and 12,34567 gives 12,3457. A leading comma gains a 0. An empty box, a
  // lone comma or unconvertible text gives 0,00.
  void leavesPriceBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::newRow("integer") << "12"
                             << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("five decimals rounded to four") << "1,23456"
                                                   << "1,2346";
    QTest::newRow("12,34567") << "12,34567"
                              << "12,3457";
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("comma alone") << ","
                                 << "0,00";
    QTest::newRow("unconvertible") << "1.5"
                                   << "0,00";
  }
  void leavesPriceBox() {
    QFETCH(QString, text);
    QFETCH(QString, left);
    QCOMPARE(QString::fromStdString(UscitaImporto(text.toStdString())), left);
  }

  // A quantity box keeps only the decimals it needs, so 2,50 becomes 2,5 and 2 stays 2.
  void leavesQuantityBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::newRow("integer stays") << "2"
                                   << "2";
    QTest::newRow("trailing zero dropped") << "2,50"
                                           << "2,5";
    QTest::newRow("four decimals") << "0,3333"
                                   << "0,3333";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("comma alone") << ","
                                 << "1";
    // Anything worth zero, including 0,00001, which rounds to zero at four decimals, gives 1, as
    // do an empty box and unconvertible text.
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("zero with decimals") << "0,00"
                                        << "1";
    QTest::newRow("rounds to zero") << "0,00001"
                                    << "1";
    QTest::newRow("leading comma") << ",5"
                                   << "0,5";
    QTest::newRow("unconvertible") << "x"
                                   << "1";
  }
  void leavesQuantityBox() {
    QFETCH(QString, text);
    QFETCH(QString, left);
    QCOMPARE(QString::fromStdString(UscitaQuantita(text.toStdString())), left);
  }

  // The amount is quantity times price, rounded to two decimals: 3 × 0,3333 = 0,9999 gives 1,00.
  // These rows pin the rounding: 0,125 gives 0,13, while 1,005 gives 1,00 and 2,675 gives 2,67.
  // Any change to how the product is rounded must keep all three.
  void computesAmount_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("newQuantity");
    QTest::addColumn<QString>("newPrice");
    QTest::addColumn<QString>("newAmount");
    QTest::newRow("2 x 1,5") << "2"
                             << "1,5" << true << "2"
                             << "1,5"
                             << "3,00";
    QTest::newRow("3 x 0,3333") << "3"
                                << "0,3333" << true << "3"
                                << "0,3333"
                                << "1,00";
    QTest::newRow("0,125") << "1"
                           << "0,125" << true << "1"
                           << "0,125"
                           << "0,13";
    QTest::newRow("1,005") << "1"
                           << "1,005" << true << "1"
                           << "1,005"
                           << "1,00";
    QTest::newRow("2,675") << "1"
                           << "2,675" << true << "1"
                           << "2,675"
                           << "2,67";
    // The amount is always recomputed from the other two boxes, never kept as typed. Empty boxes
    // take the defaults 1 and 0,00.
    QTest::newRow("typed amount replaced") << "1"
                                           << "0,00" << true << "1"
                                           << "0,00"
                                           << "0,00";
    QTest::newRow("empty boxes get defaults") << ""
                                              << "" << true << "1"
                                              << "0,00"
                                              << "0,00";
    QTest::newRow("12,3457 x 1") << "1"
                                 << "12,3457" << true << "1"
                                 << "12,3457"
                                 << "12,35";
    // When either value cannot be read, ok is false and all three boxes return to 1, 0,00 and
    // 0,00.
    QTest::newRow("bad quantity") << "abc"
                                  << "2,00" << false << "1"
                                  << "0,00"
                                  << "0,00";
    QTest::newRow("bad price") << "2"
                               << "1.5" << false << "1"
                               << "0,00"
                               << "0,00";
  }
  void computesAmount() {
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(bool, ok);
    const ImportoCalcolato result = CalcolaImporto(quantity.toStdString(), price.toStdString());
    QCOMPARE(result.ok, ok);
    // QTEST compares against the data column of that name, so the three expected texts are fetched
    // without QFETCH.
    QTEST(QString::fromStdString(result.quantita), "newQuantity");
    QTEST(QString::fromStdString(result.prezzo), "newPrice");
    QTEST(QString::fromStdString(result.importo), "newAmount");
  }
};

QTEST_APPLESS_MAIN(TestEntryRules)
#include "tst_entryrules.moc"
