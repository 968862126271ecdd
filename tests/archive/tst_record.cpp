/*
 * Checks the fixed-size card record and the code-page conversion. kFields describes each field of
 * TSchedaSpesa as a length byte at an offset followed by capacity content bytes, with a member
 * pointer so tests can reach any field generically. EncodeRecord writes a card into RecordBytes
 * and DecodeRecord reads it back. cp1252::fromUtf8 returns an empty optional for text the code
 * page cannot hold, and cp1252::toUtf8 converts the other way.
 */
#include <QtTest>

#include "Cp1252.h"
#include "TSchedaSpesa.h"

class TestRecord : public QObject {
  Q_OBJECT

 private slots:
  // Fields follow each other with no gap. Each takes its capacity plus one length byte, and the
  // last one ends exactly at kRecordSize.
  void layoutCoversTheRecordExactly() {
    std::size_t next = 0;
    for (const auto& field : kFields) {
      QCOMPARE(field.offset, next);
      next += field.capacity + 1;
    }
    QCOMPARE(next, kRecordSize);
  }

  void roundTripsEveryField() {
    TSchedaSpesa card;
    int i = 0;
    // Each field gets a different two-byte value ("a1", "b1", and so on), so a field read from a
    // neighbour's place would break the equality.
    for (const auto& field : kFields) card.*field.member = std::string(1, static_cast<char>('a' + i++)) + "1";
    QVERIFY(DecodeRecord(EncodeRecord(card).data()) == card);
  }

