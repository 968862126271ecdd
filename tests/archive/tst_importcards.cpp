// The rows of a file to import become cards as the register's Save makes
// them, all of them or none.
#include <QtTest>

#include "Cp1252.h"
#include "ImportCards.h"

namespace {

const Momento kNow{2024, 3, 5, 9, 7, 0};

// Rows from lines of cells between bars, the first on line 1.
std::vector<RigaImportazione> rowsOf(const QStringList& lines) {
  std::vector<RigaImportazione> rows;
  for (int i = 0; i < lines.size(); ++i) {
    RigaImportazione row{static_cast<std::size_t>(i + 1), {}};
    for (const QString& cell : lines[i].split('|')) row.celle.push_back(cell.toStdString());
    rows.push_back(row);
  }
  return rows;
}

// A card's twelve fields between bars, in UTF-8.
QString textOf(const TSchedaSpesa& card) {
  QStringList fields;
  for (const FieldLayout& field : kFields) fields << QString::fromStdString(cp1252::toUtf8(card.*field.member));
  return fields.join('|');
}

QStringList texts(const std::vector<std::string>& utf8) {
  QStringList out;
  for (const std::string& text : utf8) out << QString::fromStdString(text);
  return out;
}

}  // namespace

class TestImportCards : public QObject {
  Q_OBJECT

