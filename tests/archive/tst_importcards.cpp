// The rows of a file to import become cards as the register's Save makes
// them, all of them or none; what a bank or a card issuer writes is read as
// they mean it, and every row left out is said so.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "Cp1252.h"
#include "ImportCards.h"

namespace {

// One fixed Momento, passed to every SchedeDaImportare call in this file, so each run hands the
// import the same value.
const Momento kNow{2024, 3, 5, 9, 7, 0};

// A card's twelve fields between bars, in UTF-8.
QString textOf(const TSchedaSpesa& card) {
  QStringList fields;
  // kFields gives the order and a pointer to member for each field. Each value is turned from
  // Windows-1252 into UTF-8, so an accented letter compares equal to the QStrings written in the
  // expected rows.
  for (const FieldLayout& field : kFields) fields << QString::fromStdString(cp1252::toUtf8(card.*field.member));
  return fields.join('|');
}

// Turns UTF-8 messages, such as result.rifiuti, into a QStringList so QCOMPARE can check them
// against the expected texts.
QStringList texts(const std::vector<std::string>& utf8) {
  QStringList out;
  for (const std::string& text : utf8) out << QString::fromStdString(text);
  return out;
}

// Only the year is set and every other option keeps its default. So a row of another year is
// refused, and a file without a type column needs options.tipologia, as the later tests show.
OpzioniImportazione of2024() {
  OpzioniImportazione options;
  options.anno = 2024;
  return options;
}

// The path every test takes: text lines split by rowsOfLines, then SchedeDaImportare with kNow.
// present holds ChiaveDoppione keys of stored cards; it is empty by default, so no row counts as a
// duplicate.
SchedeImportate imported(const QStringList& lines, const OpzioniImportazione& options = of2024(),
                         const std::unordered_set<std::string>& present = {}) {
  return SchedeDaImportare(rowsOfLines(lines), options, present, kNow);
}

// One textOf line per card made, in the order of result.schede.
QStringList cardsOf(const SchedeImportate& result) {
  QStringList made;
  for (const TSchedaSpesa& card : result.schede) made << textOf(card);
  return made;
}

// Each row's line and outcome: "3 entrata".
QStringList outcomesOf(const SchedeImportate& result) {
  // Indexed by the integer value of a row's esito, so these names must follow the order of the
  // EsitoRiga enumerators. A new outcome there needs its name here at the same place.
  static const char* const kNames[] = {"importata",  "doppione",  "entrata",  "rimborso",
                                       "altro anno", "riepilogo", "rifiutata"};
  QStringList outcomes;
  for (const RigaValutata& row : result.righe)
    outcomes << QString::number(row.riga) + " " + kNames[static_cast<int>(row.esito)];
  return outcomes;
}

}  // namespace

