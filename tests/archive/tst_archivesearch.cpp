/*
 * Tests archive search, row sorting and find-next. For the search, each test writes cards into a
 * fresh ProgramFolder as 2024.rsa and calls CercaSchede on folder.archive(). The result's lettura
 * reports whether the file was opened and read completely, and its rows list the matching cards,
 * each mapped back to a card number from 1 by rows.card(i). The sorting and find-next tests build
 * a RowStore straight from strings with rowsFrom, then call sortAlphabetically or TrovaSuccessiva
 * on it.
 */
#include <QtTest>

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "ArchiveSearch.h"
#include "ListRows.h"

namespace {

// Passes the price to makeCard twice along with a fixed "1", then sets the payer, which makeCard
// does not take.
TSchedaSpesa card(const std::string& product, const std::string& date, const std::string& price,
                  const std::string& type, const std::string& payer) {
  TSchedaSpesa made = makeCard(product, date, "1", price, price, type);
  made.Pagatore = payer;
  return made;
}

// The products of the cards found, in list order, each row checked to be its card's.
void checkFound(const std::vector<TSchedaSpesa>& cards, const CriteriRicerca& criteria, const QStringList& expected) {
  // Each call gets its own folder, so archives written by earlier rows do not leak into this one.
  ProgramFolder folder;
  writeArchive(folder.path("2024.rsa"), cards);
  const EsitoRicerca result = CercaSchede(folder.archive(), criteria);
  QVERIFY(result.lettura.complete);
  QStringList products;
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    // Card numbers start at 1, so a row holding card 2 indexes cards[1], "PANE carasau".
    const TSchedaSpesa& card = cards[result.rows.card(i) - 1];
    products << QString::fromStdString(card.Prodotto);
    // Ties each row to its card: a row must equal the summary row built from the card it claims,
    // not just share its product.
    QVERIFY2(result.rows[i] == RigaRiepilogo(card), qPrintable(QString("row %1 does not stand for its card").arg(i)));
  }
  QCOMPARE(products, expected);
}

CriteriRicerca criteria(std::initializer_list<std::pair<int, std::string>> filled) {
  // Value-initialised, so every slot not listed stays empty and counts as unfilled.
  CriteriRicerca made{};
  for (const auto& [index, text] : filled) made[static_cast<std::size_t>(index)] = text;
  return made;
}

// Its enumerators serve as indexes into CriteriRicerca, from Prodotto as 0 through Pagamento as 8.
enum Field { Prodotto, Data, Luogo, Prezzo, UM, Tipologia, Pagatore, Beneficiario, Pagamento };

// Cards 1 to 5 in archive order. Mixed case in "pane" and "mario" exercises case folding, and card
// 4's payer holds two blanks only.
const std::vector<TSchedaSpesa> kCards = {
    card("Pane integrale", "02/01/2024", "1,50", "Alimentari", "Mario Rossi"),
    card("PANE carasau", "01/05/2024", "11,50", "Alimentari", "Anna"),
    card("Pieno", "03/03/2024", "1,80", "Carburante auto", "mario"),
    card("Autostrada", "04/03/2024", "7,00", "Pedaggio", "  "),
    card("Caff\xc8", "05/06/2024", "1,00", "Bar", "Mario"),
};

}  // namespace

// Lets these types sit in QTest data columns.
Q_DECLARE_METATYPE(CriteriRicerca)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

class TestArchiveSearch : public QObject {
  Q_OBJECT

