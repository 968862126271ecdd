/*
 * Tests for saving and deleting expense cards through the register window, checked against both
 * the screen and the year's archive file on disk. Each test builds its own RegisterFixture, opens
 * the year, types into the window's boxes and clicks its buttons. It then reads what the recording
 * platform showed, what the list and total display, and what the archive holds. It reads the
 * archive by file size, by bytes, or card by card through storedCard. A stored card takes 1185
 * bytes, so the sizes checked are counts of cards.
 */
#include "ArchiveFile.h"
#include "Texts.h"
#include "WindowFixture.h"

namespace {

// Compared exactly with the text shown, so the unusual "\n\r\n\r" line-break order must match what
// the window produces.
const QString kAccess = QString::fromUtf8(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i privilegi di "
    "scrittura nella cartella di installazione del programma.");

// Opens the archive read-only on each call, so it returns what is on disk at that moment rather
// than what the window shows; k starts at 1 for the first card.
TSchedaSpesa storedCard(const RegisterFixture& f, std::size_t k) {
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(f.folder.archive(), Accesso::Lettura);
  return archive.ReadCard(k);
}

}  // namespace

// No slot shares a fixture, so files, answers and shown messages never carry from one test to the
// next.
class TestSaveAndDelete : public QObject {
  Q_OBJECT

