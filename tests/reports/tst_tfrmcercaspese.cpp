/*
 * Exercises the expense search window, TfrmCercaSpese, against a register with its year open.
 * SearchFixture writes the cards to the 2024 archive, opens the year, builds a search window
 * parented to the register window and connects cardPicked to showStoredCard, so a double-clicked
 * result loads its card into the register. Tests move from the criteria panel to the result panel
 * with cmdTrova and back with cmdIndietro, then check counts, order, find-next, failures, loading
 * cards by double-click (identical rows and cards deleted meanwhile), printing, and the register's
 * own button, which opens a fresh modal search each time.
 */
#include "ArchiveFile.h"
#include "ExpenseList.h"
#include "Texts.h"
#include "TfrmCercaSpese.h"
#include "WindowFixture.h"

namespace {

// Every card costs the same, quantity 1 at 2,00 for 2,00 under "Alimentari"; only product, date
// and payer differ, with time and unit fixed so loaded fields can be checked.
TSchedaSpesa card(const std::string& product, const std::string& date, const std::string& payer) {
  TSchedaSpesa made = makeCard(product, date, "1", "2,00", "2,00", "Alimentari");
  made.Pagatore = payer;
  made.Ora = "10:30";
  made.UM = "pz";
  return made;
}

// Payers "Mario" and "mario" differ only in case and Uova has none; dates are out of order in the
// archive so sorting shows in the results.
const std::vector<TSchedaSpesa> kCards = {card("Pane", "02/01/2024", "Mario"), card("Latte", "01/05/2024", "Anna"),
                                          card("Pane nero", "03/03/2024", "mario"), card("Uova", "04/03/2024", "")};

// The register with the year open and a search window of its own.
class SearchFixture : public RegisterFixture {
 public:
  // Order matters: the archive must exist before openYear reads it, and the search window needs
  // the register window as parent.
  explicit SearchFixture(const std::vector<TSchedaSpesa>& cards = kCards) {
    writeArchive(folder.path("2024.rsa"), cards);
    openYear();
    search = std::make_unique<TfrmCercaSpese>(platform, folder.archive(), window.get());
    // "spese" marks the window as the register's; with it cleared a double-click loads nothing.
    search->lblMemory->setText("spese");
    // Without this connection a double-clicked row would never reach the register.
    QObject::connect(search.get(), &TfrmCercaSpese::cardPicked, window.get(), &TfrmForniture::showStoredCard);
    activate(search.get());
  }
  // Row texts of the result list, in shown order.
  QStringList found() const { return rowsOf(search->lstRecords); }
  // A click then a double-click at the row's centre gives the viewport the full press sequence on
  // that row.
  void doubleClick(int row) {
    search->lstRecords->setCurrentRow(row);
    const QRect rect = search->lstRecords->rowRect(row);
    QTest::mouseClick(search->lstRecords->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(search->lstRecords->viewport(), Qt::LeftButton, {}, rect.center());
  }
  std::unique_ptr<TfrmCercaSpese> search;
};

}  // namespace

class TestSearchWindow : public QObject {
  Q_OBJECT

 private slots:
  void startsOnTheCriteria() {
    SearchFixture f;
    QCOMPARE(f.search->windowTitle(), QString(" Ricerca spese in archivio"));
    // The window opens at a fixed 783 by 505 size.
    QCOMPARE(f.search->size(), QSize(783, 505));
    QVERIFY(f.search->grpCriteri->isVisible());
    QVERIFY(!f.search->grpElenco->isVisible());
    QVERIFY(f.search->cmdTrova->isEnabled());
    QVERIFY(!f.search->cmdIndietro->isEnabled());
    QVERIFY(!f.search->cmdStampa->isEnabled());
    QCOMPARE(f.search->lblConta->text(), QString("0"));
  }