  // Bytes up to blank, which includes tabs and control codes, are dropped from both ends before
  // storing. Text longer than a field's capacity is cut: 300 bytes of payer become 250, and a time
  // with seconds keeps five characters. Inner blanks stay.
  void writesTrimmedAndCut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("blanks at both ends") << "Prodotto" << QByteArray("  Pane \t") << QByteArray("Pane");
    QTest::newRow("control characters trimmed") << "UM" << QByteArray("\x01kg\x1f") << QByteArray("kg");
    QTest::newRow("payer cut to 250") << "Pagatore" << QByteArray(300, 'p') << QByteArray(250, 'p');
    QTest::newRow("time cut to 5") << "Ora" << QByteArray("10:30:15") << QByteArray("10:30");
    QTest::newRow("inner blanks kept") << "Luogo" << QByteArray("ric. n. 12") << QByteArray("ric. n. 12");
    QTest::newRow("euro sign is one byte") << "Pagamento" << QByteArray("\x80 contanti") << QByteArray("\x80 contanti");
  }
  void writesTrimmedAndCut() {
    QFETCH(QString, field);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, stored);
    const FieldLayout& layout = kFields[FieldIndex(field.toStdString())];
    TSchedaSpesa card;
    card.*layout.member = typed.toStdString();
    const RecordBytes bytes = EncodeRecord(card);
    // The length byte is compared as unsigned char because a length such as 250 does not fit a
    // signed char.
    QCOMPARE(static_cast<unsigned char>(bytes[layout.offset]), static_cast<unsigned char>(stored.size()));
    QCOMPARE(QByteArray(bytes.data() + layout.offset + 1, stored.size()), stored);
    QCOMPARE(QByteArray::fromStdString(DecodeRecord(bytes.data()).*layout.member), stored);
  }

  // Content bytes past a zero length are ignored, so a record of filler with every length byte at
  // zero decodes as a default card.
  void readsZeroLengthAsEmpty() {
    RecordBytes bytes{};
    bytes.fill('x');
    for (const auto& field : kFields) bytes[field.offset] = 0;
    QVERIFY(DecodeRecord(bytes.data()) == TSchedaSpesa{});
  }

  // A damaged file may state a length beyond the field: it is read as the
  // capacity and never reaches into the next field.
  void clampsLengthByteToCapacity_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("date") << "Data";
    QTest::newRow("time") << "Ora";
    QTest::newRow("last field") << "Pagamento";
  }
  // This field's length byte says 255 over content of 'a', while every other field has length zero
  // over filler 'n'. The last field is among the rows, so the read must also stay inside the
  // record's end.
  void clampsLengthByteToCapacity() {
    QFETCH(QString, field);
    const std::size_t index = FieldIndex(field.toStdString());
    const FieldLayout& layout = kFields[index];
    RecordBytes bytes{};
    bytes.fill('n');
    for (const auto& other : kFields) bytes[other.offset] = 0;
    bytes[layout.offset] = static_cast<char>(255);
    std::fill_n(bytes.begin() + layout.offset + 1, layout.capacity, 'a');
    const TSchedaSpesa card = DecodeRecord(bytes.data());
    QCOMPARE(card.*layout.member, std::string(layout.capacity, 'a'));
    for (const auto& other : kFields)
      if (&other != &layout) QVERIFY((card.*other.member).empty());
  }

  // Names are matched case-sensitively. An unknown name returns kFieldCount, which is not a usable
  // index.
  void findsFieldsByName() {
    QCOMPARE(FieldIndex("Prodotto"), std::size_t(0));
    QCOMPARE(FieldIndex("Pagamento"), std::size_t(11));
    QCOMPARE(FieldIndex("prodotto"), kFieldCount);
  }

  // Each row gives the same text as UTF-8 and in the code page, and the conversion is checked both
  // ways.
  void convertsCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("ascii") << "Pane" << QByteArray("Pane");
    QTest::newRow("euro") << QString::fromUtf8("€ 5") << QByteArray("\x80 5");
    QTest::newRow("accents") << QString::fromUtf8("Quantità è") << QByteArray("Quantit\xe0 \xe8");
    QTest::newRow("curly quotes") << QString::fromUtf8("“x”") << QByteArray("\x93x\x94");
  }
  void convertsCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    // fromUtf8 must succeed for every row here before its bytes are compared.
    const auto encoded = cp1252::fromUtf8(text.toUtf8().toStdString());
    QVERIFY(encoded.has_value());
    QCOMPARE(QByteArray::fromStdString(*encoded), ansi);
    QCOMPARE(QString::fromStdString(cp1252::toUtf8(ansi.toStdString())), text);
  }

  // A character outside the code page, a lead byte with no continuation, and a continuation with
  // no lead all give an empty optional, never a partial string.
  void refusesWhatTheCodePageCannotHold_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("greek") << QString::fromUtf8("α").toUtf8();
    QTest::newRow("emoji") << QString::fromUtf8("😀").toUtf8();
    QTest::newRow("malformed") << QByteArray("\xc3");
    QTest::newRow("stray continuation") << QByteArray("a\x80");
  }
  void refusesWhatTheCodePageCannotHold() {
    QFETCH(QByteArray, utf8);
    QVERIFY(!cp1252::fromUtf8(utf8.toStdString()).has_value());
  }

  // The whole code page, both ways, against the published table.
  void convertsEveryByteOfTheCodePage_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("codePoint");
    // 0x80-0x9F; the five bytes the code page leaves undefined stand for the C1 control of the same value.
    const uint high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                           0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Byte 0 is left out. Bytes outside 0x80–0x9F stand for the code point of the same value, and
    // the 32 bytes in that range take theirs from the table, indexed by byte − 0x80.
    for (int byte = 1; byte < 256; ++byte) {
      const uint codePoint = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : uint(byte);
      QTest::newRow(qPrintable(QString("0x%1 U+%2").arg(byte, 2, 16, QChar('0')).arg(codePoint, 4, 16, QChar('0'))))
          << byte << codePoint;
    }
  }
  void convertsEveryByteOfTheCodePage() {
    QFETCH(int, byte);
    QFETCH(uint, codePoint);
    const std::string ansi(1, char(byte));
    const char32_t character = codePoint;
    const QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
    QCOMPARE(QByteArray::fromStdString(cp1252::toUtf8(ansi)), utf8);
    // value_or("none") turns a refusal into a four-byte string, which can never equal the single
    // expected byte.
    QCOMPARE(cp1252::fromUtf8(utf8.toStdString()).value_or("none"), ansi);
  }

  // Bytes 1 to 255, NUL excluded, must pass through toUtf8 and back unchanged. value() throws if
  // the way back is refused.
  void everyByteSurvivesARoundTrip() {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    QCOMPARE(cp1252::fromUtf8(cp1252::toUtf8(all)).value(), all);
  }
};

QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