 private slots:
  void listsTheCardsHoldingEveryFilledCriterion_data() {
    QTest::addColumn<CriteriRicerca>("criteria");
    QTest::addColumn<QStringList>("products");
    // The expected order follows the date texts 01/05, 02/01, 03/03, 04/03, 05/06, so the product
    // is not what rows sort on first.
    QTest::newRow("no criterion: every card, sorted on the row")
        << criteria({}) << QStringList({"PANE carasau", "Pane integrale", "Pieno", "Autostrada", "Caff\xc8"});
    // "pane" matches cards 1 and 2 and "mario" matches the payers of cards 1, 3 and 5; only card 1
    // holds both.
    QTest::newRow("pane and mario, in any case")
        << criteria({{Prodotto, "pane"}, {Pagatore, "mario"}}) << QStringList({"Pane integrale"});
    QTest::newRow("a leading blank is part of the criterion")
        << criteria({{Tipologia, " auto"}}) << QStringList({"Pieno"});
    // Matches the dates 03/03/2024 and 04/03/2024, and no other card has "/03/" in its date.
    QTest::newRow("month of the date") << criteria({{Data, "/03/"}}) << QStringList({"Pieno", "Autostrada"});
    // Matching is on text, not on value: "1,5" is a substring of both "1,50" and "11,50".
    QTest::newRow("1,5 finds 1,50 and 11,50")
        << criteria({{Prezzo, "1,5"}}) << QStringList({"PANE carasau", "Pane integrale"});
    // Case folding does not reach bytes past 127, so these two spellings differ.
    QTest::newRow("accented letters are not folded") << criteria({{Prodotto, "caff\xe8"}}) << QStringList();
    QTest::newRow("accented letters equal") << criteria({{Prodotto, "caff\xc8"}}) << QStringList({"Caff\xc8"});
    // Blanks alone neither count nor match: the card without pane whose payer
    // holds two blanks is not listed.
    QTest::newRow("criterion of blanks alone")
        << criteria({{Prodotto, "pane"}, {Pagatore, "  "}}) << QStringList({"PANE carasau", "Pane integrale"});
    // Criteria of blanks alone count as unfilled, leaving no criterion, so every card is listed.
    QTest::newRow("only blanks everywhere: every card")
        << criteria({{Luogo, " "}, {UM, "   "}})
        << QStringList({"PANE carasau", "Pane integrale", "Pieno", "Autostrada", "Caff\xc8"});
    QTest::newRow("found in no card") << criteria({{Beneficiario, "zio"}}) << QStringList();
  }
  void listsTheCardsHoldingEveryFilledCriterion() {
    QFETCH(CriteriRicerca, criteria);
    QFETCH(QStringList, products);
    checkFound(kCards, criteria, products);
  }

  // Rows in the order an Italian reader expects: accented letters with
  // their base letter, letter case aside, bytes past 127 after the letters;
  // rows equal but for case keep file order. Cards are numbered from 1 in
  // the order given.
  void sortsRowsAsAnItalianReaderDoes_data() {
    // For each row, the number of the card expected at that place after sorting.
    QTest::addColumn<std::vector<std::string>>("rows");
    QTest::addColumn<std::vector<std::size_t>>("cards");
    // Sorted: acqua (5), Ape (4), banana (3), the accented initial beside E (2), Zucchero (1).
    QTest::newRow("accented initials with their letter") << std::vector<std::string>{"Zucchero",
                                                                                     "\xC8"
                                                                                     "clair",
                                                                                     "banana", "Ape", "acqua"}
                                                         << std::vector<std::size_t>{5, 4, 3, 2, 1};
    // Sorted A (2), a (3), b (1), B (4): among rows equal but for case, the earlier card comes
    // first.
    QTest::newRow("letter case aside") << std::vector<std::string>{"b", "A", "a", "B"}
                                       << std::vector<std::size_t>{2, 3, 1, 4};
    // The accented letter ranks as its base letter, so the words tie up to the blank and " amaro"
    // then precedes " latte".
    QTest::newRow("an accent inside the word")
        << std::vector<std::string>{"caffe latte", "caff\xE8 amaro"} << std::vector<std::size_t>{2, 1};
    // Expected 5, z, then the byte 128; if the byte were taken as signed it would be negative and
    // sort first.
    QTest::newRow("the euro sign after the letters, as an unsigned byte")
        << std::vector<std::string>{"\x80 5", "z", "5"} << std::vector<std::size_t>{3, 2, 1};
    // All three tie once case and accent are set aside, so cards 1, 2, 3 stay in file order.
    QTest::newRow("equal but for case and accent: file order")
        << std::vector<std::string>{"PERCHE", "perch\xE9", "Perche"} << std::vector<std::size_t>{1, 2, 3};
  }
  void sortsRowsAsAnItalianReaderDoes() {
    QFETCH(std::vector<std::string>, rows);
    QFETCH(std::vector<std::size_t>, cards);
    RowStore store = rowsFrom(rows);
    store.sortAlphabetically();
    QCOMPARE(cardsOf(store), cards);
    // Each row keeps its own text, laid out again in the new order.
    std::string laidOut;
    for (std::size_t row = 0; row < store.size(); ++row) {
      QCOMPARE(std::string(store[row]), rows[store.card(row) - 1]);
      // startOf and rowAt must stay inverse after the sort, so an offset into text() leads back to
      // the same row.
      QCOMPARE(store.rowAt(store.startOf(row)), row);
      laidOut += store[row];
    }
    // The sort rewrites the shared text itself, not just an index over it.
    QCOMPARE(std::string(store.text()), laidOut);
  }

