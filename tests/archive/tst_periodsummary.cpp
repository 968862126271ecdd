/*
 * Exercises the period summary. DataDaElenchi builds a date from a day and a month name.
 * VerificaIntervallo accepts or refuses a start and an end date, giving the message to show.
 * CostruisciRiepilogo reads a year's archive and keeps the cards whose type contains a filter and
 * whose date lies in the interval, returning their rows, their count and their total. Every case
 * writes its archive into a fresh ProgramFolder, so no case sees another's file.
 */
#include <QtTest>

#include "ArchiveFixtures.h"
#include "PeriodSummary.h"

namespace {

// Six cards. Three have a fuel type, one has a maintenance type written in upper case, one is
// food, and one has a type beginning with a non-ASCII byte. Two fuel cards sit on either side of
// the end of March, so the interval ends can be checked.
std::vector<TSchedaSpesa> yearOfCards() {
  return {makeCard("Pieno", "01/03/2024", "1", "50,00", "50,00", "Carburante auto"),
          makeCard("Gomme", "15/03/2024", "4", "80,00", "320,00", "Manutenzione AUTO"),
          makeCard("Pane", "15/03/2024", "1", "2,00", "2,00", "Alimentari"),
          makeCard("Pieno", "31/03/2024", "1", "0,10", "0,10", "Carburante auto"),
          makeCard("Pieno", "01/04/2024", "1", "0,20", "0,20", "Carburante auto"),
          makeCard("Tassa", "10/03/2024", "1", "5", "5", "\xc8 tassa")};
}

}  // namespace

class TestPeriodSummary : public QObject {
  Q_OBJECT