// Each slot feeds bar-separated text lines through imported. It then checks the cards, the per-row
// outcomes or the refusal message that result.
class TestImportCards : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs file lines, headings first, with the cards expected as textOf writes them. In
  // the first row Prezzo 1,5 and Importo 3 are stored as 1,50 and 3,00, while Quantita 2 stays as
  // written.
  void rowsBecomeCardsAsSaveMakesThem_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("every field") << QStringList({"Prodotto|Data|Ora|Luogo|Quantita|Prezzo|Importo|UM|Tipologia|"
                                                 "Pagatore|Beneficiario|Pagamento",
                                                 "Pane|01/02/2024|10:30|Scontrino 4|2|1,5|3|kg|Alimentari|Mario|"
                                                 "Anna|Contanti"})
                                 << QStringList({"Pane|01/02/2024|10:30|Scontrino 4|2|1,50|3,00|kg|Alimentari|Mario|"
                                                 "Anna|Contanti"});
    // Absent columns stay empty, except that Quantita becomes 1 and Prezzo takes the amount: 45,3
    // gives 1, 45,30 and 45,30.
    QTest::newRow("no time column: no time invented")
        << QStringList({"Prodotto|Data|Importo|Tipologia", "Bolletta|01/02/2024|45,3|Utenze"})
        << QStringList({"Bolletta|01/02/2024|||1|45,30|45,30||Utenze|||"});
    // Importo is computed from the two figures: 2,5 × 1,50 = 3,75.
    QTest::newRow("the amount is computed when its cell is empty")
        << QStringList({"Prodotto|Data|Quantita|Prezzo|Importo|Tipologia", "Pane|01/02/2024|2,5|1,5||Casa"})
        << QStringList({"Pane|01/02/2024|||2,5|1,50|3,75||Casa|||"});
    // Here the price is derived instead: 10 / 3 = 3,3333, kept to four decimals, while the amount
    // stays 10,00.
    QTest::newRow("an amount and a quantity without a price")
        << QStringList({"Prodotto|Data|Quantita|Importo|Tipologia", "Uova|01/02/2024|3|10|Casa"})
        << QStringList({"Uova|01/02/2024|||3|3,3333|10,00||Casa|||"});
    // 15,5 × 1376,95 = 21342,725, so the file's 21342,73 is accepted as its rounding. A total
    // further off is refused, as the 2 × 1,50 row in everyFaultOfEveryBadRowIsListed shows.
    QTest::newRow("a spreadsheet's rounding of quantity × price kept")
        << QStringList({"Prodotto|Data|Quantita|Prezzo|Importo|Tipologia", "Oro|01/02/2024|15,5|1376,95|21342,73|T"})
        << QStringList({"Oro|01/02/2024|||15,5|1376,95|21342,73||T|||"});
    // Dates are rewritten as dd/mm/yyyy, except A's short form, which is kept as written. Seconds
    // are dropped, so D's 10:30:15 becomes 10:30. E's time comes out of its date cell, F's
    // midnight leaves Ora empty, and G's own 09:15 wins over the 12:40 in its date cell.
    QTest::newRow("dates in every common form, times in the date cell or their own")
        << QStringList({"Prodotto|Data|Ora|Importo|Tipologia", "A|5/3/24||1|T", "B|2024-03-06||1|T",
                        "C|07.03.2024||1|T", "D|08-03-2024|10:30:15|1|T", "E|2024-03-09T18:05:00||1|T",
                        "F|10/03/2024 00:00:00||1|T", "G|11/03/2024 12:40|09:15|1|T"})
        << QStringList({"A|5/3/24|||1|1,00|1,00||T|||", "B|06/03/2024|||1|1,00|1,00||T|||",
                        "C|07/03/2024|||1|1,00|1,00||T|||", "D|08/03/2024|10:30||1|1,00|1,00||T|||",
                        "E|09/03/2024|18:05||1|1,00|1,00||T|||", "F|10/03/2024|||1|1,00|1,00||T|||",
                        "G|11/03/2024|09:15||1|1,00|1,00||T|||"});
    // The combining grave after Caffe becomes one è, the line break becomes a blank and the outer
    // blanks go. € is kept because Windows-1252 has it, unlike the Greek letters refused in
    // everyFaultOfEveryBadRowIsListed.
    QTest::newRow("texts trimmed, accents joined, line breaks as blanks, in Windows-1252")
        << QStringList({QString::fromUtf8("Prodotto|Data|Importo|Pagamento|Tipologia"),
                        QString::fromUtf8("  Caffe\u0300\ndoppio  |01/02/2024|1| € contanti |Bar")})
        << QStringList({QString::fromUtf8("Caffè doppio|01/02/2024|||1|1,00|1,00||Bar|||€ contanti")});
    // The first heading is empty and its cell holds 7. That column gives nothing to the card,
    // while the export's long headings name the fields.
    QTest::newRow("the export's card-position column is ignored")
        << QStringList({"|Prodotto o servizio|Data|Importo totale|Tipologia spesa", "7|Pane|01/02/2024|1,20|Casa"})
        << QStringList({"Pane|01/02/2024|||1|1,20|1,20||Casa|||"});
    // A line of bars and blanks counts as empty, so the headings are found on the second line.
    QTest::newRow("blank rows, before the headings too, are left out")
        << QStringList({"|", "Prodotto|Data|Importo|Tipologia", "", " | |", "Pane|01/02/2024|1|Casa"})
        << QStringList({"Pane|01/02/2024|||1|1,00|1,00||Casa|||"});
    // No data row gives no card and, since rifiuti is also expected empty, no refusal either.
    QTest::newRow("headings alone: no card") << QStringList({"Prodotto|Data|Importo|Tipologia"}) << QStringList();
    // The file's rows are not checked against each other: with no stored keys, both identical rows
    // are kept.
    QTest::newRow("two identical rows are two cards")
        << QStringList({"Prodotto|Data|Importo|Tipologia", "Caffè|01/02/2024|1|Bar", "Caffè|01/02/2024|1|Bar"})
        << QStringList({QString::fromUtf8("Caffè|01/02/2024|||1|1,00|1,00||Bar|||"),
                        QString::fromUtf8("Caffè|01/02/2024|||1|1,00|1,00||Bar|||")});
  }
  void rowsBecomeCardsAsSaveMakesThem() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, cards);
    const SchedeImportate result = imported(lines);
    // Checked before the cards, so a refused row fails the test with its message instead of with a
    // shorter card list.
    QCOMPARE(texts(result.rifiuti), QStringList());
    QCOMPARE(cardsOf(result), cards);
  }

  // Amounts as banks and card issuers write them: sign, currency, thousands,
  // the decimal mark of the column. Expenses are stored without their sign;
  // income and refunds are left out and listed.
  void amountsAndSignsAsBanksWriteThem_data() {
    QTest::addColumn<QStringList>("lines");
    // An int, so the data table needs no metatype for the enum; the test turns it back with
    // SegnoUscite(sign).
    QTest::addColumn<int>("sign");  // SegnoUscite
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("outcomes");
    const QString head = "Data|Descrizione|Importo";
    // The guess takes negative figures as expenses here. -1.234,56 is stored as 1234,56, the € and
    // EUR suffixes are dropped, and the positive salary is left out as income.
    QTest::newRow("a bank: expenses negative, a salary positive")
        << QStringList(
               {head, "02/01/2024|Pane|-1.234,56", "03/01/2024|Stipendio|2.150,00 €", "04/01/2024|Luce|-45,30 EUR"})
        << int(SegnoUscite::Indovina) << QStringList({"1234,56", "45,30"})
        << QStringList({"2 importata", "3 entrata", "4 importata"});
    // Dot decimals with comma thousands, so 1,234.56 is 1234,56. With purchases positive, the
    // negative row is a refund rather than income.
    QTest::newRow("a card issuer: dot decimals, purchases positive, a refund negative")
        << QStringList({head, "2024-01-02|Libri|12.50", "2024-01-03|Cinema|1,234.56", "2024-01-04|Reso|-5.00"})
        << int(SegnoUscite::Indovina) << QStringList({"12,50", "1234,56"})
        << QStringList({"2 importata", "3 importata", "4 rimborso"});
    // A trailing minus marks an expense just as a leading one does, and a blank groups thousands:
    // 1 200,00- is stored as 1200,00.
    QTest::newRow("a minus after the figure, blanks as thousands")
        << QStringList({head, "02/01/2024|Affitto|1 200,00-", "03/01/2024|Pane|2,00-"}) << int(SegnoUscite::Indovina)
        << QStringList({"1200,00", "2,00"}) << QStringList({"2 importata", "3 importata"});
    // With SegnoUscite::Positive given, both negative rows become refunds and only the positive
    // 3,00 is stored.
    QTest::newRow("the sign given overrides the guess")
        << QStringList({head, "02/01/2024|Pane|-1,00", "03/01/2024|Latte|-2,00", "04/01/2024|Reso|3,00"})
        << int(SegnoUscite::Positive) << QStringList({"3,00"})
        << QStringList({"2 rimborso", "3 rimborso", "4 importata"});
    // The Uscite column fills Importo. A figure in the Entrate column makes the row income, and
    // its empty Uscite cell causes no refusal.
    QTest::newRow("expenses and income in two columns")
        << QStringList({"Data|Descrizione|Uscite|Entrate", "02/01/2024|Pane|1,20|", "03/01/2024|Stipendio||2.150,00"})
        << int(SegnoUscite::Indovina) << QStringList({"1,20"}) << QStringList({"2 importata", "3 entrata"});
  }
  void amountsAndSignsAsBanksWriteThem() {
    QFETCH(QStringList, lines);
    QFETCH(int, sign);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, outcomes);
    OpzioniImportazione options = of2024();
    // These files have no type column; without a tipologia the import is refused, as
    // theTypeOfABankFile shows.
    options.tipologia = "Banca";
    options.segno = SegnoUscite(sign);
    const SchedeImportate result = imported(lines, options);
    QCOMPARE(texts(result.rifiuti), QStringList());
    QStringList stored;
    // Importo is read straight from the card, already written with a decimal comma and no sign.
    for (const TSchedaSpesa& card : result.schede) stored << QString::fromStdString(card.Importo);
    QCOMPARE(stored, amounts);
    QCOMPARE(outcomesOf(result), outcomes);
  }

  // The sign and the decimal mark the reading decided, for a window to show
  // as its first choice.
  void theReadingSaysWhatItDecided_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("decimals");
    // Expected: Negative and Virgola, the choices under which amountsAndSignsAsBanksWriteThem
    // stores 1234,56 and takes the salary as income.
    QTest::newRow("a bank") << QStringList({"Data|Descrizione|Importo", "02/01/2024|Pane|-1.234,56",
                                            "03/01/2024|Stipendio|2.150,00"})
                            << int(SegnoUscite::Negative) << int(SeparatoreDecimale::Virgola);
    // Expected: Positive and Punto, matching the card-issuer row where 1,234.56 is stored as
    // 1234,56 and -5.00 is a refund.
    QTest::newRow("a card issuer") << QStringList({"Data|Descrizione|Importo", "2024-01-02|Libri|12.50",
                                                   "2024-01-03|Cinema|1,234.56", "2024-01-04|Reso|-5.00"})
                                   << int(SegnoUscite::Positive) << int(SeparatoreDecimale::Punto);
  }
  void theReadingSaysWhatItDecided() {
    QFETCH(QStringList, lines);
    OpzioniImportazione options = of2024();
    options.tipologia = "Banca";
    const SchedeImportate result = imported(lines, options);
    QTEST(int(result.segno), "sign");
    // decimali is optional, so it is checked for a value before it is dereferenced below.
    QVERIFY(result.decimali.has_value());
    QTEST(int(*result.decimali), "decimals");
    // colonnaDi gives a field's column counted from 0: Data 0, Descrizione 1, Importo 2.
    QCOMPARE(int(result.intestazioni.colonnaDi(FieldIndex("Importo"))), 2);
  }

  // Columns chosen by the user are read as chosen, without headings of
  // their own: an untitled column is no fault.
  void chosenColumnsAreReadAsChosen() {
    // None of these headings is a field name; only the names chosen below give the columns their
    // roles.
    const std::vector<RigaImportazione> rows = rowsOfLines({"Giorno|Cosa||Quanto", "02/01/2024|Pane|x|-1,20"});
    OpzioniImportazione options = of2024();
    options.tipologia = "Spesa";
    // 0 is the index of the heading row in rows. The empty name leaves the third column out, so
    // its x is no fault, unlike under found headings in filesThatLackAColumnAreRefused.
    options.intestazioni = IntestazioniScelte(rows, 0, {"Data", "Prodotto", "", "Importo"});
    const SchedeImportate result = SchedeDaImportare(rows, options, {}, kNow);
    // -1,20 is stored as 1,20, and the type comes from options.tipologia because the file has no
    // type column.
    QCOMPARE(cardsOf(result), QStringList({"Pane|02/01/2024|||1|1,20|1,20||Spesa|||"}));
  }

  // The write checks duplicates again under the archive's lock: a card
  // another station stored meanwhile is left out, unless chosen as a duplicate.
  void theWriteLeavesOutCardsStoredMeanwhile() {
    // The archive starts with one Pane card before any card below is written.
    ProgramFolder folder;
    const std::string archive = folder.archive();
    writeArchive(QString::fromStdString(archive), {makeCard("Pane", "05/03/2024", "1", "1,50", "1,50")});
    // The first card differs from the stored one only in case, a trailing blank and the form of
    // its date, and is expected to count as already present. The third is identical to the stored
    // card.
    const std::vector<TSchedaSpesa> cards = {makeCard("pane ", "5/3/2024", "1", "1,50", "1,50"),
                                             makeCard("Latte", "06/03/2024", "1", "1,20", "1,20"),
                                             makeCard("Pane", "05/03/2024", "1", "1,50", "1,50")};
    // The flags follow the cards: only the third is chosen as a duplicate, so it is written though
    // already stored. 2024 is the archive's year.
    const SchedeAggiunte added = AggiungiSchedeNuove(archive, cards, {false, false, true}, 2024);
    // prima is 2, the position the first new card takes after the stored one. aggiunte counts
    // Latte and the chosen Pane; giaPresenti counts the first card.
    QCOMPARE(int(added.prima), 2);
    QCOMPARE(int(added.aggiunte), 2);
    QCOMPARE(int(added.giaPresenti), 1);
    // New cards go after the stored one, in the order given.
    QCOMPARE(productsIn(archive), QStringList({"Pane", "Latte", "Pane"}));
    // An empty flag list chooses no duplicate, so the Latte just written is left out. With nothing
    // added, prima is 0.
    const SchedeAggiunte none = AggiungiSchedeNuove(archive, {cards[1]}, {}, 2024);
    QCOMPARE(int(none.aggiunte), 0);
    QCOMPARE(int(none.prima), 0);
  }

  // A column whose decimal mark no value shows, or whose values disagree, is
  // refused, unless the mark is given.
  void anUndecidedDecimalMarkIsAskedFor() {
    // The only figure, 1.234, fits a thousands dot and a decimal dot alike, so the column shows no
    // mark.
    const QStringList lines = {"Data|Prodotto|Importo|Tipologia", "02/01/2024|Tv|1.234|Casa"};
    try {
      imported(lines);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      // The message names the column in quotes and both ways of giving the mark.
      QVERIFY2(QString::fromUtf8(error.what()).contains("\"Importo\"") &&
                   QString::fromUtf8(error.what()).contains("--decimali virgola oppure --decimali punto"),
               error.what());
    }
    OpzioniImportazione options = of2024();
    // With the comma given as the mark, the dot groups thousands and 1.234 is read as 1234,00.
    options.decimali = SeparatoreDecimale::Virgola;
    QCOMPARE(cardsOf(imported(lines, options)), QStringList({"Tv|02/01/2024|||1|1234,00|1234,00||Casa|||"}));
  }

  // Rows that are not new expenses of this year: each left out and said.
  void rowsLeftOutAreListed() {
    // Only the fields the duplicate key is expected to use are filled. The short date and the
    // upper-case PANE with a trailing blank still match the file's second line.
    const TSchedaSpesa stored = [] {
      TSchedaSpesa card;
      card.Data = "2/1/24";
      card.Importo = "1,20";
      card.Prodotto = "PANE ";
      return card;
    }();
    // The Saldo finale row has no date and no type, and is expected as a summary rather than a
    // refusal. The row of the previous year is left out because saltaAltriAnni is set below.
    const QStringList lines = {"Data|Prodotto|Importo|Tipologia", "02/01/2024|pane|1,20|Casa",
                               "03/01/2024|Latte|0,99|Casa",      "|Saldo finale|123,00|",
                               "31/12/2023|Vino|5,00|Casa",       "04/01/2024|Uova|2,00|Casa"};
    OpzioniImportazione options = of2024();
    options.saltaAltriAnni = true;
    const SchedeImportate result = imported(lines, options, {ChiaveDoppione(stored, 2024)});
    QCOMPARE(outcomesOf(result),
             QStringList({"2 doppione", "3 importata", "4 riepilogo", "5 altro anno", "6 importata"}));
    QCOMPARE(result.schede.size(), std::size_t(2));
    // righeCon lists the file lines with one outcome: a single line as riga 2, several as righe 3,
    // 6.
    QCOMPARE(QString::fromStdString(result.righeCon(EsitoRiga::Doppione)), QString("riga 2"));
    QCOMPARE(QString::fromStdString(result.righeCon(EsitoRiga::DaImportare)), QString("righe 3, 6"));
    // ancheDoppioni keeps the duplicate row as a card too: 2 + 1 = 3.
    options.ancheDoppioni = true;
    QCOMPARE(imported(lines, options, {ChiaveDoppione(stored, 2024)}).schede.size(), std::size_t(3));
  }

  // A row of another year stops the import unless such rows are left out.
  void anotherYearStopsTheImport() {
    // No saltaAltriAnni here, so the row of the next year counts as refused.
    const SchedeImportate result =
        imported({"Data|Prodotto|Importo|Tipologia", "02/01/2024|Pane|1|Casa", "09/01/2025|Vino|5|Casa"});
    QCOMPARE(result.righeRifiutate, std::size_t(1));
    // The message gives the row's line and both years.
    QCOMPARE(texts(result.rifiuti), QStringList({"riga 3: data del 2025, l'archivio è del 2024"}));
  }

  // A type for the rows without one, and a file without a type column.
  void theTypeOfABankFile() {
    // No type column and no tipologia: the import is refused, and the message points to the
    // --tipologia option.
    const QStringList lines = {"Data|Descrizione|Importo", "02/01/2024|Pane|-1,20"};
    try {
      imported(lines);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains("--tipologia"), error.what());
    }
    OpzioniImportazione options = of2024();
    options.tipologia = "Spesa";
    // The given type fills Tipologia, and the negative amount is stored without its sign.
    QCOMPARE(cardsOf(imported(lines, options)), QStringList({"Pane|02/01/2024|||1|1,20|1,20||Spesa|||"}));
  }

  // Free texts longer than their field are cut and the row marked; figures never are.
  void longFreeTextsAreCut() {
    // 6 + 300 = 306 characters, more than the 250 that Prodotto keeps.
    const QString product = "Inizio" + QString(300, 'x');
    const SchedeImportate result = imported({"Data|Prodotto|Importo|Tipologia", "02/01/2024|" + product + "|1|Casa"});
    QCOMPARE(result.schede.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(result.schede[0].Prodotto), product.left(250));
    // righe[0] is the only data row. tagliata marks that a text was cut, while the card is still
    // made.
    QVERIFY(result.righe[0].tagliata);
  }

  // One bad row and no card at all; every fault of every bad row listed.
  void everyFaultOfEveryBadRowIsListed() {
    const QStringList lines = {
        QString("Prodotto|Data|Quantita|Prezzo|Importo|UM|Tipologia"),
        "Pane|01/02/2024|1|1,00||kg|Casa",
        "|01/02/2024|1|1,00|||Casa",
        "Latte|31/02/2024|x|1,00|||Casa",
        "Latte|01/02/2024|1|1,00|||",
        "Latte|01/02/2024|3000000000|1,00|||Casa",
        "Latte|01/02/2024|1|1,00||kg|" + QString(51, 't'),
        "αβ|01/02/2024|1|1,00|||Casa",
        "Latte|01/02/2024|2|1,50|5|kg|Casa",
        "Oro|01/02/2024|300000000|300000000|||Casa",
        "Uova|01/02/2024|1|1,00|||Casa",
    };
    const SchedeImportate result = imported(lines);
    QCOMPARE(result.righeRifiutate, std::size_t(8));
    QCOMPARE(texts(result.rifiuti),
             QStringList({
                 "riga 3: Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio.",
                 "riga 4: la data \"31/02/2024\" non è una data valida (gg/mm/aaaa); valore non valido per Quantita: x",
                 "riga 5: Per salvare la scheda è necessario indicare la tipologia di spesa.",
                 "riga 6: valore troppo grande per Quantita: 3000000000",
                 "riga 7: il valore di Tipologia supera i 50 caratteri",
                 "riga 8: il valore di Prodotto contiene caratteri che l'archivio non può contenere",
                 "riga 9: l'importo totale 5,00 non è quantità × prezzo unitario (2 × 1,50 = 3,00): per mantenere "
                 "l'importo lasciare vuoto il prezzo unitario",
                 "riga 10: L'importo totale risultante (quantità × prezzo unitario) è troppo grande per essere "
                 "registrato. Per salvare la scheda è necessario ridurre la quantità o il prezzo unitario. (300000000)",
             }));
  }

  // A refusal lists the first hundred rows, then how many more there are.
  void aLongRefusalListsAHundredRows() {
    QStringList lines = {"Prodotto|Data|Importo|Tipologia"};
    for (int i = 0; i < 150; ++i) lines << "Pane|31/02/2024|1|Casa";
    const SchedeImportate result = imported(lines);
    QCOMPARE(result.righeRifiutate, std::size_t(150));
    const QStringList list = QString::fromStdString(ElencoRifiuti(result)).split('\n');
    QCOMPARE(list.size(), 101);
    QVERIFY(list.first().startsWith("riga 2: "));
    QVERIFY(list[99].startsWith("riga 101: "));
    QCOMPARE(list.last(), QString("e altre 50 righe"));
  }

  // What the file holds is quoted to 80 characters at most, cut between characters.
  void messagesQuoteAtMostEightyCharacters_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("quoted");
    // Each è takes two bytes in UTF-8, so a cut at 80 characters must not fall inside one; the
    // quote keeps 80 and adds an ellipsis.
    const QString accents = QString::fromUtf8("è").repeated(300);
    // A lone heading row whose third heading is unknown; the refusal quotes that heading.
    QTest::newRow("a heading") << QStringList({"Data|Prodotto|" + accents})
                               << QString::fromUtf8("è").repeated(80) + "…";
    // The 300 x sit under the empty second heading, and the refusal quotes the first 80.
    QTest::newRow("a cell without a heading")
        << QStringList({"Prodotto||Data|Importo|Tipologia", "Pane|" + QString(300, 'x') + "|01/01/2024|1|Casa"})
        << QString(80, 'x') + "…";
    // Colore is shorter than 80 characters and is quoted whole, without an ellipsis.
    QTest::newRow("a short text whole") << QStringList({"Data|Prodotto|Colore"}) << "Colore";
  }
  void messagesQuoteAtMostEightyCharacters() {
    QFETCH(QStringList, lines);
    QFETCH(QString, quoted);
    try {
      imported(lines);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      // The quote is looked for between double quotes, so an ellipsis must come before the closing
      // one.
      QVERIFY2(QString::fromUtf8(error.what()).contains("\"" + quoted + "\""), error.what());
    }
  }

  void filesThatLackAColumnAreRefused_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << QStringList() << "il file è vuoto";
    // Neither an Importo nor a Prezzo column, so the amount can be neither read nor computed.
    QTest::newRow("no amount nor price") << QStringList({"Prodotto|Data|Tipologia", "Pane|01/02/2024|Casa"})
                                         << "manca una colonna Importo";
    QTest::newRow("text in a column without a heading")
        << QStringList({"Prodotto|Data|Importo|Tipologia", "Pane|01/02/2024|1|Casa", "Latte|01/02/2024|1|Casa|x"})
        << "la colonna 5 non ha intestazione, ma la riga 3 vi riporta \"x\"";
  }
  void filesThatLackAColumnAreRefused() {
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    try {
      imported(lines);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      // startsWith, because the message may go on after the part checked.
      QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
  }
};

// Runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestImportCards)
#include "tst_importcards.moc"