  // Past 16 equal rows a sort that is not stable mixes them up (below that
  // the library sorts by insertion), and a double-click loads another card.
  void equalRowsKeepFileOrderAndTheirCards() {
    ProgramFolder folder;
    const TSchedaSpesa twin = card("Pane", "01/01/2024", "1,00", "A", "");
    // Cards 1 to 20 and 22 to 41 are identical, with Acqua as card 21 between them.
    std::vector<TSchedaSpesa> cards(20, twin);
    cards.push_back(card("Acqua", "01/01/2024", "1,00", "A", ""));
    cards.insert(cards.end(), 20, twin);
    writeArchive(folder.path("2024.rsa"), cards);
    const EsitoRicerca result = CercaSchede(folder.archive(), criteria({}));
    // Acqua first, then the twins in file order: 1 to 20, then 22 to 41.
    std::vector<std::size_t> expected = {21};
    for (std::size_t k = 1; k <= 41; ++k)
      if (k != 21) expected.push_back(k);
    QCOMPARE(cardsOf(result.rows), expected);
  }

  void countsFilledCriteria() {
    // "a" counts, two blanks do not, and " b " counts despite its blanks, giving 2.
    QCOMPARE(CriteriCompilati(criteria({{Prodotto, "a"}, {Pagatore, "  "}, {Pagamento, " b "}})), std::size_t(2));
  }

  // A damaged archive is read as the list rebuild reads it, and never written.
  void readsADamagedArchiveSafely() {
    ProgramFolder folder;
    writeArchive(folder.path("2024.rsa"), {kCards[0]}, QByteArray(600, '\xff'));
    QByteArray bytes = fileBytes(folder.path("2024.rsa"));
    bytes[432] = char(255);  // payer length byte past its field
    writeBytes(folder.path("2024.rsa"), bytes);
    const EsitoRicerca result = CercaSchede(folder.archive(), criteria({{Prodotto, "pane"}}));
    // Card 1 is still found by its product despite the damaged byte.
    QCOMPARE(cardsOf(result.rows), std::vector<std::size_t>({1}));
    // Searching must leave the damaged file byte for byte as it was.
    QCOMPARE(fileBytes(folder.path("2024.rsa")), bytes);
  }

  void missingArchiveIsCreatedEmpty() {
    ProgramFolder folder;
    // With no archive present the search yields no rows and leaves exactly one file behind.
    QVERIFY(CercaSchede(folder.archive(), criteria({})).rows.empty());
    QCOMPARE(folder.files(), QStringList({"2024.rsa"}));
  }

  void unreadableArchiveIsReported() {
    ProgramFolder folder;
    // A directory under the archive's name cannot be read as a file, so the read reports not
    // opened, not complete, and an error message.
    QVERIFY(QDir().mkdir(folder.path("2024.rsa")));
    const EsitoRicerca found = CercaSchede(folder.archive(), criteria({}));
    QVERIFY(!found.lettura.opened && !found.lettura.complete);
    QVERIFY(!found.lettura.error.empty());
    QVERIFY(found.rows.empty());
  }

