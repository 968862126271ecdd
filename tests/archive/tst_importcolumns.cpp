// The headings of a file to import: found among its first rows, as banks,
// card issuers, spreadsheets and the export write them.
#include <QtTest>

#include "ArchiveFixtures.h"
#include "ImportColumns.h"
#include "ImportRows.h"

namespace {

// What each column gives: a field's name, "entrate", "ignorata" or "-" for no heading.
QStringList rolesOf(const Intestazioni& headings) {
  // Maps each column's role to the word the tests expect; a Campo column gives its field's name
  // from kFields.
  QStringList roles;
  for (const ColonnaImportata& column : headings.colonne) {
    switch (column.ruolo) {
      case RuoloColonna::Campo:
        roles << kFields[column.campo].name;
        break;
      case RuoloColonna::Entrate:
        roles << "entrate";
        break;
      case RuoloColonna::Ignorata:
        roles << "ignorata";
        break;
      case RuoloColonna::SenzaTitolo:
        roles << "-";
        break;
    }
  }
  return roles;
}

// No explicit mapping, so the headings alone decide.
MappaColonne noMapping() { return {}; }

}  // namespace

// Registers MappaColonne so it can be a column of a QTest data table.
Q_DECLARE_METATYPE(MappaColonne)

class TestImportColumns : public QObject {
  Q_OBJECT