  void findsAndShowsTheResults_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("filled");
    // lblConta is expected to show "0" with no criterion or only blanks, and "1" with one box
    // filled.
    QTest::newRow("nothing filled: every card") << ""
                                                << "" << 4 << "0";
    // "PANE" matches Pane and Pane nero regardless of case, two rows.
    QTest::newRow("pane in the product") << "txtProdotto"
                                         << "PANE" << 2 << "1";
    QTest::newRow("blanks alone count for nothing") << "txtPagatore"
                                                    << "  " << 4 << "0";
    QTest::newRow("found nowhere: an empty list") << "txtLuogo"
                                                  << "fattura" << 0 << "1";
  }
  void findsAndShowsTheResults() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    SearchFixture f;
    // An empty box name means the search runs with no criterion typed.
    if (!box.isEmpty()) f.typeInto(f.search->findChild<QLineEdit*>(box), text);
    f.click(f.search->cmdTrova);
    QTEST(f.search->lstRecords->count(), "count");
    QTEST(f.search->lblConta->text(), "filled");
    QVERIFY(f.search->grpElenco->isVisible());
    QVERIFY(!f.search->grpCriteri->isVisible());
    // On results, cmdTrova is disabled and the back and print buttons enabled.
    QVERIFY(!f.search->cmdTrova->isEnabled());
    QVERIFY(f.search->cmdIndietro->isEnabled() && f.search->cmdStampa->isEnabled());
    QVERIFY(f.search->txtTrova->hasFocus());
  }

  void resultsAreSortedOnTheirRow() {
    SearchFixture f;
    f.click(f.search->cmdTrova);
    // Rows sort on their text, which starts with the date day first: "01/05/2024" comes before
    // "02/01/2024".
    QVERIFY(f.found()[0].startsWith("01/05/2024"));
    QVERIFY(f.found()[1].startsWith("02/01/2024"));
  }

  void backKeepsTheCriteria() {
    SearchFixture f;
    f.typeInto(f.search->txtProdotto, "pane");
    f.click(f.search->cmdTrova);
    f.click(f.search->cmdIndietro);
    // Back keeps the typed criterion but empties the list and resets the count to "0".
    QCOMPARE(f.search->txtProdotto->text(), QString("pane"));
    QCOMPARE(f.search->lstRecords->count(), 0);
    QCOMPARE(f.search->lblConta->text(), QString("0"));
    QVERIFY(f.search->grpCriteri->isVisible());
    QVERIFY(f.search->txtProdotto->hasFocus());
  }

  void enterMovesThroughTheCriteria() {
    SearchFixture f;
    // Return moves focus to the next criterion: txtPagamento to txtProdotto, then to txtData.
    f.search->txtPagamento->setFocus();
    QTest::keyClick(f.search->txtPagamento, Qt::Key_Return);
    QVERIFY(f.search->txtProdotto->hasFocus());
    QTest::keyClick(f.search->txtProdotto, Qt::Key_Return);
    QVERIFY(f.search->txtData->hasFocus());
  }

  // Enter in the find box and its button walk through the matching rows.
  void findNextWalksThroughTheMatches() {
    SearchFixture f;
    f.click(f.search->cmdTrova);
    f.typeInto(f.search->txtTrova, "pane");
    QTest::keyClick(f.search->txtTrova, Qt::Key_Return);
    const int first = f.search->lstRecords->currentRow();
    QVERIFY(f.found()[first].contains("Pane"));
    f.click(f.search->cmdTrova02);
    const int second = f.search->lstRecords->currentRow();
    // The second find-next lands on the other Pane row.
    QVERIFY(second != first && f.found()[second].contains("Pane"));
    f.click(f.search->cmdTrova02);
    // A third find-next wraps back to the first match, with no message shown.
    QCOMPARE(f.search->lstRecords->currentRow(), first);
    QVERIFY(f.platform.shown.isEmpty());
  }

  void findNextOnAnEmptyListSaysSo() {
    SearchFixture f;
    f.typeInto(f.search->txtLuogo, "nessuno");
    f.click(f.search->cmdTrova);
    // Find-next on an empty result list shows a message instead of moving.
    f.click(f.search->cmdTrova02);
    QCOMPARE(f.lastShown().text, QString("Ricerca non applicabile: la lista non contiene nessuna voce."));
  }

  void unreadableArchiveKeepsTheCriteria() {
    SearchFixture f;
    QVERIFY(QFile::remove(f.folder.path("2024.rsa")));
    // A directory in place of the archive makes the search fail to read it.
    QVERIFY(QDir().mkdir(f.folder.path("2024.rsa")));
    f.click(f.search->cmdTrova);
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kAccessoArchivio));
    // After the failure the window stays on the criteria panel.
    QVERIFY(f.search->grpCriteri->isVisible());
  }

  // A long product shows from its start in the register, as typed.
  void aLoadedLongProductShowsItsStart() {
    // "Inizio " is 7 characters, plus 243 x's: 250 in all.
    const QString product = "Inizio " + QString(243, 'x');
    SearchFixture f({card(product.toStdString(), "02/01/2024", "Mario")});
    f.click(f.search->cmdTrova);
    f.doubleClick(0);
    QCOMPARE(f.window->txtProdotto->text(), product);
    // Cursor at 0 and its rectangle within 20 pixels of the left edge, so the start of the text is
    // what shows.
    QCOMPARE(f.window->txtProdotto->cursorPosition(), 0);
    f.window->txtProdotto->setFocus();
    QVERIFY(f.window->txtProdotto->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 20);
  }

  // Identical rows: the row double-clicked is the card loaded, and the one
  // a later save in the register overwrites; the other cards stay as they were.
  void doubleClickLoadsTheClickedCard_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("first of two identical rows") << 0;
    QTest::newRow("second of two identical rows") << 1;
  }
  void doubleClickLoadsTheClickedCard() {
    QFETCH(int, row);
    const TSchedaSpesa twin = card("Pane", "02/01/2024", "Mario");
    // The twin is card 1 and card 3, with Latte between.
    SearchFixture f({twin, card("Latte", "05/01/2024", ""), twin});
    const QByteArray before = fileBytes(f.folder.path("2024.rsa"));
    // Row 1 is selected in the register first, to check later that loading a card leaves it there.
    f.window->lstStudenti->setCurrentRow(1);
    f.click(f.search->cmdTrova);
    QCOMPARE(f.found()[0], f.found()[1]);
    // cardOfRow gives the archive position behind the row, which differs for the two identical
    // texts.
    const int card = int(f.search->lstRecords->cardOfRow(row));
    f.doubleClick(row);
    QVERIFY(!f.search->isVisible());
    QCOMPARE(f.window->lblPosizione->text(), QString::number(card));
    QCOMPARE(f.window->txtProdotto->text(), QString("Pane"));
    QCOMPARE(f.window->txtOra->text(), QString("10:30"));
    QCOMPARE(f.window->txtPagatore->text(), QString("Mario"));
    QCOMPARE(f.window->lstStudenti->currentRow(), 1);  // the register's list stays as it was
    // Changing only the unit and saving rewrites the loaded card in place.
    f.typeInto(f.window->txtUM, "kg");
    f.click(f.window->btnSalva);
    const QByteArray after = fileBytes(f.folder.path("2024.rsa"));
    for (int k = 1; k <= 3; ++k) {
      // The test cuts the archive into 1185-byte slices, card k starting at (k - 1) * 1185: card 3
      // starts at byte 2370.
      const QByteArray was = before.mid((k - 1) * 1185, 1185);
      const QByteArray now = after.mid((k - 1) * 1185, 1185);
      // Only the loaded card's slice changes; the others stay byte for byte.
      QCOMPARE(now == was, k != card);
    }
    // Products are untouched, since only the unit was changed.
    QVERIFY(productsIn(f.folder.archive()) == QStringList({"Pane", "Latte", "Pane"}));
  }

  // Another station deletes a card while the results are shown: the row's
  // card is found again by its text, or the window says it is gone and stays.
  void doubleClickAfterAnotherStationDeleted_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("loaded");  // empty: no card reads so any more
    QTest::addColumn<int>("position");
    // Deleting card 1 moves Uova from position 4 to 3; it is found again by its row text.
    QTest::newRow("a card above") << 1 << "Uova" << 3;
    // Deleting Uova itself leaves no card for the row.
    QTest::newRow("the card itself") << 4 << "" << 0;
  }
  void doubleClickAfterAnotherStationDeleted() {
    QFETCH(int, deleted);
    QFETCH(QString, loaded);
    QFETCH(int, position);
    SearchFixture f;
    f.typeInto(f.search->txtProdotto, "Uova");
    f.click(f.search->cmdTrova);
    QCOMPARE(f.found().size(), 1);
    // The card is deleted straight from the archive, outside both windows, as another station
    // would.
    EliminaScheda(f.folder.archive(), std::size_t(deleted));
    f.doubleClick(0);
    QCOMPARE(f.window->txtProdotto->text(), loaded);
    QCOMPARE(f.window->lblPosizione->text(), position ? QString::number(position) : QString());
    // The window closes when the card loads and stays open with the message when it is gone.
    QCOMPARE(f.search->isVisible(), loaded.isEmpty());
    if (loaded.isEmpty())
      QCOMPARE(f.platform.shown.last().text, QString::fromUtf8(testi::kRigaSenzaScheda));
    else
      QVERIFY(f.platform.shown.isEmpty());
  }

  void doubleClickLoadsOnlyForTheRegister() {
    SearchFixture f;
    // With lblMemory cleared the window is not the register's: a double-click closes it without
    // loading.
    f.search->lblMemory->clear();
    f.click(f.search->cmdTrova);
    f.doubleClick(0);
    QCOMPARE(f.window->lblPosizione->text(), QString());
    QVERIFY(!f.search->isVisible());
  }

  void printsTheResultsInLandscape() {
    SearchFixture f;
    f.click(f.search->cmdTrova);
    f.click(f.search->cmdStampa);
    // The print question is shown first and the print job follows.
    QCOMPARE(f.platform.shown[0].text, QString("Si vuole stampare il presente elenco?"));
    QCOMPARE(f.platform.printJobs.size(), 1);
    const auto& job = f.platform.printJobs[0];
    QVERIFY(job.landscape);
    // Print texts in order: a 17-dash rule, the title, then from index 3 the four result rows,
    // then a 20-underscore rule at index 7; index 2 is not checked.
    QCOMPARE(job.texts[0].text, QString(17, '-'));
    QCOMPARE(job.texts[1].text, QString("Elenco spese annuali"));
    for (int i = 0; i < 4; ++i) QCOMPARE(job.texts[3 + i].text, f.found()[i]);
    QCOMPARE(job.texts[7].text, QString(20, '_'));
  }

  // The register's Find button: a window of its own for each search, marked
  // as the register's, gone when it closes.
  void registerOpensANewSearchEachTime() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), kCards);
    f.openYear();
    QStringList marks;
    // whileModal runs while each search window is modal: it records the mark, finds every card,
    // picks row 0 and double-clicks it.
    f.platform.whileModal = [&](QWidget& window) {
      marks << window.findChild<QLabel*>("lblMemory")->text();
      auto* search = static_cast<TfrmCercaSpese*>(&window);
      search->cmdTrova->click();
      search->lstRecords->setCurrentRow(0);
      emit search->lstRecords->rowDoubleClicked(0);
    };
    // Two clicks on btnVuota must open two separate search windows.
    f.click(f.window->btnVuota);
    f.click(f.window->btnVuota);
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmCercaSpese", "TfrmCercaSpese"}));
    QCOMPARE(marks, QStringList({"spese", "spese"}));
    // Each search window is gone once closed, so none remain as children of the register.
    QCOMPARE(f.window->findChildren<TfrmCercaSpese*>().size(), 0);
    // Row 0 sorts to "01/05/2024", Latte, which is card 2 in the archive.
    QCOMPARE(f.window->txtProdotto->text(), QString("Latte"));
    QCOMPARE(f.window->lblPosizione->text(), QString("2"));
  }
};

// QTEST_MAIN runs the slots in a Qt application; the moc include serves the Q_OBJECT class
// declared here.
QTEST_MAIN(TestSearchWindow)
#include "tst_tfrmcercaspese.moc"