  void findsTheNextRow_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("expected");
    QTest::newRow("new text starts at the top") << 3 << "mario"
                                                << "" << 2;
    QTest::newRow("the first row is tested first") << 4 << "riga"
                                                   << "" << 0;
    // With the same text as last, the search starts after the selection, at row 3, and finds row
    // 5.
    QTest::newRow("same text goes on after the selection") << 2 << "mario"
                                                           << "mario" << 5;
    QTest::newRow("and wraps around") << 5 << "MARIO"
                                      << "mario" << 2;
    QTest::newRow("nothing selected") << -1 << "mario"
                                      << "mario" << 2;
    // Wrapping all the way round comes back to the selected row itself when no other row holds the
    // text.
    QTest::newRow("only the selected row holds it") << 1 << "anna"
                                                    << "anna" << 1;
    QTest::newRow("found nowhere") << 1 << "zio"
                                   << "" << -1;
    QTest::newRow("empty text matches nothing") << 1 << ""
                                                << "" << -1;
    // "zeroriga" exists only where row 0 ends and row 1 begins in the shared text, so rows must be
    // matched each on its own.
    QTest::newRow("the end of a row and the start of the next are no match") << 0 << "zeroriga"
                                                                             << "" << -1;
    QTest::newRow("nor further on") << 0 << "treriga"
                                    << "" << -1;
    // "ariga" occurs only across the end of "riga anna" and the start of "riga Mario", never
    // inside one row.
    QTest::newRow("a match across rows passed over for a real one") << 0 << "ariga"
                                                                    << "" << -1;
    // "ssi" ends on the very last byte of the whole text, in row 5.
    QTest::newRow("the last character of the last row") << 0 << "ssi"
                                                        << "" << 5;
  }
  void findsTheNextRow() {
    QFETCH(int, selected);
    QFETCH(QString, text);
    QFETCH(QString, last);
    QFETCH(int, expected);
    const RowStore rows =
        rowsFrom({"riga zero", "riga anna", "riga Mario", "riga tre", "riga quattro", "riga MARIO rossi"});
    // A negative selection stands for nothing selected.
    const auto start = selected < 0 ? std::nullopt : std::optional<std::size_t>(std::size_t(selected));
    const auto next = TrovaSuccessiva(rows, start, text.toStdString(), last.toStdString());
    QCOMPARE(next ? int(*next) : -1, expected);
  }

  // A sorted list is searched in the order shown, wrapping past its last row;
  // empty rows are passed over.
  void findNextFollowsASortedList() {
    RowStore rows = rowsFrom({"Zucchero", "", "pane", "Acqua", "", "Pane nero", "zeta"});
    rows.sortAlphabetically();  // "", "", Acqua, pane, Pane nero, Zucchero, zeta
    // Rows after sorting are indexed 0 to 6 as in the comment above. With new text the search
    // starts at the top, and the first row holding "pane" is 3.
    QCOMPARE(TrovaSuccessiva(rows, std::nullopt, "PANE", ""), std::optional<std::size_t>(3));
    QCOMPARE(TrovaSuccessiva(rows, 3, "pane", "pane"), std::optional<std::size_t>(4));
    // From row 4 the search wraps past 5, 6, 0, 1 and 2 back to row 3.
    QCOMPARE(TrovaSuccessiva(rows, 4, "pane", "pane"), std::optional<std::size_t>(3));
    // From row 6 it wraps past the two empty rows to Acqua at 2.
    QCOMPARE(TrovaSuccessiva(rows, 6, "a", "a"), std::optional<std::size_t>(2));
    // From row 2, neither "pane" nor "Pane nero" holds "z", so Zucchero at 5 is next.
    QCOMPARE(TrovaSuccessiva(rows, 2, "z", "z"), std::optional<std::size_t>(5));
  }

  void findNextOnAnEmptyListFindsNothing() { QVERIFY(!TrovaSuccessiva(RowStore(), std::nullopt, "a", "")); }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestArchiveSearch)
#include "tst_archivesearch.moc"