 private slots:
  void headingsPickTheFields_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<MappaColonne>("mapping");
    QTest::addColumn<int>("line");  // of the headings
    // One entry per heading cell, as rolesOf gives them.
    QTest::addColumn<QStringList>("roles");
    const QStringList all = {"Prodotto", "Data", "Ora",       "Luogo",    "Quantita",     "Prezzo",
                             "Importo",  "UM",   "Tipologia", "Pagatore", "Beneficiario", "Pagamento"};
    QTest::newRow("the field names") << QStringList({all.join('|')}) << noMapping() << 1 << all;
    // The empty first heading gives a column without a title (-), and the export's long headings
    // name the twelve fields in order.
    QTest::newRow("the export's headings, after its card-position column")
        << QStringList({QString::fromUtf8("|Prodotto o servizio|Data|Ora|Ricevuta, fattura o scontrino|Quantità|"
                                          "Prezzo unitario|Importo totale|Unità di misura|Tipologia spesa|Pagatore|"
                                          "Beneficiario|Modalità di pagamento")})
        << noMapping() << 1 << QStringList({"-"}) + all;
    // Case, accents, tabs and runs of blanks do not matter. The empty heading after the trailing
    // bar gives a sixth column without a title.
    QTest::newRow("letter case, accents, blanks")
        << QStringList({QString::fromUtf8("  PRODOTTO\t|data|Quantità|UNITÀ DI MISURA|Prèzzo   unitario|")})
        << noMapping() << 1 << QStringList({"Prodotto", "Data", "Quantita", "UM", "Prezzo", "-"});
    QTest::newRow("an accent written after its letter, as some systems do")
        << QStringList({QString::fromUtf8("Data|Prodotto|Quantita\u0300")}) << noMapping() << 1
        << QStringList({"Data", "Prodotto", "Quantita"});
    QTest::newRow("a bank statement: account details above, the value date and the currency ignored")
        << QStringList({"Conto corrente|IT60X0542811101000000123456", "Intestatario|Mario Rossi", "",
                        "Periodo|01/01/2026 - 31/03/2026", "Saldo iniziale|1.234,56",
                        "Data contabile|Data valuta|Descrizione|Importo|Divisa",
                        "05/01/2026|05/01/2026|Pane|-1,20|EUR"})
        << noMapping() << 6 << QStringList({"Data", "ignorata", "Prodotto", "Importo", "ignorata"});
    // With no other date, Data valuta fills Data, and Causale names the product.
    QTest::newRow("the value date alone is the date") << QStringList({"Data valuta|Causale|Importo"}) << noMapping()
                                                      << 1 << QStringList({"Data", "Prodotto", "Importo"});
    // English headings, with Category filling Tipologia.
    QTest::newRow("a card issuer in English") << QStringList({"Date|Description|Amount|Category"}) << noMapping() << 1
                                              << QStringList({"Data", "Prodotto", "Importo", "Tipologia"});
    // Uscite fills Importo, Entrate gives the income column and Saldo is ignored.
    QTest::newRow("expenses and income in two columns")
        << QStringList({"Data operazione|Descrizione operazione|Uscite|Entrate|Saldo"}) << noMapping() << 1
        << QStringList({"Data", "Prodotto", "Importo", "entrate", "ignorata"});
    // Keys are field names and values are headings. cosa still matches Cosa, and Note, which no
    // field names, is ignored rather than refused.
    QTest::newRow("an explicit mapping; the other columns ignored")
        << QStringList({"Giorno|Cosa|Quanto|Note"})
        << MappaColonne({{"Data", "Giorno"}, {"Prodotto", "cosa"}, {"Importo", "Quanto"}}) << 1
        << QStringList({"Data", "Prodotto", "Importo", "ignorata"});
  }
  void headingsPickTheFields() {
    QFETCH(QStringList, lines);
    QFETCH(MappaColonne, mapping);
    QFETCH(int, line);
    QFETCH(QStringList, roles);
    const std::vector<RigaImportazione> rows = rowsOfLines(lines);
    const Intestazioni headings = TrovaIntestazioni(rows, mapping);
    // indice is an index into rows; that row's riga is its line in the file, counting from 1.
    QCOMPARE(int(rows[headings.indice].riga), line);
    QCOMPARE(rolesOf(headings), roles);
  }

  void filesWithoutUsableHeadingsAreRefused_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("said");
    // All unknown headings go in one message, each with its column counted from 1, together with
    // the fields found and the --colonne option.
    QTest::newRow("every unknown heading in one message")
        << QStringList({"Data|Prodotto|Colore|Importo|Note"})
        << QStringList({"le intestazioni \"Colore\" (colonna 3), \"Note\" (colonna 5) non corrispondono",
                        "campi: Prodotto, Data", "--colonne"});
    // Prezzo by name and Prezzo unitario by heading both fill Prezzo; the message names the later
    // column and the one it repeats.
    QTest::newRow("a field twice, by name and by heading")
        << QStringList({"Prezzo|Data|Prezzo unitario"})
        << QStringList({"l'intestazione \"Prezzo unitario\" della colonna 3 ripete il campo Prezzo della colonna 1"});
    // Without a date heading no row qualifies, and the message names the 30-row limit.
    QTest::newRow("no date column") << QStringList({"Prodotto|Importo", "Pane|1,00"})
                                    << QStringList({"nessuna delle prime 30 righe", "--colonne"});
    // ✓ has no place in Windows-1252, so the heading is refused and quoted.
    QTest::newRow("a heading the archive cannot hold")
        << QStringList({QString::fromUtf8("Data|Prodotto ✓")}) << QStringList({QString::fromUtf8("\"Prodotto ✓\"")});
    QStringList late;
    for (int i = 0; i < 30; ++i) late << "Note|testo";
    late << "Data|Prodotto";
    QTest::newRow("headings past the first 30 rows") << late << QStringList({"nessuna delle prime 30 righe"});
    // An empty line and a line of one bar count as nothing.
    QTest::newRow("nothing") << QStringList({"", "|"}) << QStringList({"il file è vuoto"});
  }
  void filesWithoutUsableHeadingsAreRefused() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, said);
    try {
      TrovaIntestazioni(rowsOfLines(lines), {});
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      for (const QString& part : said) QVERIFY2(QString::fromUtf8(error.what()).contains(part), error.what());
    }
  }

  // A window proposes the columns and lets the user say the rest: what the
  // command refuses is proposed, unknown headings left out.
  void proposalLeavesOutWhatItDoesNotKnow_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("roles");
    // The unknown headings refused above are ignored here, and the known ones are kept.
    QTest::newRow("unknown headings beside known ones")
        << QStringList({"Data|Prodotto|Colore|Importo|Note"}) << 1
        << QStringList({"Data", "Prodotto", "ignorata", "Importo", "ignorata"});
    // Where the command refuses the repeat, the proposal gives Prezzo to column 1 and ignores
    // column 3.
    QTest::newRow("a field twice: the first fills it")
        << QStringList({"Prezzo|Data|Prezzo unitario"}) << 1 << QStringList({"Prezzo", "Data", "ignorata"});
    QTest::newRow("no date column: the row with most known headings")
        << QStringList({"Estratto conto", "Giorno|Prodotto|Importo", "01/02|Pane|1,00"}) << 2
        << QStringList({"ignorata", "Prodotto", "Importo"});
    QTest::newRow("nothing known: the first filled row")
        << QStringList({"", "Giorno|Cosa", "01/02|Pane"}) << 2 << QStringList({"ignorata", "ignorata"});
  }
  void proposalLeavesOutWhatItDoesNotKnow() {
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QStringList, roles);
    const std::vector<RigaImportazione> rows = rowsOfLines(lines);
    const Intestazioni headings = IntestazioniProposte(rows);
    QCOMPARE(int(rows[headings.indice].riga), line);
    QCOMPARE(rolesOf(headings), roles);
    // A file with no text at all is refused even here.
    QVERIFY_EXCEPTION_THROWN(IntestazioniProposte(rowsOfLines({"", "|"})), ErroreImportazione);
  }

  // Each column's role by name, as the window and the remembered choices
  // give it; a name no role has leaves the column out, and so do the cells
  // past the names.
  void chosenColumnsAreTakenAsNamed() {
    // Six headings but five names. Avere is named Entrate, Colore is no role and Extra has no
    // name, so the last two are ignored.
    const std::vector<RigaImportazione> rows = rowsOfLines({"Giorno|Cosa|Quanto|Avere|Note|Extra"});
    const Intestazioni chosen = IntestazioniScelte(rows, 0, {"Data", "Prodotto", "Importo", "Entrate", "Colore"});
    QCOMPARE(rolesOf(chosen), QStringList({"Data", "Prodotto", "Importo", "entrate", "ignorata", "ignorata"}));
    QVERIFY(chosen.mappaEsplicita);
    // Round trip: the name from NomeRuolo, read back by ColonnaDaNome, gives the same role, except
    // that a column without a title comes back as ignored.
    for (const ColonnaImportata& column : chosen.colonne)
      QCOMPARE(ColonnaDaNome(NomeRuolo(column), column.intestazione).ruolo,
               column.ruolo == RuoloColonna::SenzaTitolo ? RuoloColonna::Ignorata : column.ruolo);
    try {
      // Importo is given to columns 2 and 3, which the message counts from 1.
      IntestazioniScelte(rows, 0, {"Data", "Importo", "Importo"});
      QFAIL("a field filled twice was taken");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString(error.what()).contains("le colonne 2 e 3 riempiono entrambe il campo Importo"), error.what());
    }
  }

  void readsAnExplicitMapping() {
    // Field=heading pairs split by semicolons, with blanks around each part dropped and a final
    // semicolon allowed.
    QCOMPARE(LeggiMappaColonne(" Data = Data contabile ;Prodotto=Descrizione;"),
             MappaColonne({{"Data", "Data contabile"}, {"Prodotto", "Descrizione"}}));
    // An unknown field, a pair without =, and an empty heading are each refused.
    for (const char* wrong : {"Colore=Rosso", "Data", "Data="})
      QVERIFY_EXCEPTION_THROWN(LeggiMappaColonne(wrong), ErroreImportazione);
  }
};

QTEST_APPLESS_MAIN(TestImportColumns)
#include "tst_importcolumns.moc"