 private slots:
  // The year is passed with blanks around it and comes back trimmed. An empty month name is not
  // refused: it leaves the month part empty, so two slashes end up side by side.
  void buildsDatesFromTheLists_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("date");
    QTest::newRow("March") << "05"
                           << "Marzo"
                           << "05/03/2024";
    QTest::newRow("December") << "31"
                              << "Dicembre"
                              << "31/12/2024";
    QTest::newRow("unknown month") << "05"
                                   << ""
                                   << "05//2024";
  }
  void buildsDatesFromTheLists() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, date);
    QCOMPARE(QString::fromStdString(DataDaElenchi(day.toStdString(), month.toStdString(), " 2024 ")), date);
  }

  // Each row carries the RifiutoIntervallo field that is refused, as an int, or -1 when the
  // interval is accepted. The end date's own year decides whether it exists, so 29/02/2023 is
  // refused as Fine even though 2024 is passed. The expected texts keep the "\n\r\n\r" separator
  // the function returns.
  void checksTheInterval_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("refused");  // -1: accepted
    QTest::addColumn<QString>("text");
    QTest::newRow("one day") << "15/03/2024"
                             << "15/03/2024" << -1 << "";
    QTest::newRow("leap day") << "29/02/2024"
                              << "01/03/2024" << -1 << "";
    QTest::newRow("thirty-first of April")
        << "31/04/2024"
        << "01/05/2024" << int(RifiutoIntervallo::Inizio)
        << QString::fromUtf8(
               "Attenzione: la data 31/04/2024 non esiste.\n\r\n\rPer poter visualizzare il riepilogo "
               "è necessario indicare una data valida.");
    QTest::newRow("no leap day at the end")
        << "01/02/2023"
        << "29/02/2023" << int(RifiutoIntervallo::Fine)
        << QString::fromUtf8(
               "Attenzione: la data 29/02/2023 non esiste.\n\r\n\rPer poter visualizzare il riepilogo "
               "è necessario indicare una data valida.");
    QTest::newRow("reversed")
        << "10/03/2024"
        << "09/03/2024" << int(RifiutoIntervallo::Ordine)
        << QString::fromUtf8(
               "Attenzione: la data di fine intervallo (09/03/2024) non può essere anteriore a quella "
               "di inizio intervallo (10/03/2024).\n\r\n\rPer poter visualizzare il riepilogo è "
               "necessario indicare un intervallo di tempo valido.");
  }
  void checksTheInterval() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, refused);
    QFETCH(QString, text);
    // The refusal is an optional, empty when the interval is accepted, so has_value must agree
    // with refused >= 0. Field and text are compared only when a refusal is present.
    const auto refusal = VerificaIntervallo(start.toStdString(), end.toStdString(), 2024);
    QCOMPARE(refusal.has_value(), refused >= 0);
    if (!refusal) return;
    QCOMPARE(int(refusal->campo), refused);
    QCOMPARE(QString::fromStdString(refusal->text), text);
  }

  // The filter is trimmed, folded to lower case for A to Z only, and searched anywhere inside the
  // type. March with "auto" takes 50,00 + 320,00 + 0,10 = 370,10. "carburante" from the last of
  // March to the first of April takes 0,10 + 0,20 = 0,30, so both ends count. "a" on one day takes
  // 320,00 + 2,00 = 322,00. A non-ASCII byte matches only the identical byte, and an amount stored
  // as "5" is totalled as 5,00.
  void selectsByTypeAndDate_data() {
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QString>("total");
    QTest::newRow("auto selects both types") << QByteArray("auto") << "01/03/2024"
                                             << "31/03/2024" << QStringList({"Pieno", "Gomme", "Pieno"}) << "370,10";
    QTest::newRow("upper case and blanks") << QByteArray("  AUTO ") << "01/03/2024"
                                           << "31/03/2024" << QStringList({"Pieno", "Gomme", "Pieno"}) << "370,10";
    QTest::newRow("whole type") << QByteArray("carburante auto") << "01/03/2024"
                                << "31/03/2024" << QStringList({"Pieno", "Pieno"}) << "50,10";
    QTest::newRow("inside a word") << QByteArray("uto") << "01/03/2024"
                                   << "31/03/2024" << QStringList({"Pieno", "Gomme", "Pieno"}) << "370,10";
    QTest::newRow("both ends included") << QByteArray("carburante") << "31/03/2024"
                                        << "01/04/2024" << QStringList({"Pieno", "Pieno"}) << "0,30";
    QTest::newRow("one day") << QByteArray("a") << "15/03/2024"
                             << "15/03/2024" << QStringList({"Gomme", "Pane"}) << "322,00";
    QTest::newRow("accents match exactly") << QByteArray("\xe8") << "01/01/2024"
                                           << "31/12/2024" << QStringList() << "0,00";
    QTest::newRow("accent as stored") << QByteArray("\xc8") << "01/01/2024"
                                      << "31/12/2024" << QStringList({"Tassa"}) << "5,00";
  }
  void selectsByTypeAndDate() {
    QFETCH(QByteArray, filter);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, products);
    QFETCH(QString, total);
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), yearOfCards());
    const Riepilogo summary =
        CostruisciRiepilogo(folder.archive(), filter.toStdString(), start.toStdString(), end.toStdString(), 2024);
    QVERIFY(summary.complete);
    QStringList listed;
    // Each summary row is fixed-width text whose product occupies 45 characters from column 50.
    // Cutting and trimming that span gives the products in archive order.
    for (const std::string& row : summary.rows.texts()) listed << QString::fromStdString(row.substr(50, 45)).trimmed();
    QCOMPARE(listed, products);
    // The count is a decimal string that must equal the number of rows listed.
    QCOMPARE(QString::fromStdString(summary.count), QString::number(products.size()));
    QCOMPARE(QString::fromStdString(summary.total), total);
  }

  // No archive exists for the year. Building the summary still leaves an archive file behind, and
  // reports no rows, a count of "0" and a total of "0,00".
  void yearWithoutArchive() {
    ProgramFolder folder;
    const Riepilogo summary = CostruisciRiepilogo(folder.archive(), "auto", "01/01/2024", "31/12/2024", 2024);
    QVERIFY(folder.exists("2024.rsa"));
    QVERIFY(summary.rows.empty());
    QCOMPARE(QString::fromStdString(summary.count), QString("0"));
    QCOMPARE(QString::fromStdString(summary.total), QString("0,00"));
  }

  // A card with an impossible date, or with an unreadable amount, is inserted second, right after
  // the first fuel card of 50,00. With the bad date, the summary stops before listing it: one row.
  // With the bad amount, its row is already listed but its amount is not added: two rows. Either
  // way complete is false, the count is "0", and the total is the raw running sum "50" without
  // decimals.
  void stopsSilentlyAtAnUnreadableCard_data() {
    QTest::addColumn<QString>("badDate");
    QTest::addColumn<QString>("badAmount");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("date") << "31/02/2024"
                          << "1,00" << 1 << "50";
    QTest::newRow("amount") << "05/03/2024"
                            << "x" << 2 << "50";
  }
  void stopsSilentlyAtAnUnreadableCard() {
    QFETCH(QString, badDate);
    QFETCH(QString, badAmount);
    QFETCH(int, rows);
    QFETCH(QString, total);
    ProgramFolder folder;
    auto cards = yearOfCards();
    cards.insert(cards.begin() + 1,
                 makeCard("Guasto", badDate.toStdString(), "1", "1,00", badAmount.toStdString(), "Carburante auto"));
    writeArchive(folder.path("2024.rsa"), cards);
    const Riepilogo summary = CostruisciRiepilogo(folder.archive(), "auto", "01/03/2024", "31/03/2024", 2024);
    QVERIFY(!summary.complete);
    QCOMPARE(int(summary.rows.size()), rows);
    QCOMPARE(QString::fromStdString(summary.count), QString("0"));
    QCOMPARE(QString::fromStdString(summary.total), total);
  }
};

QTEST_APPLESS_MAIN(TestPeriodSummary)
#include "tst_periodsummary.moc"