 private slots:
  void savesANewCard() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtQuantita, "2");
    f.typeInto(f.window->txtPrezzo, "1,5");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    f.click(f.window->btnSalva);
    // The year file starts with no cards, so after the first save it holds exactly one 1185-byte
    // card, at position 1.
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 1185);
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Information);
    QCOMPARE(f.lastShown().caption, QString("Salvataggio scheda effettuato con successo"));
    QCOMPARE(f.lastShown().text, QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(f.rows().size(), 1);
    // The total is 2 × 1,5 = 3,00, matching the stored amount checked below.
    QCOMPARE(f.window->repTotale->text(), QString("3,00"));
    const TSchedaSpesa card = storedCard(f, 1);
    // Date and time are not typed; they come from the values the fixture supplies to a new card.
    QCOMPARE(card.Data, std::string("05/03/2024"));
    QCOMPARE(card.Ora, std::string("09:07"));
    // The typed "1,5" is stored with two decimals.
    QCOMPARE(card.Prezzo, std::string("1,50"));
    QCOMPARE(card.Importo, std::string("3,00"));
  }

  // The first save gives the screen position 1, so the second click updates that card instead of
  // appending; the size stays at one card.
  void savingTwiceStoresOneCard() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    f.click(f.window->btnSalva);
    f.typeInto(f.window->txtUM, "kg");
    f.click(f.window->btnSalva);
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 1185);
    QCOMPARE(f.lastShown().caption, QString("Aggiornamento scheda effettuato con successo"));
    QCOMPARE(f.lastShown().text,
             QString::fromUtf8("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(storedCard(f, 1).UM, std::string("kg"));
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
  }

  // The amount comes from quantity and price, not from txtImporto: with no price typed, the 50,00
  // typed there becomes 0,00 both on disk and on screen.
  void amountIsAlwaysRecomputed() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    f.typeInto(f.window->txtImporto, "50,00");
    f.click(f.window->btnSalva);
    QCOMPARE(storedCard(f, 1).Importo, std::string("0,00"));
    QCOMPARE(f.window->txtImporto->text(), QString("0,00"));
  }

  // Each row breaks the first check that fails, in order: product, date, type. The first row
  // leaves both product and type empty, and only the product message appears.
  void checksRunInOrder_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("warningBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("product and type empty: only the product")
        << ""
        << "05/03/2024"
        << "" << true
        << QString::fromUtf8("Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio.")
        << "txtProdotto";
    QTest::newRow("blank product")
        << "   "
        << "05/03/2024"
        << "Casa" << true
        << QString::fromUtf8("Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio.")
        << "txtProdotto";
    QTest::newRow("empty date") << "Pane"
                                << ""
                                << "" << true
                                << QString::fromUtf8("Per salvare la scheda è necessario indicare la data della spesa.")
                                << "txtData";
    // A date in the right shape that does not exist gets a plain message captioned "Contalia"
    // instead of the warning box the empty-field checks use.
    QTest::newRow("date that does not exist")
        << "Pane"
        << "31/02/2024"
        << "" << false
        << QString::fromUtf8(
               "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è "
               "necessario indicare una data valida nel formato gg/mm/anno.")
        << "txtData";
    QTest::newRow("empty type") << "Pane"
                                << "05/03/2024"
                                << "" << true
                                << QString::fromUtf8(
                                       "Per salvare la scheda è necessario indicare la tipologia di spesa.")
                                << "txtTipologia";
  }
  // Each refusal shows exactly one box, moves focus to the offending field, writes nothing (size
  // 0) and leaves the card without a position.
  void checksRunInOrder() {
    QFETCH(QString, product);
    QFETCH(QString, date);
    QFETCH(QString, type);
    QFETCH(bool, warningBox);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, product);
    f.typeInto(f.window->txtData, date);
    f.typeInto(f.window->txtTipologia, type);
    f.click(f.window->btnSalva);
    QCOMPARE(f.platform.shown.size(), 1);
    QCOMPARE(f.lastShown().kind, warningBox ? RecordingPlatform::Kind::Warning : RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().caption, warningBox ? QString("Salvataggio scheda non applicabile") : QString("Contalia"));
    QCOMPARE(f.lastShown().text, text);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 0);
    QCOMPARE(f.window->lblPosizione->text(), QString());
  }

  // Permissions are removed only after the year is open, so it is the save's own write that fails;
  // the typed card stays on screen and the three stored cards are untouched.
  void saveThatCannotWriteShowsTheAccessMessage() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    QVERIFY(QFile::setPermissions(f.folder.path("2024.rsa"), QFileDevice::ReadOwner));
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    f.click(f.window->btnSalva);
    QCOMPARE(f.lastShown().text, kAccess);
    QCOMPARE(f.window->lblPosizione->text(), QString());
    QCOMPARE(f.window->txtProdotto->text(), QString("Pane"));
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 3 * 1185);
  }

  // No answer is queued here, yet the file shrinks, so the confirmation goes ahead. The journal
  // file is still beside the archive afterwards.
  void deletesCardTwoOfThree() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgPrimo);
    f.click(f.window->imgAvanti);
    QCOMPARE(f.window->lblPosizione->text(), QString("2"));
    f.click(f.window->cmdElimina);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Question);
    QCOMPARE(f.lastShown().caption, QString("Conferma cancellazione"));
    QCOMPARE(f.lastShown().text, QString("Si vuole proprio eliminare la spesa selezionata?"));
    QVERIFY(!f.lastShown().questionIcon);
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 2 * 1185);
    // Card 3 moves up to position 2 once card 2 is gone.
    QCOMPARE(storedCard(f, 2).Prodotto, std::string("Benzina"));
    QCOMPARE(f.rows().size(), 2);
    // 57,00 is the 58,20 of all three cards minus card 2's 1,20.
    QCOMPARE(f.window->repTotale->text(), QString("57,00"));
    QCOMPARE(f.window->lblPosizione->text(), QString());
    QCOMPARE(f.window->txtProdotto->text(), QString());
    // After a delete the screen resets to a new card, with quantity back to 1 and focus on the
    // product.
    QCOMPARE(f.window->txtQuantita->text(), QString("1"));
    QVERIFY(f.window->txtProdotto->hasFocus());
    QCOMPARE(f.folder.files(), QStringList({"2024.rsa", "2024.rsa.giornale"}));
  }

  void answeringNoDeletesNothing() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgUltimo);
    // The queued false answers the confirmation question, so the archive and the shown card 3 stay
    // as they were.
    f.platform.answers = {false};
    f.click(f.window->cmdElimina);
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 3 * 1185);
    QCOMPARE(f.window->lblPosizione->text(), QString("3"));
    QCOMPARE(f.window->txtProdotto->text(), QString("Benzina"));
  }

  // Right after opening the year the screen holds a new card with no position, so delete refuses
  // with a single message.
  void deleteOnANewCardIsRefused() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->cmdElimina);
    QCOMPARE(f.platform.shown.size(), 1);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text,
             QString::fromUtf8("Attenzione: operazione non valida.\r\n\r\nLa cancellazione può "
                               "essere applicata soltanto ad una spesa già registrata in archivio."));
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 3 * 1185);
  }

  // The file is removed after card 1 is shown; the delete fails with the access message, does not
  // recreate the file and keeps position 1.
  void deleteOfAVanishedArchiveShowsTheAccessMessage() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgPrimo);
    QVERIFY(QFile::remove(f.folder.path("2024.rsa")));
    f.click(f.window->cmdElimina);
    QCOMPARE(f.lastShown().text, kAccess);
    QVERIFY(!f.folder.exists("2024.rsa"));
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
  }

  // Another station changed the archive after card 2 was shown: saving or
  // deleting it would hit another card, so nothing is written and the list
  // shows the archive as it now is.
  // The card on screen changed or vanished in another station: card 2
  // became another card, or cards before card 3 were deleted so that there
  // is no card 3 any more.
  // A save whose write fails and whose undo fails too (writes past a file
  // size limit fail at the card's own offset, past the journal's entry): the
  // message says the card may have been written, and the next reading of the
  // year puts it back.
  void aSaveThatCannotBeUndoneSaysSo() {
    // The undo itself must fail too, which the file-size limit below arranges for the journal's
    // write.
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    const QByteArray before = fileBytes(f.folder.path("2024.rsa"));
    f.openYear();
    f.click(f.window->imgUltimo);
    f.typeInto(f.window->txtUM, "kg");
    {
      // The limit lasts only for this block, so the checks that follow read and write without it.
      FileSizeLimit full(2 * 1185 + 230);
      f.click(f.window->btnSalva);
    }
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kSchedaForseScritta));
    QVERIFY(f.lastShown().text.contains("la scheda potrebbe essere stata scritta: controllare l'elenco"));
    // This reading of the year comes before the byte comparison, so the file is compared after
    // that reading has run.
    QCOMPARE(productsIn(f.folder.archive()).size(), 3);
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")), before);
    // Once the card is put back, the journal file is no longer beside the archive.
    QCOMPARE(f.folder.files(), QStringList({"2024.rsa"}));
  }

  // Card amounts follow from the totals: all three make 58,20, and without card 2 they make 57,00,
  // so card 2 is 1,20. Card 3 alone is 54,00. A shown position of 3 with one card left is past the
  // end.
  void cardChangedElsewhereIsNeitherSavedNorDeleted_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("total");
    QTest::newRow("save of a changed card") << false << 2 << "57,00";
    QTest::newRow("delete of a changed card") << true << 2 << "57,00";
    QTest::newRow("save of a card past the end") << false << 3 << "54,00";
    QTest::newRow("delete of a card past the end") << true << 3 << "54,00";
  }
  void cardChangedElsewhereIsNeitherSavedNorDeleted() {
    QFETCH(bool, deleting);
    QFETCH(int, shown);
    QFETCH(QString, total);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgPrimo);
    // From card 1, shown − 1 forward clicks reach the wanted position.
    for (int k = 1; k < shown; ++k) f.click(f.window->imgAvanti);
    QCOMPARE(f.window->lblPosizione->text(), QString::number(shown));
    const auto cards = threeCards();
    if (shown == 2)
      writeArchive(f.folder.path("2024.rsa"), {cards[0], cards[2]});  // card 2 deleted elsewhere
    else
      writeArchive(f.folder.path("2024.rsa"), {cards[2]});  // the cards before card 3 deleted elsewhere
    // Taken after the other station's write, so any byte the save or delete changes fails the
    // comparison.
    const QByteArray elsewhere = fileBytes(f.folder.path("2024.rsa"));
    f.typeInto(f.window->txtUM, "kg");
    f.click(deleting ? f.window->cmdElimina : f.window->btnSalva);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kSchedaCambiata));
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")), elsewhere);
    // The list is rebuilt from the archive as it now is: two cards in one case, one in the other.
    QCOMPARE(f.rows().size(), shown == 2 ? 2 : 1);
    QCOMPARE(f.window->repTotale->text(), total);
    // What was typed stays, as a new card: no position names it any more.
    QCOMPARE(f.window->txtUM->text(), QString("kg"));
    QCOMPARE(f.window->lblPosizione->text(), QString());
  }

  // The picture buttons take no focus: the box being typed in is left first.
  void saveAppliesTheLeavingRuleOfTheFocusedBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    // A bare "2" in the price box becomes 2,00, and with the default quantity of 1 the amount is
    // 2,00.
    QTest::newRow("price 2") << "txtPrezzo"
                             << "2"
                             << "1"
                             << "2,00"
                             << "2,00";
    // A quantity of 0 is stored as 1. With no price the amount stays 0,00.
    QTest::newRow("quantity 0") << "txtQuantita"
                                << "0"
                                << "1"
                                << "0,00"
                                << "0,00";
    // ",5" is stored as "0,5".
    QTest::newRow("quantity ,5") << "txtQuantita"
                                 << ",5"
                                 << "0,5"
                                 << "0,00"
                                 << "0,00";
  }
  void saveAppliesTheLeavingRuleOfTheFocusedBox() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    // The box is found by its object name, so the data column must hold the QLineEdit's name
    // exactly.
    f.typeInto(f.window->findChild<QLineEdit*>(box), typed);
    f.click(f.window->btnSalva);
    const TSchedaSpesa card = storedCard(f, 1);
    // QTEST compares against the data column of that name, here "quantity".
    QTEST(QString::fromStdString(card.Quantita), "quantity");
    QTEST(QString::fromStdString(card.Prezzo), "price");
    QTEST(QString::fromStdString(card.Importo), "amount");
  }

  // 300000000 × 300000000 gives an amount of 9 × 10^16; the save is refused with a warning, and
  // nothing is written.
  void amountTooLargeToReadBackIsRefused() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Oro");
    f.typeInto(f.window->txtTipologia, "Lusso");
    f.typeInto(f.window->txtQuantita, "300000000");
    f.typeInto(f.window->txtPrezzo, "300000000");
    f.click(f.window->btnSalva);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Warning);
    QCOMPARE(f.lastShown().caption, QString("Salvataggio scheda non applicabile"));
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 0);
    QCOMPARE(f.window->lblPosizione->text(), QString());
  }

  // "New" clears the position and the product and moves focus there. It keeps the date shown and
  // the year's total of 58,20 for the three stored cards.
  void newResetsTheCard() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgUltimo);
    f.click(f.window->btnNuovo);
    QCOMPARE(f.window->lblPosizione->text(), QString());
    QCOMPARE(f.window->txtProdotto->text(), QString());
    QCOMPARE(f.window->txtData->text(), QString("05/03/2024"));
    QCOMPARE(f.window->repTotale->text(), QString("58,20"));
    QVERIFY(f.window->txtProdotto->hasFocus());
  }
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSaveAndDelete)
#include "tst_saveanddelete.moc"