 private slots:
  void rowsBecomeCardsAsSaveMakesThem_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("a field without a column keeps the new card's default")
        << QStringList({"Prodotto|Tipologia", "Pane|Alimentari"})
        << QStringList({"Pane|05/03/2024|09:07||1|0,00|0,00||Alimentari|||"});
    QTest::newRow("an empty cell is an emptied box, then left")
        << QStringList({"Prodotto|Data|Ora|Quantita|Prezzo|Tipologia", "Pane|01/02/2024||||Casa"})
        << QStringList({"Pane|01/02/2024|||1|0,00|0,00||Casa|||"});
    QTest::newRow("every field") << QStringList({"Prodotto|Data|Ora|Luogo|Quantita|Prezzo|Importo|UM|Tipologia|"
                                                 "Pagatore|Beneficiario|Pagamento",
                                                 "Pane|01/02/2024|10:30|Scontrino 4|2|1,5|3|kg|Alimentari|Mario|"
                                                 "Anna|Contanti"})
                                 << QStringList({"Pane|01/02/2024|10:30|Scontrino 4|2|1,50|3,00|kg|Alimentari|Mario|"
                                                 "Anna|Contanti"});
    QTest::newRow("the amount is computed when its cell is empty")
        << QStringList({"Prodotto|Data|Quantita|Prezzo|Importo|Tipologia", "Pane|01/02/2024|2,5|1,5||Casa"})
        << QStringList({"Pane|01/02/2024|09:07||2,5|1,50|3,75||Casa|||"});
    QTest::newRow("an amount without a price gives the price")
        << QStringList({"Prodotto|Data|Importo|Tipologia", "Bolletta|01/02/2024|45,3|Utenze"})
        << QStringList({"Bolletta|01/02/2024|09:07||1|45,30|45,30||Utenze|||"});
    QTest::newRow("an amount and a quantity without a price")
        << QStringList({"Prodotto|Data|Quantita|Importo|Tipologia", "Uova|01/02/2024|3|10|Casa"})
        << QStringList({"Uova|01/02/2024|09:07||3|3,3333|10,00||Casa|||"});
    QTest::newRow("numbers as their boxes leave them")
        << QStringList(
               {"Prodotto|Data|Quantita|Prezzo|Tipologia", "A|01/02/2024|0|,5|T", "B|01/02/2024|2,50|1,23456|T"})
        << QStringList({"A|01/02/2024|09:07||1|0,50|0,50||T|||", "B|01/02/2024|09:07||2,5|1,2346|3,09||T|||"});
    QTest::newRow("texts trimmed, in Windows-1252")
        << QStringList({"Prodotto|Data|Pagamento|Tipologia", "  Caffè  |01/02/2024| € contanti |Bar"})
        << QStringList({"Caffè|01/02/2024|09:07||1|0,00|0,00||Bar|||€ contanti"});
    QTest::newRow("dates as the register takes them")
        << QStringList({"Prodotto|Data|Tipologia", "A|5/3/24|T", "B|7/3|T"})
        << QStringList({"A|5/3/24|09:07||1|0,00|0,00||T|||", "B|7/3|09:07||1|0,00|0,00||T|||"});
    QTest::newRow("the export's card-position column is ignored")
        << QStringList({"|Prodotto o servizio|Data|Tipologia spesa", "7|Pane|01/02/2024|Casa"})
        << QStringList({"Pane|01/02/2024|09:07||1|0,00|0,00||Casa|||"});
    QTest::newRow("a column without a heading that holds nothing")
        << QStringList({"Prodotto|Data|Tipologia|", "Pane|01/02/2024|Casa|", "Latte|01/02/2024|Casa"})
        << QStringList({"Pane|01/02/2024|09:07||1|0,00|0,00||Casa|||", "Latte|01/02/2024|09:07||1|0,00|0,00||Casa|||"});
    QTest::newRow("blank rows, before the headings too, are left out")
        << QStringList({"|", "Prodotto|Data|Tipologia", "", " | |", "Pane|01/02/2024|Casa"})
        << QStringList({"Pane|01/02/2024|09:07||1|0,00|0,00||Casa|||"});
    QTest::newRow("headings alone: no card") << QStringList({"Prodotto|Data|Tipologia"}) << QStringList();
  }
  void rowsBecomeCardsAsSaveMakesThem() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, cards);
    const SchedeImportate imported = SchedeDaImportare(rowsOf(lines), kNow);
    QCOMPARE(texts(imported.rifiuti), QStringList());
    QStringList made;
    for (const TSchedaSpesa& card : imported.schede) made << textOf(card);
    QCOMPARE(made, cards);
  }

  // One bad row and no card at all; every bad row named by its line, with why.
  void everyBadRowIsListedAndNoCardKept() {
    const QStringList lines = {
        "Prodotto|Data|Quantita|Prezzo|Importo|UM|Tipologia",
        "Pane|01/02/2024|1|1,00||kg|Casa",
        "|01/02/2024|1|1,00|||Casa",
        "Latte||1|1,00|||Casa",
        "Latte|31/02/2024|1|1,00|||Casa",
        "Latte|01/02/2024|1|1,00|||",
        "Latte|01/02/2024|1|1.50|||Casa",
        "Latte|01/02/2024|3000000000|1,00|||Casa",
        "Latte|01/02/2024|1|1,00||chilogrammi|Casa",
        "αβ|01/02/2024|1|1,00|||Casa",
        "Latte\tfresco|01/02/2024|1|1,00|||Casa",
        "Latte|01/02/2024|2|1,50|5|kg|Casa",
        "Oro|01/02/2024|300000000|300000000|||Casa",
        "Uova|01/02/2024|1|1,00|||Casa",
    };
    const SchedeImportate imported = SchedeDaImportare(rowsOf(lines), kNow);
    QCOMPARE(imported.schede.size(), std::size_t(0));
    QCOMPARE(texts(imported.rifiuti),
             QStringList({
                 "riga 3: Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio.",
                 "riga 4: Per salvare la scheda è necessario indicare la data della spesa.",
                 "riga 5: Attenzione: la data indicata non esiste. Per poter salvare la scheda è necessario indicare "
                 "una data valida nel formato gg/mm/anno. (31/02/2024)",
                 "riga 6: Per salvare la scheda è necessario indicare la tipologia di spesa.",
                 "riga 7: valore non valido per Prezzo: 1.50 (sono ammesse solo cifre e una virgola)",
                 "riga 8: valore troppo grande per Quantita: 3000000000",
                 "riga 9: il valore di UM supera i 10 caratteri",
                 "riga 10: il valore di Prodotto contiene caratteri che l'archivio non può contenere",
                 "riga 11: il valore di Prodotto contiene un carattere di controllo (a capo, tabulazione o simili), "
                 "che una scheda non può contenere",
                 "riga 12: l'importo totale 5,00 non è quantità × prezzo unitario (2 × 1,50 = 3,00)",
                 "riga 13: L'importo totale risultante (quantità × prezzo unitario) è troppo grande per essere "
                 "registrato. Per salvare la scheda è necessario ridurre la quantità o il prezzo unitario. (300000000)",
             }));
  }

  // A refusal lists the first hundred rows, then how many more there are.
  void aLongRefusalListsAHundredRows() {
    QStringList lines = {"Prodotto|Data|Tipologia"};
    for (int i = 0; i < 150; ++i) lines << "Pane|31/02/2024|Casa";
    const SchedeImportate imported = SchedeDaImportare(rowsOf(lines), kNow);
    QCOMPARE(imported.righeRifiutate, std::size_t(150));
    const QStringList list = QString::fromStdString(ElencoRifiuti(imported)).split('\n');
    QCOMPARE(list.size(), 101);
    QVERIFY(list.first().startsWith("riga 2: "));
    QVERIFY(list[99].startsWith("riga 101: "));
    QCOMPARE(list.last(), QString("e altre 50 righe"));
  }

  // What the file holds is quoted to 80 characters at most, cut between characters.
  void messagesQuoteAtMostEightyCharacters_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("quoted");
    const QString accents = QString::fromUtf8("è").repeated(300);
    QTest::newRow("a heading") << QStringList({"Prodotto|" + accents}) << QString::fromUtf8("è").repeated(80) + "…";
    QTest::newRow("a cell without a heading")
        << QStringList({"Prodotto||Tipologia", "Pane|" + QString(300, 'x') + "|Casa"}) << QString(80, 'x') + "…";
    QTest::newRow("a short text whole") << QStringList({"Prodotto|Colore"}) << "Colore";
  }
  void messagesQuoteAtMostEightyCharacters() {
    QFETCH(QStringList, lines);
    QFETCH(QString, quoted);
    try {
      SchedeDaImportare(rowsOf(lines), kNow);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains("\"" + quoted + "\""), error.what());
    }
  }

  void filesThatNameNoColumnsAreRefused_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << QStringList() << "il file è vuoto: la prima riga deve riportare le intestazioni";
    QTest::newRow("blank rows only") << QStringList({"", "|"}) << "il file è vuoto";
    QTest::newRow("an unknown heading") << QStringList({"Prodotto|Colore", "Pane|rosso"})
                                        << "l'intestazione \"Colore\" della colonna 2 non corrisponde";
    QTest::newRow("text in a column without a heading")
        << QStringList({"Prodotto|Data|Tipologia", "Pane|01/02/2024|Casa", "Latte|01/02/2024|Casa|x"})
        << "la colonna 4 non ha intestazione, ma la riga 3 vi riporta \"x\"";
    QTest::newRow("text under an empty heading in the middle")
        << QStringList({"Prodotto||Tipologia", "Pane|01/02/2024|Casa"})
        << "la colonna 2 non ha intestazione, ma la riga 2 vi riporta \"01/02/2024\"";
  }
  void filesThatNameNoColumnsAreRefused() {
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    try {
      SchedeDaImportare(rowsOf(lines), kNow);
      QFAIL("not refused");
    } catch (const ErroreImportazione& error) {
      QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
    }
  }
};

QTEST_APPLESS_MAIN(TestImportCards)
#include "tst_importcards.moc"
