/*
 * Drives the command-line companion end to end through clirun::run, which runs one command and
 * returns its status and the text written to stdout and stderr. Each case writes a year's archive
 * into a fresh ProgramFolder. It then adds, shows, lists, changes, deletes, undoes, summarises,
 * searches, charts, exports or imports cards, and checks both the output and the archive bytes,
 * which every refused command must leave as they were. Changes are kept in a journal file beside
 * the archive, and --se-riga ties a change to the list row the caller expects the card to show.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <sstream>

#include "ArchiveFixtures.h"
#include "CliRun.h"
#include "Cp1252.h"
#include "ImportChoices.h"
#include "ListRows.h"
#include "OfficeReadBack.h"
#include "ZipParts.h"

namespace {

using clirun::kNow;
using clirun::Run;
using clirun::run;

// The archive of 2024 in the case's folder.
QString file(const ProgramFolder& folder) { return folder.path("2024.rsa"); }

}  // namespace

class TestCli : public QObject {
  Q_OBJECT

 private slots:
  // Prodotto is trimmed, 2,50 is shown as 2,5, and 1,5 as 1,50. The Importo of 99 is replaced by
  // quantity × price, 2.5 × 1.5 = 3,75. The command prints the new card's number, and Data and
  // Ora, which were not given, come back filled in.
  void addsACardAsTheRegisterSavesIt() {
    ProgramFolder folder;
    const Run added = run({"aggiungi", file(folder), "Prodotto= Pane ", "Quantita=2,50", "Prezzo=1,5", "Importo=99",
                           "Tipologia=Alimentari", QString::fromUtf8("Pagamento=€ contanti")});
    QCOMPARE(added.err, QString());
    QCOMPARE(added.status, 0);
    QCOMPARE(added.out, QString("1\n"));
    const Run shown = run({"scheda", file(folder), "1"});
    QCOMPARE(shown.status, 0);
    QCOMPARE(shown.out, QString::fromUtf8("Prodotto: Pane\nData: 05/03/2024\nOra: 09:07\nLuogo: \n"
                                          "Quantita: 2,5\nPrezzo: 1,50\nImporto: 3,75\nUM: \n"
                                          "Tipologia: Alimentari\nPagatore: \nBeneficiario: \n"
                                          "Pagamento: € contanti\n"));
    // The sign, three bytes of UTF-8 on the command line, is stored as a single code-page byte at
    // the expected offset.
    QCOMPARE(fileBytes(file(folder)).at(934 + 1), '\x80');
  }

  // Each card gives one line, and the list ends with TOTALE and a final newline, hence four parts:
  // 3,00 + 0,20 = 3,20.
  void listsRowsAndTotal() {
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"),
                                makeCard("Latte", "06/03/2024", "1", "0,20", "0,20")});
    const Run listed = run({"elenco", file(folder)});
    QCOMPARE(listed.status, 0);
    const QStringList lines = listed.out.split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QString::fromUtf8("05/03/2024  Quant. 2            € 1,50")));
    QVERIFY(lines[1].endsWith(QString::fromUtf8("Tot. € 0,20")));
    QCOMPARE(lines[2], QString("TOTALE: 3,20"));
  }

  // An unreadable amount gives status 1. The total printed covers only the readable amount, 1,5,
  // not padded to two decimals, and stderr names the card by its number.
  void listReportsABrokenAmount() {
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "05/03/2024", "1", "1,50", "1,50"),
                                makeCard("Guasto", "06/03/2024", "1", "0,20", "x")});
    const Run listed = run({"elenco", file(folder)});
    QCOMPARE(listed.status, 1);
    QVERIFY(listed.out.endsWith("TOTALE: 1,5\n"));
    QVERIFY2(listed.err.contains(QString::fromUtf8("l'elenco è incompleto perché la scheda n. 2 dell'archivio")),
             qPrintable(listed.err));
  }

  // Only Quantita is given. Importo is recomputed from the new quantity and the stored price, 4 ×
  // 1,50 = 6,00, while Pagatore and the other card stay as they were.
  void modifiesOnlyTheNamedFields() {
    ProgramFolder folder;
    TSchedaSpesa card = makeCard("Pane", "05/03/2024", "2", "1,50", "3,00");
    card.Pagatore = "Mario";
    writeArchive(file(folder), {makeCard("Latte", "01/03/2024", "1", "1,00", "1,00"), card});
    const Run modified = run({"modifica", file(folder), "2", "Quantita=4"});
    QCOMPARE(modified.status, 0);
    const QString shown = run({"scheda", file(folder), "2"}).out;
    QVERIFY(shown.contains("Quantita: 4\n"));
    QVERIFY(shown.contains("Importo: 6,00\n"));
    QVERIFY(shown.contains("Pagatore: Mario\n"));
    QVERIFY(run({"scheda", file(folder), "1"}).out.contains("Prodotto: Latte\n"));
  }

  // Each record takes 1185 bytes, so two cards leave 2370. Card C moves into place 2, and the
  // journal is the only other file left.
  void deletesACard() {
    ProgramFolder folder;
    writeArchive(file(folder),
                 {makeCard("A", "01/03/2024", "1", "1,00", "1,00"), makeCard("B", "02/03/2024", "1", "1,00", "1,00"),
                  makeCard("C", "03/03/2024", "1", "1,00", "1,00")});
    QCOMPARE(run({"elimina", file(folder), "2"}).status, 0);
    QCOMPARE(fileBytes(file(folder)).size(), 2 * 1185);
    QVERIFY(run({"scheda", file(folder), "2"}).out.startsWith("Prodotto: C\n"));
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale"}));
  }

  // The recent changes, newest first, and any of them taken back by its number.
  void takesBackAnyRecentChange() {
    // Adding C is change 1 and deleting card 1 is change 2. modifiche lists them newest first,
    // each as a number and a tab.
    ProgramFolder folder;
    writeArchive(file(folder),
                 {makeCard("A", "01/03/2024", "1", "1,00", "1,00"), makeCard("B", "02/03/2024", "1", "1,00", "1,00")});
    QCOMPARE(run({"aggiungi", file(folder), "Prodotto=C", "Data=03/03/2024", "Tipologia=Casa"}).status, 0);
    QCOMPARE(run({"elimina", file(folder), "1"}).status, 0);
    const Run listed = run({"modifiche", file(folder)});
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("2\t") && lines[0].contains("\tscheda 1 eliminata: 01/03/2024"), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("1\t") && lines[1].contains("\tnuova scheda 3: 03/03/2024"), qPrintable(lines[1]));
    // The new card moved when card 1 went: it is no longer where the change left it.
    const Run moved = run({"annulla", file(folder), "1"});
    QCOMPARE(moved.status, 1);
    QVERIFY2(moved.err.contains("la scheda 3 è stata spostata dopo dalla postazione"), qPrintable(moved.err));
    // Undoing change 2 brings A back and is journalled as change 3. With C at place 3 again,
    // change 1 can now be undone, as change 4. annulla without a number takes back the newest,
    // change 4, as change 5. A number not in the journal and a word are both refused.
    QCOMPARE(run({"annulla", file(folder), "2"}).out.section(':', 0, 0), QString("Modifica 2 annullata (modifica 3)"));
    QCOMPARE(productsIn(folder.archive()), QStringList({"A", "B", "C"}));
    QVERIFY(run({"annulla", file(folder), "1"}).out.startsWith("Modifica 1 annullata (modifica 4)"));
    QCOMPARE(productsIn(folder.archive()), QStringList({"A", "B"}));
    QVERIFY(run({"annulla", file(folder)}).out.startsWith("Modifica 4 annullata (modifica 5)"));
    QCOMPARE(productsIn(folder.archive()), QStringList({"A", "B", "C"}));
    const Run refused = run({"annulla", file(folder), "9"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("la modifica 9 non è nel giornale"), qPrintable(refused.err));
    QCOMPARE(run({"annulla", file(folder), "tre"}).status, 1);
  }

  // " Auto " is trimmed and folded, so the March fuel card (0,10) and maintenance card (0,20) are
  // listed, for 0,30. The April card is outside the interval, and the food card has another type.
  void summarisesAPeriod() {
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pieno", "01/03/2024", "1", "0,10", "0,10", "Carburante auto"),
                                makeCard("Gomme", "15/03/2024", "1", "0,20", "0,20", "Manutenzione AUTO"),
                                makeCard("Pane", "15/03/2024", "1", "2,00", "2,00", "Alimentari"),
                                makeCard("Pieno", "01/04/2024", "1", "9,00", "9,00", "Carburante auto")});
    const Run summary = run({"riepilogo", file(folder), " Auto ", "01/03/2024", "31/03/2024"});
    QCOMPARE(summary.status, 0);
    const QStringList lines = summary.out.split('\n');
    // Two rows, the count, the total, and the empty part after the last newline.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith("01/03/2024  Quant. 1"));
    QVERIFY(lines[1].contains("Gomme"));
    QCOMPARE(lines[2], QString("Totale voci in elenco: 2"));
    QCOMPARE(lines[3], QString("Totale spese sostenute: 0,30"));
  }

  // The interval messages appear with the "\n\r\n\r" separator of VerificaIntervallo shown as two
  // line feeds.
  void summaryRefusesBadIntervals_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such start") << "31/04/2024"
                                   << "01/05/2024"
                                   << "la data 31/04/2024 non esiste.\n\nPer poter";
    QTest::newRow("no such end") << "01/02/2023"
                                 << "29/02/2023"
                                 << "la data 29/02/2023 non esiste.";
    QTest::newRow("reversed") << "10/03/2024"
                              << "09/03/2024"
                              << "la data di fine intervallo (09/03/2024)";
  }
  void summaryRefusesBadIntervals() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "15/03/2024", "1", "2,00", "2,00")});
    const Run refused = run({"riepilogo", file(folder), "a", start, end});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    // A refused interval prints nothing on stdout.
    QCOMPARE(refused.out, QString());
  }

  // Every refusal: a message on stderr, status 1 and the archive untouched.
  void refusesBadInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // "@" stands for the archive of two cards, and "#" for a 2030 archive that does not exist. A
    // card with neither product nor type is refused for the product first.
    QTest::newRow("no product") << QStringList({"aggiungi", "@", "Tipologia=Casa"})
                                << QString::fromUtf8("indicare una descrizione del prodotto");
    QTest::newRow("product checked before type")
        << QStringList({"aggiungi", "@"}) << QString::fromUtf8("descrizione del prodotto");
    QTest::newRow("empty date") << QStringList({"aggiungi", "@", "Prodotto=Pane", "Data="})
                                << QString::fromUtf8("la data della spesa");
    QTest::newRow("date that does not exist")
        << QStringList({"aggiungi", "@", "Prodotto=Pane", "Data=31/02/2024", "Tipologia=Casa"})
        << QString::fromUtf8("la data indicata non esiste.\n\nPer poter");
    QTest::newRow("no type") << QStringList({"aggiungi", "@", "Prodotto=Pane"})
                             << QString::fromUtf8("indicare la tipologia di spesa");
    QTest::newRow("point in a price") << QStringList(
                                             {"aggiungi", "@", "Prodotto=Pane", "Tipologia=Casa", "Prezzo=1.50"})
                                      << "valore non valido per Prezzo";
    QTest::newRow("quantity over the limit")
        << QStringList({"aggiungi", "@", "Prodotto=Pane", "Tipologia=Casa", "Quantita=3000000000"})
        << "valore troppo grande per Quantita";
    QTest::newRow("text the archive cannot hold")
        << QStringList({"aggiungi", "@", QString::fromUtf8("Prodotto=αβ"), "Tipologia=Casa"})
        << "caratteri che l'archivio non";
    QTest::newRow("text too long") << QStringList({"aggiungi", "@", "Prodotto=Pane", "Tipologia=Casa",
                                                   "UM=" + QString(11, 'k')})
                                   << "supera i 10 caratteri";
    QTest::newRow("unknown field") << QStringList({"aggiungi", "@", "Colore=rosso"}) << "campo sconosciuto: Colore";
    QTest::newRow("missing equals") << QStringList({"aggiungi", "@", "Prodotto"}) << "atteso Campo=valore";
    QTest::newRow("card past the end") << QStringList({"scheda", "@", "3"}) << "l'archivio contiene 2 schede";
    QTest::newRow("card zero") << QStringList({"elimina", "@", "0"}) << "numero di scheda non valido: 0";
    QTest::newRow("card not a number") << QStringList({"modifica", "@", "due", "UM=kg"}) << "non valido: due";
    QTest::newRow("unknown command") << QStringList({"stampa", "@"}) << "comando sconosciuto: stampa";
    QTest::newRow("missing archive") << QStringList({"elenco", "#"}) << "archivio inesistente";
    // Each quantity and price passes alone, but 300000000 × 300000000, and even 30000000 ×
    // 30000000 = 9 × 10^14, give an amount refused as too large to register.
    QTest::newRow("amount that would not be an ordinary amount")
        << QStringList({"aggiungi", "@", "Prodotto=Oro", "Tipologia=Casa", "Quantita=300000000", "Prezzo=300000000"})
        << "troppo grande per essere registrato";
    QTest::newRow("amount longer than its field")
        << QStringList({"aggiungi", "@", "Prodotto=Oro", "Tipologia=Casa", "Quantita=30000000", "Prezzo=30000000"})
        << "troppo grande per essere registrato";
    // --se-riga gives the list row the card must still show. A different row, or no row after the
    // option, refuses the change.
    QTest::newRow("modify a card whose row changed")
        << QStringList({"modifica", "@", "1", "--se-riga", "altra riga", "UM=kg"}) << "non è più quella attesa";
    QTest::newRow("delete a card whose row changed")
        << QStringList({"elimina", "@", "2", "--se-riga", "altra riga"}) << "non è più quella attesa";
    QTest::newRow("expected row missing") << QStringList({"elimina", "@", "2", "--se-riga"}) << "--se-riga richiede";
    // cerca takes only searchable fields. The time, the quantity, the amount and unknown names are
    // all refused.
    QTest::newRow("search on the time") << QStringList({"cerca", "@", "Ora=10"}) << "campo non ricercabile: Ora";
    QTest::newRow("search on the quantity") << QStringList({"cerca", "@", "Quantita=1"}) << "campo non ricercabile";
    QTest::newRow("search on the amount") << QStringList({"cerca", "@", "Importo=1"}) << "campo non ricercabile";
    QTest::newRow("search on an unknown field") << QStringList({"cerca", "@", "Colore=rosso"}) << "non ricercabile";
    QTest::newRow("search without equals") << QStringList({"cerca", "@", "Prodotto"}) << "atteso Campo=valore";
    QTest::newRow("search in a missing archive") << QStringList({"cerca", "#"}) << "archivio inesistente";
    QTest::newRow("statistics of a year that is no year")
        << QStringList({"statistiche", "@", "24"}) << "anno non valido";
    QTest::newRow("statistics with a word too many")
        << QStringList({"statistiche", "@", "2024", "x"}) << "uso: contalia-cli statistiche";
    QTest::newRow("statistics of a missing archive") << QStringList({"statistiche", "#"}) << "archivio inesistente";
    // esporta needs a .xlsx or .docx name, so writing over the .rsa archive is refused by the same
    // check.
    QTest::newRow("export to another kind of file") << QStringList({"esporta", "@", "out.csv"}) << ".xlsx o .docx";
    QTest::newRow("export over the archive itself") << QStringList({"esporta", "@", "@"}) << ".xlsx o .docx";
    QTest::newRow("export of a missing archive") << QStringList({"esporta", "#", "out.xlsx"}) << "archivio inesistente";
    QTest::newRow("modify refused by the checks")
        << QStringList({"modifica", "@", "1", "Tipologia= "}) << "indicare la tipologia di spesa";
  }
  void refusesBadInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    ProgramFolder folder;
    writeArchive(file(folder),
                 {makeCard("A", "01/03/2024", "1", "1,00", "1,00"), makeCard("B", "02/03/2024", "1", "1,00", "1,00")});
    const QByteArray before = fileBytes(file(folder));
    // Placeholders become real paths only after the archive is written, so its bytes can be
    // compared after the refusal and the 2030 archive can be shown never to appear.
    args.replaceInStrings("@", file(folder));
    args.replaceInStrings("#", folder.path("2030.rsa"));
    const Run refused = run(args);
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(fileBytes(file(folder)), before);
    QVERIFY(!folder.exists("2030.rsa"));
  }

  // Prodotto=pane matches both breads in either case, but not the milk. "Pagatore= " is blank once
  // trimmed and adds no condition, so Mario's card is found too. Card 2, dated a day earlier,
  // comes first, so rows are not in archive order. Each row starts with its card number and a tab.
  void searchesTheArchive() {
    ProgramFolder folder;
    TSchedaSpesa mario = makeCard("Pane", "02/01/2024", "1", "1,00", "1,00");
    mario.Pagatore = "Mario";
    writeArchive(file(folder), {mario, makeCard("Pane nero", "01/01/2024", "1", "1,00", "1,00"),
                                makeCard("Latte", "01/01/2024", "1", "1,00", "1,00")});
    const Run found = run({"cerca", file(folder), "Prodotto=pane", "Pagatore= "});
    QCOMPARE(found.status, 0);
    const QStringList lines = found.out.split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith("2\t01/01/2024  Quant. 1"));
    QVERIFY(lines[1].startsWith("1\t02/01/2024"));
    QVERIFY(lines[1].endsWith(QString::fromUtf8("Tot. € 1,00")));
    QCOMPARE(lines[2], QString("Totale voci: 2"));
    // Pagatore=mario matches "Mario" regardless of case and keeps only that row.
    QCOMPARE(run({"cerca", file(folder), "Pagatore=mario"}).out, lines[1] + "\nTotale voci: 1\n");
  }

  // Monthly totals are rounded to whole units. March is 12,50 + 0,20 = 12,70, shown as 13, and the
  // date written 5/3/2024 still counts in March. Months without cards show 0.
  void givesTheMonthlyTotals() {
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "12,50", "12,50"),
                                makeCard("Latte", "5/3/2024", "1", "0,20", "0,20"),
                                makeCard("Gas", "10/11/2024", "1", "80,00", "80,00")});
    const Run shown = run({"statistiche", file(folder)});
    QCOMPARE(shown.status, 0);
    QCOMPARE(shown.out, QString("Gennaio: 0\nFebbraio: 0\nMarzo: 13\nAprile: 0\nMaggio: 0\nGiugno: 0\nLuglio: 0\n"
                                "Agosto: 0\nSettembre: 0\nOttobre: 0\nNovembre: 80\nDicembre: 0\n"));
    // With 2023 given, no card of this archive counts and every month shows 0.
    QVERIFY(run({"statistiche", file(folder), "2023"}).out.startsWith("Gennaio: 0\nFebbraio: 0\nMarzo: 0\n"));
    // An empty amount stops the chart with status 1 and names card 1.
    writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "1,00", "")});
    const Run broken = run({"statistiche", file(folder)});
    QCOMPARE(broken.status, 1);
    QVERIFY2(broken.err.contains(QString::fromUtf8("il grafico non può essere disegnato perché la scheda n. 1 ")),
             qPrintable(broken.err));
  }

  // The workbook's second row is the card: number, product, date, time, place, quantity, price,
  // amount, unit and type. The document adds payer, beneficiary and payment. An existing output is
  // refused and left byte for byte unless --sovrascrivi is given. Upper-case extensions are
  // accepted, and the document is a zip, starting with "PK".
  void exportsOnlyWhereAllowed() {
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "1,00", "1,00")});
    const QString workbook = folder.path("anno.xlsx");
    const QString document = folder.path("anno.docx");
    QCOMPARE(run({"esporta", file(folder), workbook}).status, 0);
    QCOMPARE(run({"esporta", file(folder), document}).status, 0);
    // The time and the type come from makeCard, since this card sets neither.
    const QStringList card = {"1", "Pane", "01/03/2024", "10:30", "", "1", "1,00", "1,00", "", "Alimentari"};
    QCOMPARE(workbookCells(workbook).value(1), card);
    QCOMPARE(workbookCells(workbook).value(0).value(1), QString("Prodotto o servizio"));
    QCOMPARE(documentCells(document).value(1), card + QStringList({"", "", ""}));
    QCOMPARE(documentCells(document).value(0).value(12), QString::fromUtf8(" Modalità di pagamento"));
    const QByteArray before = fileBytes(workbook);
    const Run again = run({"esporta", file(folder), workbook});
    QCOMPARE(again.status, 1);
    QVERIFY(again.err.contains("esiste gi"));
    QCOMPARE(fileBytes(workbook), before);
    QCOMPARE(run({"esporta", file(folder), workbook, "--sovrascrivi"}).status, 0);
    QCOMPARE(run({"esporta", file(folder), folder.path("MAIUSCOLE.XLSX")}).status, 0);
    QCOMPARE(run({"esporta", file(folder), folder.path("MAIUSCOLE.DOCX")}).status, 0);
    QVERIFY(fileBytes(folder.path("MAIUSCOLE.DOCX")).startsWith("PK"));
  }

  // An archive that cannot be read whole gives an error and no file at all,
  // never a partial export that looks like the year.
  void exportOfAnArchiveNotReadWholeFails_data() {
    QTest::addColumn<bool>("busy");
    QTest::newRow("held by another program past the wait") << true;
    QTest::newRow("a folder at the archive's name") << false;
  }
  // The archive is either a file or a folder at the archive's name. OtherProgramLock can hold the
  // file but not the folder, and held() reports which. Either way the export fails and leaves no
  // output file.
  void exportOfAnArchiveNotReadWholeFails() {
    QFETCH(bool, busy);
    ProgramFolder folder;
    if (busy)
      writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "1,00", "1,00")});
    else
      QVERIFY(QDir().mkdir(file(folder)));
    // other stays in scope until the case ends, so the export runs while the archive is held.
    const OtherProgramLock other(file(folder));
    QCOMPARE(other.held(), busy);
    const Run exported = run({"esporta", file(folder), folder.path("anno.xlsx")});
    QCOMPARE(exported.status, 1);
    QVERIFY2(exported.err.contains(busy ? "impossibile accedere" : "archivio"), qPrintable(exported.err));
    QVERIFY(!folder.exists("anno.xlsx"));
  }

  // A link at the output name is replaced by the export, never written
  // through: the archive it points at stays as it was.
  void exportReplacesALinkAtTheName_data() {
    QTest::addColumn<bool>("symbolic");
    QTest::addColumn<QString>("out");
    QTest::newRow("symbolic link, workbook") << true << "anno.xlsx";
    QTest::newRow("symbolic link, document") << true << "anno.docx";
    QTest::newRow("hard link, workbook") << false << "anno.xlsx";
  }
  // The output name is made a symbolic or hard link to the archive before exporting with
  // --sovrascrivi. A hard link shares the archive's data, so writing through it would change the
  // archive too. Afterwards the archive bytes must be unchanged, the name must hold a plain zip,
  // and the archive must still list.
  void exportReplacesALinkAtTheName() {
    QFETCH(bool, symbolic);
    QFETCH(QString, out);
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "1,00", "1,00")});
    const QByteArray archive = fileBytes(file(folder));
    if (symbolic)
      QVERIFY(QFile::link(file(folder), folder.path(out)));
    else
      QCOMPARE(::link(file(folder).toLocal8Bit().constData(), folder.path(out).toLocal8Bit().constData()), 0);
    const Run exported = run({"esporta", file(folder), folder.path(out), "--sovrascrivi"});
    QCOMPARE(exported.err, QString());
    QCOMPARE(exported.status, 0);
    QCOMPARE(fileBytes(file(folder)), archive);
    QVERIFY(!QFileInfo(folder.path(out)).isSymLink());
    QVERIFY(fileBytes(folder.path(out)).startsWith("PK"));
    QCOMPARE(run({"elenco", file(folder)}).status, 0);
  }

  // Something that is not a file at the name: refused at once, never opened
  // (a FIFO would hang the companion for ever).
  void exportRefusesAnythingButAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("folder") << "folder";
  }
  // A FIFO or a folder at the output name is refused, and the folder then holds only the archive
  // and that name.
  void exportRefusesAnythingButAFile() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("Pane", "01/03/2024", "1", "1,00", "1,00")});
    const QString out = folder.path("anno.xlsx");
    if (kind == "fifo")
      QCOMPARE(::mkfifo(out.toLocal8Bit().constData(), 0600), 0);
    else
      QVERIFY(QDir().mkdir(out));
    // The case runs once without and once with --sovrascrivi, since asking to replace must not get
    // round the check on what the name is.
    for (const QString& replace : {QString(), QString("--sovrascrivi")}) {
      QStringList args = {"esporta", file(folder), out};
      if (!replace.isEmpty()) args << replace;
      const Run refused = run(args);
      QCOMPARE(refused.status, 1);
      QVERIFY2(refused.err.contains(QString::fromUtf8("non è un file regolare")), qPrintable(refused.err));
    }
    QCOMPARE(folder.files(), QStringList({"2024.rsa", "anno.xlsx"}));
  }

  // No box can type a control character; the companion refuses them too.
  void refusesControlCharacters_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("line feed") << "Pane\nLatte";
    QTest::newRow("tab") << "Pane\tLatte";
    QTest::newRow("carriage return") << "Pane\r";
    QTest::newRow("escape") << "\x1b[31mPane";
    QTest::newRow("delete") << "Pane\x7f";
  }
  // Adding and modifying both refuse line feed, tab, carriage return, escape and delete, and the
  // archive bytes stay the same.
  void refusesControlCharacters() {
    QFETCH(QString, value);
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("A", "01/03/2024", "1", "1,00", "1,00")});
    const QByteArray before = fileBytes(file(folder));
    for (const QStringList& args : {QStringList({"aggiungi", file(folder), "Prodotto=" + value, "Tipologia=Casa"}),
                                    QStringList({"modifica", file(folder), "1", "Pagatore=" + value})}) {
      const Run refused = run(args);
      QCOMPARE(refused.status, 1);
      QVERIFY2(refused.err.contains("contiene un carattere di controllo"), qPrintable(refused.err));
    }
    QCOMPARE(fileBytes(file(folder)), before);
  }

  // An archive that already holds control characters (an older file, another
  // program): every card still prints on its own line, the characters shown
  // as their control pictures; the row printed is the row --se-riga takes.
  void controlCharactersInTheArchiveAreShownVisibly() {
    // The first card, written straight into the archive, has a line feed and a tab in its product
    // and a delete in its payer. The list still shows two card lines and TOTALE, the search gives
    // one row and its count, and scheda prints twelve lines. The first list line, with its control
    // pictures, is accepted by --se-riga as that card's row.
    ProgramFolder folder;
    TSchedaSpesa odd = makeCard("Pane\nLatte\t", "01/03/2024", "1", "1,00", "1,00");
    odd.Pagatore = "Mario\x7f";
    writeArchive(file(folder), {odd, makeCard("Uova", "02/03/2024", "1", "1,00", "1,00")});
    const QStringList listed = run({"elenco", file(folder)}).out.split('\n');
    QCOMPARE(listed.size(), 4);
    QVERIFY2(listed[0].contains(QString::fromUtf8("Pane␊Latte")), qPrintable(listed[0]));
    QVERIFY(listed[1].contains("Uova"));
    QVERIFY(listed[2].startsWith("TOTALE: "));
    QCOMPARE(run({"cerca", file(folder), "Prodotto=pane"}).out.count('\n'), 2);
    const QString shown = run({"scheda", file(folder), "1"}).out;
    QVERIFY2(shown.contains(QString::fromUtf8("Prodotto: Pane␊Latte\n")), qPrintable(shown));
    QVERIFY(shown.contains(QString::fromUtf8("Pagatore: Mario␡\n")));
    QCOMPARE(shown.count('\n'), 12);
    QCOMPARE(run({"elimina", file(folder), "1", "--se-riga", listed[0]}).status, 0);
    QCOMPARE(productsIn(file(folder).toStdString()), QStringList({"Uova"}));
  }

  // RigaElenco gives the row in the code page, converted to UTF-8 as the command line takes it.
  // Changing UM leaves B's row as it was, so the same row still guards the deletion of card 2,
  // while for card 1 it is refused. One card of 1185 bytes remains.
  void changesACardOnlyWhileItsRowIsTheExpectedOne() {
    ProgramFolder folder;
    const TSchedaSpesa a = makeCard("A", "01/03/2024", "1", "1,00", "1,00");
    const TSchedaSpesa b = makeCard("B", "02/03/2024", "1", "1,00", "1,00");
    writeArchive(file(folder), {a, b});
    const QString rowOfB = QString::fromStdString(cp1252::toUtf8(RigaElenco(b)));
    QCOMPARE(run({"modifica", file(folder), "2", "--se-riga", rowOfB, "UM=kg"}).status, 0);
    QVERIFY(run({"scheda", file(folder), "2"}).out.contains("UM: kg\n"));
    QCOMPARE(run({"elimina", file(folder), "1", "--se-riga", rowOfB}).status, 1);
    QCOMPARE(run({"elimina", file(folder), "2", "--se-riga", rowOfB}).status, 0);
    QCOMPARE(fileBytes(file(folder)).size(), 1185);
  }

  // Malformed UTF-8 would reach a field as bytes nobody typed (C0 80 is a NUL).
  void refusesMalformedUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80", 2);
    QTest::newRow("overlong slash in three bytes") << QByteArray("\xE0\x80\xAF");
    QTest::newRow("overlong in four bytes") << QByteArray("\xF0\x80\x80\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("past Unicode") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("cut short") << QByteArray("ab\xC3");
    QTest::newRow("lone continuation") << QByteArray("\x80");
  }
  // QString would replace malformed bytes, so RunCli is called directly with raw std::string
  // arguments, its own streams and the fixed time kNow. The refusal creates no archive, so the
  // folder stays empty.
  void refusesMalformedUtf8() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    const std::string product = "Prodotto=Pane" + bytes.toStdString();
    QCOMPARE(RunCli({"aggiungi", folder.archive(), product, "Tipologia=Casa"}, out, err, kNow), 1);
    QVERIFY2(QString::fromStdString(err.str()).contains("caratteri che l'archivio non"), err.str().c_str());
    QCOMPARE(folder.files(), QStringList());
  }

  // A workbook or a CSV file: every row a card after those already there,
  // the count and the positions said.
  void importsAtTheEndAndSaysWhere_data() {
    // The CSV quotes a field that holds its separator. The .TXT file uses commas and gives Importo
    // with no quantity or price. The last file uses tabs and holds headings only. New cards follow
    // the two existing ones, so their positions start at 3.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("products");
    const QByteArray csv =
        "Prodotto;Data;Quantita;Prezzo;Tipologia\r\nPane;05/03/2024;2;1,50;Alimentari\r\n"
        "\"Latte; fresco\";06/03/2024;1;0,99;Alimentari\r\n";
    QTest::newRow("semicolons") << "dati.csv" << csv
                                << "Intestazioni alla riga 1\nSchede importate: 2, posizioni da 3 a 4\n"
                                << QStringList({"A", "B", "Pane", "Latte; fresco"});
    QTest::newRow("one row, a .txt file")
        << "dati.TXT" << QByteArray("Prodotto,Data,Importo,Tipologia\nUova,01/03/2024,2,Casa\n")
        << "Intestazioni alla riga 1\nSchede importate: 1, posizione 3\n"
        << QStringList({"A", "B", "Uova"});
    QTest::newRow("headings alone") << "dati.csv" << QByteArray("Prodotto\tData\tImporto\tTipologia\n")
                                    << "Intestazioni alla riga 1\nSchede importate: 0\n"
                                    << QStringList({"A", "B"});
  }
  void importsAtTheEndAndSaysWhere() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QFETCH(QStringList, products);
    ProgramFolder folder;
    writeArchive(file(folder),
                 {makeCard("A", "01/03/2024", "1", "1,00", "1,00"), makeCard("B", "02/03/2024", "1", "1,00", "1,00")});
    writeBytes(folder.path(name), bytes);
    const Run imported = run({"importa", file(folder), folder.path(name)});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.status, 0);
    QCOMPARE(imported.out, said);
    QCOMPARE(productsIn(folder.archive()), products);
  }

  // A bank's statement as it is downloaded: account details above the
  // headings, Windows-1252 with CR LF, expenses negative beside a salary,
  // thousands separators, a closing balance. Imported as it is with a type
  // for its rows; imported again, every row is already there.
  void importsABanksStatementAsItIs() {
    ProgramFolder folder;
    const QByteArray statement =
        "Conto corrente;IT60X0542811101000000123456\r\nIntestatario;Mario Rossi\r\n\r\n"
        "Periodo;01/02/2024 - 29/02/2024\r\nSaldo iniziale;1.234,56\r\n"
        "Data contabile;Data valuta;Descrizione;Importo;Divisa\r\n"
        "03/02/2024;03/02/2024;Supermercato Rossi;-45,30;EUR\r\n"
        "05/02/2024;04/02/2024;Distributore Q8;-1.060,00;EUR\r\n"
        "27/02/2024;27/02/2024;Stipendio febbraio;2.150,00;EUR\r\n"
        "28/02/2024;28/02/2024;Caff\xe8 e brioche;-3,50;EUR\r\n"
        ";;Saldo finale;2.275,76;EUR\r\n";
    writeBytes(folder.path("estratto.csv"), statement);
    const Run refused = run({"importa", file(folder), folder.path("estratto.csv")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("--tipologia"), qPrintable(refused.err));
    const QStringList command = {"importa", file(folder), folder.path("estratto.csv"), "--tipologia", "Banca"};
    const Run trial = run(command + QStringList({"--prova"}));
    for (const char* line :
         {"riga 1: sopra le intestazioni, non importata\n", "riga 6: intestazioni\n", "riga 9: entrata\t27/02/2024",
          "riga 11: riga di saldo o totale\n", "Totale delle schede da importare: 1108,80\n"})
      QVERIFY2(trial.out.contains(QString::fromUtf8(line)), qPrintable(trial.out));
    QVERIFY(!folder.exists("2024.rsa"));
    const Run imported = run(command);
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, QString::fromUtf8("Intestazioni alla riga 6\n"
                                             "Colonne ignorate: Data valuta, Divisa\n"
                                             "Righe di saldo o totale non importate: 1, riga 11\n"
                                             "Entrate non importate: 1, riga 9\n"
                                             "Schede importate: 3, posizioni da 1 a 3\n"));
    QCOMPARE(run({"scheda", file(folder), "2"}).out,
             QString("Prodotto: Distributore Q8\nData: 05/02/2024\nOra: \nLuogo: \nQuantita: 1\nPrezzo: 1060,00\n"
                     "Importo: 1060,00\nUM: \nTipologia: Banca\nPagatore: \nBeneficiario: \nPagamento: \n"));
    // Taking the text from the fourth line skips the three card rows and keeps the final total.
    QCOMPARE(run({"elenco", file(folder)}).out.section('\n', 3), QString("TOTALE: 1108,80\n"));
    const QByteArray once = fileBytes(file(folder));
    const Run again = run(command);
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains(QString::fromUtf8("Già presenti nell'archivio, non importate (--anche-doppioni per "
                                                  "importarle): 3, righe 7, 8, 10\n")) &&
                 again.out.endsWith("Schede importate: 0\n"),
             qPrintable(again.out));
    // The archive is byte for byte what the first import left.
    QCOMPARE(fileBytes(file(folder)), once);
  }

  // The choices remembered for a bank's headings (the window keeps them in
  // the archive's folder) read the next statement without options; an
  // option given still wins.
  void aRememberedBankNeedsNoOptions() {
    // The remembered headings match the file's lower-case ones regardless of case. Their sign
    // setting makes positive values expenses, so the negative row 3 is a refund and is skipped.
    // The memory, written with Scrivi into the archive's folder, is announced by file name.
    // --tipologia overrides the remembered type, and --anche-doppioni lets the same row come in
    // again as card 2.
    ProgramFolder folder;
    ScelteImportazione choice;
    choice.intestazioni = {"Giorno", "Cosa", "Uscite", "Note"};
    choice.colonne = {"Data", "Prodotto", "Importo", ""};
    choice.tipologia = "Banca";
    choice.segno = SegnoUscite::Positive;
    ScelteRicordate memory;
    memory.Ricorda(choice);
    memory.Scrivi(folder.root().toStdString());
    writeBytes(folder.path("marzo.csv"), "giorno;cosa;uscite;note\n02/03/2024;Pane;1,20;x\n03/03/2024;Reso;-2,00;\n");
    const Run imported = run({"importa", file(folder), folder.path("marzo.csv")});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, QString::fromUtf8("Scelte ricordate per queste intestazioni (importazioni.txt)\n"
                                             "Intestazioni alla riga 1\n"
                                             "Colonne ignorate: note\n"
                                             "Rimborsi non importati: 1, riga 3\n"
                                             "Schede importate: 1, posizione 1\n"));
    QCOMPARE(run({"scheda", file(folder), "1"}).out.section('\n', 8, 8), QString("Tipologia: Banca"));
    const Run typed =
        run({"importa", file(folder), folder.path("marzo.csv"), "--tipologia", "Casa", "--anche-doppioni"});
    QCOMPARE(typed.status, 0);
    QCOMPARE(run({"scheda", file(folder), "2"}).out.section('\n', 8, 8), QString("Tipologia: Casa"));
  }

  // --prova lists every row as the list shows it, with what becomes of it,
  // and the total to import.
  void aTrialListsEveryRow() {
    // ISO dates become day/month/year, a date with a time is accepted, and amounts using a point
    // for decimals and a comma for thousands are read: 12,50 + 1234,56 = 1247,06. The negative row
    // is a refund. Each output line starts with its source line and what becomes of it.
    ProgramFolder folder;
    writeBytes(folder.path("carta.csv"),
               "Date,Description,Amount\n2024-03-02,Libreria,12.50\n2024-03-03,Reso,-5.00\n"
               "2024-03-04 18:30:00,Cinema,\"1,234.56\"\n");
    const Run trial = run({"importa", file(folder), folder.path("carta.csv"), "--prova", "--tipologia", "Svago"});
    QCOMPARE(trial.err, QString());
    const QStringList lines = trial.out.split('\n');
    QCOMPARE(lines.value(0), QString("riga 1: intestazioni"));
    QVERIFY2(lines.value(1).startsWith("riga 2: da importare\t02/03/2024") && lines.value(1).contains("Libreria"),
             qPrintable(trial.out));
    QCOMPARE(lines.value(2).section('\t', 0, 0), QString("riga 3: rimborso"));
    QVERIFY2(lines.value(3).contains("04/03/2024") && lines.value(3).contains("1234,56"), qPrintable(trial.out));
    QVERIFY2(trial.out.contains("Totale delle schede da importare: 1247,06\n") &&
                 trial.out.contains("Rimborsi non importati: 1, riga 3\n") &&
                 trial.out.endsWith("Verifica superata: schede da importare: 2, posizioni da 1 a 2; l'archivio non è "
                                    "stato modificato\n"),
             qPrintable(trial.out));
    QVERIFY(!folder.exists("2024.rsa"));
  }

  // Movements on the second sheet of a LibreOffice spreadsheet: the first
  // sheet's refusal names the others and the option; chosen, it is read and named.
  void importsTheSheetChosen() {
    // The ODS is built in memory as a zip whose content.xml holds two sheets. The first sheet has
    // no headings, so it is refused with a message listing both sheets and --foglio. Chosen by
    // name, the second sheet is read and named in the output.
    ProgramFolder folder;
    const QByteArray ns =
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
    const auto cells = [](const QByteArrayList& texts) {
      QByteArray row = "<table:table-row>";
      for (const QByteArray& text : texts) row += "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
      return row + "</table:table-row>";
    };
    writeBytes(
        folder.path("conti.ods"),
        zipOf({{"content.xml", "<office:document-content " + ns +
                                   "><office:body><office:spreadsheet>"
                                   "<table:table table:name=\"Note\">" +
                                   cells({"Promemoria", "pagare la luce"}) +
                                   "</table:table><table:table table:name=\"Movimenti\">" +
                                   cells({"Data", "Descrizione", "Importo", "Categoria"}) +
                                   cells({"05/03/2024", "Pane", "1,20", "Casa"}) +
                                   "</table:table></office:spreadsheet></office:body></office:document-content>"}}));
    const Run refused = run({"importa", file(folder), folder.path("conti.ods")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(
        refused.err.contains("la cartella ha i fogli 1 \"Note\", 2 \"Movimenti\"") && refused.err.contains("--foglio"),
        qPrintable(refused.err));
    const Run imported = run({"importa", file(folder), folder.path("conti.ods"), "--foglio", "Movimenti"});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out,
             QString("Foglio letto: Movimenti\nIntestazioni alla riga 1\nSchede importate: 1, posizione 1\n"));
  }

  // Export a year, import the workbook into an empty archive of the same
  // year: the same list, and the same bytes.
  void exportedYearImportsBackAsItWas() {
    // The full card has quotes, a code-page byte, a four-decimal price, a short date and every
    // optional field. The bare card has a product of digits with leading zeros, a two-digit year
    // and no time. Importing the export into an empty archive elsewhere must reproduce both the
    // list and the bytes, so nothing is reformatted on the way.
    ProgramFolder folder;
    TSchedaSpesa full = makeCard("Caff\xe8 \"macinato\"", "5/3/2024", "2,5", "1,2345", "3,09", "Alimentari");
    full.Luogo = "Scontrino n. 7";
    full.UM = "kg";
    full.Pagatore = "Mario";
    full.Beneficiario = "Famiglia";
    full.Pagamento = "\x80 contanti";
    TSchedaSpesa bare = makeCard("0012", "06/03/24", "1", "0,00", "0,00", "Casa");
    bare.Ora = "";
    writeArchive(file(folder), {full, bare, makeCard("Latte", "31/12/2024", "3", "0,3333", "1,00")});
    const QString workbook = folder.path("anno.xlsx");
    QCOMPARE(run({"esporta", file(folder), workbook}).status, 0);
    QVERIFY(QDir(folder.root()).mkdir("copia"));
    const QString copy = folder.path("copia/2024.rsa");
    const Run imported = run({"importa", copy, workbook});
    QCOMPARE(imported.err, QString());
    QVERIFY2(imported.out.endsWith("Schede importate: 3, posizioni da 1 a 3\n"), qPrintable(imported.out));
    QCOMPARE(run({"elenco", copy}).out, run({"elenco", file(folder)}).out);
    QCOMPARE(fileBytes(copy), fileBytes(file(folder)));
  }

  // One bad row and nothing is imported; every bad row is named by its line.
  void importIsAllOrNone_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("into a year with cards") << true;
    QTest::newRow("into a year without an archive") << false;
  }
  void importIsAllOrNone() {
    QFETCH(bool, existing);
    ProgramFolder folder;
    if (existing) writeArchive(file(folder), {makeCard("A", "01/03/2024", "1", "1,00", "1,00")});
    const QByteArray before = fileBytes(file(folder));
    writeBytes(folder.path("dati.csv"),
               "Prodotto;Data;Importo;Tipologia\nPane;05/03/2024;1,50;Alimentari\n"
               "Latte;31/02/2024;0,99;Alimentari\n\"Uova\nfresche\";06/03/2024;2;Casa\n"
               ";07/03/2024;1;Casa\nGas;08/03/2024;1.234,50;Casa\nVino;09/01/2023;5;Casa\n");
    const Run refused = run({"importa", file(folder), folder.path("dati.csv")});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err,
             "Errore: importazione non eseguita: 3 righe non valide in " + folder.path("dati.csv") +
                 ", nessuna scheda è stata importata\n"
                 "riga 3: la data \"31/02/2024\" non è una data valida (gg/mm/aaaa)\n"
                 "riga 6: Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio.\n"
                 "riga 8: data del 2023, l'archivio è del 2024\n"
                 "(--salta-altri-anni per lasciare fuori le righe di altri anni)\n");
    QCOMPARE(fileBytes(file(folder)), before);
    QCOMPARE(folder.exists("2024.rsa"), existing);
  }

  // --prova checks everything and writes nothing, not even a new archive.
  void aTrialImportChangesNothing_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("a year with cards") << true;
    QTest::newRow("a year without an archive") << false;
  }
  // A trial gives the positions the cards would take, 3 to 4 after two cards or 1 to 2 in a new
  // archive, and creates nothing. Options may come before the paths, and a trial still refuses bad
  // rows with status 1.
  void aTrialImportChangesNothing() {
    QFETCH(bool, existing);
    ProgramFolder folder;
    if (existing)
      writeArchive(file(folder), {makeCard("A", "01/03/2024", "1", "1,00", "1,00"),
                                  makeCard("B", "02/03/2024", "1", "1,00", "1,00")});
    const QByteArray before = fileBytes(file(folder));
    writeBytes(folder.path("dati.csv"),
               "Prodotto;Data;Importo;Tipologia\nPane;05/03/2024;1;Casa\nLatte;06/03/2024;1;Casa\n");
    const Run trial = run({"importa", file(folder), folder.path("dati.csv"), "--prova"});
    QCOMPARE(trial.err, QString());
    QCOMPARE(trial.status, 0);
    QVERIFY2(trial.out.endsWith(QString("Verifica superata: schede da importare: 2, posizioni da %1 a %2; "
                                        "l'archivio non è stato modificato\n")
                                    .arg(existing ? 3 : 1)
                                    .arg(existing ? 4 : 2)),
             qPrintable(trial.out));
    QCOMPARE(fileBytes(file(folder)), before);
    QCOMPARE(folder.exists("2024.rsa"), existing);
    writeBytes(folder.path("dati.csv"), "Prodotto;Data;Importo;Tipologia\nPane;05/03/2024;1;\n");
    const Run refused = run({"importa", "--prova", file(folder), folder.path("dati.csv")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("riga 2: Per salvare la scheda è necessario indicare la tipologia di spesa."),
             qPrintable(refused.err));
    QCOMPARE(fileBytes(file(folder)), before);
  }

  // A file that cannot be imported at all: said, and nothing written.
  void refusesFilesItCannotImport_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("another kind of file")
        << "dati.doc" << QByteArray("Prodotto\n") << "deve terminare con .csv, .txt, .xlsx o .ods";
    QTest::newRow("no such file") << "" << QByteArray() << "impossibile leggere il file da importare";
    QTest::newRow("a workbook that is not one")
        << "dati.xlsx" << QByteArray("Prodotto;Data\n") << "non è una cartella di lavoro leggibile";
    QTest::newRow("an unknown heading") << "dati.csv" << QByteArray("Prodotto;Colore\nPane;rosso\n")
                                        << "l'intestazione \"Colore\" (colonna 2) non corrisponde";
    QTest::newRow("a quote left open") << "dati.csv" << QByteArray("Prodotto;Data\n\"Pane;01/03/2024\n")
                                       << "le virgolette aperte alla riga 2 non sono mai chiuse";
    QTest::newRow("an empty file") << "dati.csv" << QByteArray() << "il file è vuoto";
  }
  // Every refusal starts with "Errore: " and leaves the archive unchanged.
  void refusesFilesItCannotImport() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("A", "01/03/2024", "1", "1,00", "1,00")});
    const QByteArray before = fileBytes(file(folder));
    if (!name.isEmpty()) writeBytes(folder.path(name), bytes);
    // An empty name means no file was written, and the import is pointed at manca.csv, which does
    // not exist.
    const Run refused = run({"importa", file(folder), folder.path(name.isEmpty() ? "manca.csv" : name)});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith("Errore: ") && refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(fileBytes(file(folder)), before);
  }

  // A FIFO at the name is refused at once, never read (it would hang the companion).
  void importRefusesAnythingButAFile() {
    // With no archive yet, refusing the FIFO must also leave no archive created.
    ProgramFolder folder;
    QCOMPARE(::mkfifo(folder.path("dati.csv").toLocal8Bit().constData(), 0600), 0);
    const Run refused = run({"importa", file(folder), folder.path("dati.csv")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QString::fromUtf8("non è un file regolare")), qPrintable(refused.err));
    QVERIFY(!folder.exists("2024.rsa"));
  }

  void readOnlyArchiveIsReported() {
    // The archive is made readable by its owner only, so adding must fail, report it, and leave
    // the single 1185-byte record.
    ProgramFolder folder;
    writeArchive(file(folder), {makeCard("A", "01/03/2024", "1", "1,00", "1,00")});
    QVERIFY(QFile::setPermissions(file(folder), QFileDevice::ReadOwner));
    const Run refused = run({"aggiungi", file(folder), "Prodotto=Pane", "Tipologia=Casa"});
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.err.contains("impossibile accedere all'archivio"));
    QCOMPARE(fileBytes(file(folder)).size(), 1185);
  }
};

QTEST_APPLESS_MAIN(TestCli)
#include "tst_cli.moc"
