/*
 * Checks how the register window moves between the cards of a year's archive: the four arrow
 * buttons, clicks on list rows, and what happens when the archive is empty, unreadable or
 * rewritten behind the window. Most tests write 2024.rsa with threeCards() before openYear, so the
 * cards are Pane, Latte and Benzina in that order. They then drive the window and read
 * lblPosizione, the boxes, the list and the messages recorded by f.platform.
 */
#include "ArchiveFile.h"
#include "Texts.h"
#include "WindowFixture.h"

class TestNavigationWindow : public QObject {
  Q_OBJECT

 private slots:
  void arrowsOnAnEmptyArchive_data() {
    QTest::addColumn<QString>("arrow");
    QTest::newRow("first") << "imgPrimo";
    QTest::newRow("previous") << "imgIndietro";
    QTest::newRow("next") << "imgAvanti";
    QTest::newRow("last") << "imgUltimo";
  }
  void arrowsOnAnEmptyArchive() {
    QFETCH(QString, arrow);
    RegisterFixture f;
    // No archive is written, so every arrow must answer with the same Information message and
    // leave lblPosizione empty.
    f.openYear();
    f.click(f.find<PictureButton>(arrow));
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Information);
    QCOMPARE(f.lastShown().caption, QString("Visualizzazione dati non applicabile"));
    QCOMPARE(f.lastShown().text, QString("L'archivio non contiene nessuna scheda."));
    QCOMPARE(f.window->lblPosizione->text(), QString());
  }

  void arrowsMoveAlongTheArchive_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("product");
    // start is lblPosizione before the click, and an empty start is a new card: from there Next
    // and Previous both go to card 1, Last to card 3.
    QTest::newRow("previous from 2") << "2"
                                     << "imgIndietro"
                                     << "1"
                                     << "Pane";
    QTest::newRow("next from 2") << "2"
                                 << "imgAvanti"
                                 << "3"
                                 << "Benzina";
    QTest::newRow("first from 2") << "2"
                                  << "imgPrimo"
                                  << "1"
                                  << "Pane";
    QTest::newRow("last from 2") << "2"
                                 << "imgUltimo"
                                 << "3"
                                 << "Benzina";
    QTest::newRow("next from a new card") << ""
                                          << "imgAvanti"
                                          << "1"
                                          << "Pane";
    QTest::newRow("previous from a new card") << ""
                                              << "imgIndietro"
                                              << "1"
                                              << "Pane";
    QTest::newRow("last from a new card") << ""
                                          << "imgUltimo"
                                          << "3"
                                          << "Benzina";
    // At either end the arrow loads nothing, so the "edited" text typed below stays in
    // txtProdotto.
    QTest::newRow("previous on card 1 does nothing") << "1"
                                                     << "imgIndietro"
                                                     << "1"
                                                     << "edited";
    QTest::newRow("next on card 3 does nothing") << "3"
                                                 << "imgAvanti"
                                                 << "3"
                                                 << "edited";
  }
  void arrowsMoveAlongTheArchive() {
    QFETCH(QString, start);
    QFETCH(QString, arrow);
    QFETCH(QString, position);
    QFETCH(QString, product);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    // The arrows work from the position shown in lblPosizione, so writing the label is enough to
    // place the window on a card.
    f.window->lblPosizione->setText(start);
    // This text marks whether a card was loaded, since loading one overwrites txtProdotto.
    f.window->txtProdotto->setText("edited");
    f.click(f.find<PictureButton>(arrow));
    QVERIFY(f.platform.shown.isEmpty());
    QCOMPARE(f.window->lblPosizione->text(), position);
    QCOMPARE(f.window->txtProdotto->text(), product);
  }

  void loadingACardFillsEveryBox() {
    RegisterFixture f;
    TSchedaSpesa card = makeCard("Pane", "05/03/2024", "2", "1,50", "3,00");
    card.Luogo = "Scontrino 12";
    card.UM = "kg";
    card.Pagatore = "Mario";
    card.Beneficiario = "Famiglia";
    // The stored means of payment holds a raw byte; the box must show it as the UTF-8 text
    // compared below, while cardOnScreen still gives back a card equal to the one written.
    card.Pagamento = "\x80 contanti";
    writeArchive(f.folder.path("2024.rsa"), {card});
    f.openYear();
    f.click(f.window->imgPrimo);
    // cardOnScreen reads every box back into a card, so equality proves each field reached its
    // box.
    QVERIFY(f.window->cardOnScreen() == card);
    QCOMPARE(f.window->txtPagamento->text(), QString::fromUtf8("€ contanti"));
  }

  void arrowOnAnUnreadableArchiveShowsTheAccessMessage() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    // Permissions are cut only after openYear, so opening succeeds and the failure comes on the
    // arrow's access; txtProdotto keeps "kept" because no card is loaded.
    QVERIFY(QFile::setPermissions(f.folder.path("2024.rsa"), QFileDevice::ReadOwner));
    f.window->txtProdotto->setText("kept");
    f.click(f.window->imgPrimo);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QVERIFY(f.lastShown().text.startsWith("Attenzione: il sistema non permette di accedere all'archivio."));
    QCOMPARE(f.window->txtProdotto->text(), QString("kept"));
  }

  void clickingARowLoadsItsCard() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    // Setting the current row loads that row's card just as a click does: row 1 is card 2, Latte.
    f.window->lstStudenti->setCurrentRow(1);
    QCOMPARE(f.window->lblPosizione->text(), QString("2"));
    QCOMPARE(f.window->txtProdotto->text(), QString("Latte"));
    QVERIFY(f.platform.shown.isEmpty());
  }

  // Identical rows: the row clicked is the card loaded, and the one saved.
  void identicalRowsLoadTheClickedCard_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("first of two") << 0;
    QTest::newRow("second of two") << 1;
  }
  void identicalRowsLoadTheClickedCard() {
    QFETCH(int, row);
    RegisterFixture f;
    const TSchedaSpesa twin = makeCard("Pane", "05/03/2024", "1", "1,00", "1,00");
    writeArchive(f.folder.path("2024.rsa"), {twin, twin});
    f.openYear();
    // The two rows read the same, so the card cannot be told apart by its text; the test checks
    // that the position loaded follows the row clicked.
    QCOMPARE(f.rows()[0], f.rows()[1]);
    const QRect clicked = f.window->lstStudenti->rowRect(row);
    QTest::mouseClick(f.window->lstStudenti->viewport(), Qt::LeftButton, {}, clicked.center());
    QCOMPARE(f.window->lblPosizione->text(), QString::number(row + 1));
    f.typeInto(f.window->txtUM, "kg");
    f.click(f.window->btnSalva);
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(f.folder.archive(), Accesso::Lettura);
    // ReadCard counts from 1, so row 0 is card 1; the other twin must still have an empty UM after
    // the save.
    QCOMPARE(archive.ReadCard(std::size_t(row) + 1).UM, std::string("kg"));
    QCOMPARE(archive.ReadCard(std::size_t(1 - row) + 1).UM, std::string());
  }

  void clickingTheCurrentRowAgainReloadsIt() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    const QRect row = f.window->lstStudenti->rowRect(0);
    QTest::mouseClick(f.window->lstStudenti->viewport(), Qt::LeftButton, {}, row.center());
    f.click(f.window->imgUltimo);
    // The second click lands on the row clicked before; after imgUltimo moved to card 3, it must
    // still load card 1 again.
    QTest::mouseClick(f.window->lstStudenti->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
  }

  // Another station changed the file under the list: a card that only moved
  // is found again by its row; a card gone is said so. Either way the list
  // and its total are redone, the moved card's row selected.
  void rowOutOfStepWithTheFile_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("loaded");  // empty: the card is gone
    // Row 2 held Benzina, which is now the only card, at position 1; row 0 held Pane, which is
    // gone.
    QTest::newRow("moved up") << 2 << "Benzina";
    QTest::newRow("gone") << 0 << "";
  }
  void rowOutOfStepWithTheFile() {
    QFETCH(int, row);
    QFETCH(QString, loaded);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    // The file is rewritten after openYear, so the list still shows three rows while the archive
    // holds Benzina alone.
    writeArchive(f.folder.path("2024.rsa"), {threeCards()[2]});
    f.window->lstStudenti->setCurrentRow(row);
    QCOMPARE(f.window->txtProdotto->text(), loaded);
    QCOMPARE(f.window->lblPosizione->text(), loaded.isEmpty() ? QString() : QString("1"));
    if (!loaded.isEmpty()) {
      QVERIFY(f.platform.shown.isEmpty());
      QCOMPARE(f.window->lstStudenti->currentRow(), 0);
    } else {
      QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kRigaSenzaScheda));
    }
    QCOMPARE(f.rows().size(), 1);
    // The list is rebuilt to one row and the total recomputed over the single card left.
    QCOMPARE(f.window->repTotale->text(), QString("54,00"));
  }
};

QTEST_MAIN(TestNavigationWindow)
#include "tst_navigationwindow.moc"
