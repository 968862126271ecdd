// A day's entry without the mouse: every key sent to the box that has the
// focus, as the user types it.
#include <QLibraryInfo>
#include <QTranslator>

#include "IconLink.h"
#include "WindowFixture.h"

namespace {

// The key as X11 sends it to the focused widget.
void press(const QKeySequence& key) { FixtureBase::pressKey(QApplication::focusWidget(), key); }

// Asserts that the box really took the focus, since press sends to the focus widget; a failed
// QCOMPARE here returns only from this helper.
void focus(QWidget* box) {
  box->setFocus();
  QCOMPARE(QApplication::focusWidget(), box);
}

}  // namespace

class TestRegisterKeys : public QObject {
  Q_OBJECT

 private slots:
  // Key names as the Italian desktop spells them in the hints.
  void initTestCase() {
    // A missing Qt translation fails initTestCase, and the test functions are then not run.
    QVERIFY(translator_.load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // Installed once for the whole run; translator_ is a member so it outlives every test that
    // reads a hint.
    QApplication::installTranslator(&translator_);
  }

  void dayEntryWithoutTheMouse() {
    RegisterFixture f;
    f.openYear();
    for (const QString product : {"Pane", "Latte"}) {
      // Ctrl+N prepares a new card and puts the focus on txtProdotto, as the next line checks.
      press(QKeySequence("Ctrl+N"));
      QCOMPARE(QApplication::focusWidget(), f.window->txtProdotto);
      f.typeText(f.window->txtProdotto, product);
      // Each Return moves the focus to the next box; eight of them lead from txtProdotto to
      // txtTipologia.
      for (int box = 0; box < 8; ++box) press(QKeySequence(Qt::Key_Return));  // on to the expense type
      QCOMPARE(QApplication::focusWidget(), f.window->txtTipologia);
      f.typeText(f.window->txtTipologia, "Alimentari");
      press(QKeySequence("Ctrl+S"));
      QCOMPARE(f.lastShown().caption, QString("Salvataggio scheda effettuato con successo"));
    }
    // Both cards are saved in the order typed, and the list shows one row for each.
    QCOMPARE(productsIn(f.folder.archive()), QStringList({"Pane", "Latte"}));
    QCOMPARE(f.rows().size(), 2);

    press(QKeySequence(Qt::Key_PageUp));
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
    QCOMPARE(f.window->txtProdotto->text(), QString("Pane"));
    // No answer is queued here; the recorded Question still ends with Pane deleted and the focus
    // back on txtProdotto.
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Question);
    QCOMPARE(f.lastShown().caption, QString("Conferma cancellazione"));
    QCOMPARE(productsIn(f.folder.archive()), QStringList({"Latte"}));
    QCOMPARE(QApplication::focusWidget(), f.window->txtProdotto);
  }

  // Every box lets the browsing keys through, the line edits' own Ctrl+Home
  // and Ctrl+End included.
  void browsingKeysWorkFromEveryBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("product");
    // Each row starts on card 2. Ctrl+Home and Ctrl+End also move the cursor inside a line edit,
    // so the boxes must pass them on to the window.
    QTest::newRow("Page Up in the product") << "txtProdotto" << QKeySequence(Qt::Key_PageUp) << "1"
                                            << "Pane";
    QTest::newRow("Page Down in the amount") << "txtImporto" << QKeySequence(Qt::Key_PageDown) << "3"
                                             << "Benzina";
    QTest::newRow("Ctrl+Home in the date") << "txtData" << QKeySequence(Qt::CTRL | Qt::Key_Home) << "1"
                                           << "Pane";
    QTest::newRow("Ctrl+End in the unit price") << "txtPrezzo" << QKeySequence(Qt::CTRL | Qt::Key_End) << "3"
                                                << "Benzina";
    QTest::newRow("Ctrl+Home in the means of payment") << "txtPagamento" << QKeySequence(Qt::CTRL | Qt::Key_Home) << "1"
                                                       << "Pane";
    // Taking the focus, the list selects its first row and so loads card 1.
    QTest::newRow("Page Down in the list") << "lstStudenti" << QKeySequence(Qt::Key_PageDown) << "2"
                                           << "Latte";
  }
  void browsingKeysWorkFromEveryBox() {
    QFETCH(QString, box);
    QFETCH(QKeySequence, key);
    QFETCH(QString, position);
    QFETCH(QString, product);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    // From the new card that openYear leaves, the first Next loads card 1 and the second loads
    // card 2.
    f.click(f.window->imgAvanti);
    f.click(f.window->imgAvanti);
    QCOMPARE(f.window->lblPosizione->text(), QString("2"));
    focus(f.find<QWidget>(box));
    press(key);
    QCOMPARE(f.window->lblPosizione->text(), position);
    QCOMPARE(f.window->txtProdotto->text(), product);
  }

  void saveFromANumericBoxAppliesItsRule() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    f.typeInto(f.window->txtPrezzo, "1,5");
    // Ctrl+S is pressed while txtPrezzo still has the focus, so that box's rule runs before the
    // save: txtImporto becomes "1,50" and the new card takes position 1.
    press(QKeySequence("Ctrl+S"));
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 1185);
    QCOMPARE(f.window->lblPosizione->text(), QString("1"));
    QCOMPARE(f.window->txtImporto->text(), QString("1,50"));
  }

  void deleteKeyAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("yes") << true << QStringList({"Pane", "Benzina"});
    QTest::newRow("no") << false << QStringList({"Pane", "Latte", "Benzina"});
  }
  void deleteKeyAsksFirst() {
    QFETCH(bool, answer);
    QFETCH(QStringList, left);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgAvanti);
    f.click(f.window->imgAvanti);
    focus(f.window->txtUM);
    // The queued answer is returned by the Question: yes deletes card 2 (Latte), no keeps all
    // three.
    f.platform.answers = {answer};
    // The key is pressed from txtUM, so deletion must work from an ordinary box, not only from the
    // list.
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    QCOMPARE(f.lastShown().text, QString("Si vuole proprio eliminare la spesa selezionata?"));
    QCOMPARE(productsIn(f.folder.archive()), left);
  }

  // The text-editing keys keep their job in the box and delete no card.
  void editingKeysStayInTheBox_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("text");
    // With the cursor after "Pane " in "Pane dota", Ctrl+Delete removes the word after it and
    // Ctrl+Backspace the word before it; Ctrl+D must leave the text as it was.
    QTest::newRow("Ctrl+Delete deletes a word") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "Pane ";
    QTest::newRow("Delete deletes a character") << QKeySequence(Qt::Key_Delete) << "Pane ota";
    QTest::newRow("Ctrl+D") << QKeySequence(Qt::CTRL | Qt::Key_D) << "Pane dota";
    QTest::newRow("Ctrl+Backspace deletes back a word") << QKeySequence(Qt::CTRL | Qt::Key_Backspace) << "dota";
  }
  void editingKeysStayInTheBox() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, text);
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.click(f.window->imgPrimo);
    f.typeInto(f.window->txtProdotto, "Pane dota");
    f.window->txtProdotto->setCursorPosition(5);
    press(key);
    QCOMPARE(f.window->txtProdotto->text(), text);
    QVERIFY(f.platform.shown.isEmpty());
    // All three cards are still in the archive: no editing key deletes a card.
    QCOMPARE(productsIn(f.folder.archive()).size(), 3);
  }

  // Alt with a letter is a command: the user who pressed Alt+S to save got
  // "Contantis" in the means of payment.
  void altLetterTypesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<char>("letter");
    QTest::newRow("means of payment") << "txtPagamento" << 's';
    // A digit in txtQuantita would pass the numeric filter, so this row shows that Alt alone is
    // what keeps it out.
    QTest::newRow("quantity") << "txtQuantita" << '5';
    QTest::newRow("product") << "txtProdotto" << 'n';
  }
  void altLetterTypesNothing() {
    QFETCH(QString, box);
    QFETCH(char, letter);
    RegisterFixture f;
    f.openYear();
    auto* edit = f.find<QLineEdit>(box);
    f.typeInto(edit, "1");
    QTest::keyClick(edit, letter, Qt::AltModifier);
    QCOMPARE(edit->text(), QString("1"));
    QVERIFY(f.platform.shown.isEmpty());
  }

  void yearPanelKeys() {
    RegisterFixture f;
    f.show();
    focus(f.window->txtAnno);
    // In the year panel F1 opens the help on the register's page, whose title is read from f.help.
    press(QKeySequence(Qt::Key_F1));
    QCOMPARE(f.help->panTitle->text(), QString("Registrazione delle spese nell'archivio annuale"));
    QString exported;
    // The lambda stores the path sent with exportRequested; Ctrl+E must send the year's archive
    // file.
    connect(f.window.get(), &TfrmForniture::exportRequested, [&](const QString& path) { exported = path; });
    press(QKeySequence("Ctrl+E"));
    QCOMPARE(exported, f.folder.path("2024.rsa"));
    // The working area's keys sleep while the year panel is shown.
    press(QKeySequence("Ctrl+S"));
    press(QKeySequence(Qt::Key_PageDown));
    // Neither Ctrl+S nor PageDown may raise a message or touch the year.
    QCOMPARE(f.platform.shown.size(), 0);
    QCOMPARE(f.window->txtAnno->text(), QString("2024"));
  }

  void workingAreaButtons() {
    RegisterFixture f;
    writeArchive(f.folder.path("2024.rsa"), threeCards());
    f.openYear();
    f.platform.printCopies = 0;
    QStringList modal;
    // Records the objectName of each window opened modally: Ctrl+F and F1 must open one each, in
    // that order, and Ctrl+P and Ctrl+G must add none.
    f.platform.whileModal = [&](QWidget& window) { modal << window.objectName(); };
    press(QKeySequence("Ctrl+F"));
    press(QKeySequence("Ctrl+P"));
    QCOMPARE(f.lastShown().text, QString("Si vuole stampare il presente conto delle spese annuali?"));
    QString statistics;
    connect(f.window.get(), &TfrmForniture::statisticsRequested,
            [&](const QString&, const QString& year) { statistics = year; });
    press(QKeySequence("Ctrl+G"));
    press(QKeySequence(Qt::Key_F1));
    QCOMPARE(modal, QStringList({"TfrmCercaSpese", "TfrmHelpForm"}));
    QCOMPARE(statistics, QString("2024"));
  }

  // A held Ctrl+S repeats its key press as X11 does; the card is saved once.
  void aHeldSaveKeySavesOnce() {
    RegisterFixture f;
    f.openYear();
    press(QKeySequence("Ctrl+N"));
    f.typeText(f.window->txtProdotto, "Pane");
    f.typeInto(f.window->txtTipologia, "Alimentari");
    focus(f.window->txtProdotto);
    QWindow* window = f.window->windowHandle();
    // Messages from the setup are cleared, so the count below holds only what the held key caused.
    f.platform.shown.clear();
    // The key goes to the QWindow as the platform delivers it; the last argument marks
    // auto-repeat, so one real press is followed by four repeats and one release.
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13", false);
    for (int repeat = 0; repeat < 4; ++repeat)
      qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13", true);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, "\x13", false);
    // Lets any queued work from the key events run before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(f.platform.shown.size(), 1);
    QCOMPARE(f.lastShown().caption, QString("Salvataggio scheda effettuato con successo"));
    QCOMPARE(productsIn(f.folder.archive()), QStringList({"Pane"}));
  }

  // F9 computes the amount from any box; Ctrl+Q leaves the register from either panel.
  void computeAndLeaveByKey() {
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtQuantita, "3");
    f.typeInto(f.window->txtPrezzo, "1,5");
    focus(f.window->txtProdotto);
    // F9 pressed from txtProdotto still computes 3 × 1,5 = 4,50 into txtImporto.
    press(QKeySequence(Qt::Key_F9));
    QCOMPARE(f.window->txtImporto->text(), QString("4,50"));
    press(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(!f.window->isVisible());
  }

  void hintsNameTheKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    // The expected hints name the keys as the loaded translation spells them, as in Canc, Fine and
    // Pag↑, and each begins with a blank.
    QTest::newRow("new") << "btnNuovo"
                         << " Prepara la schermata ad inserire una nuova spesa in elenco. (Ctrl+N)";
    QTest::newRow("save") << "btnSalva"
                          << " Salva in archivio i dati relativi alla spesa corrente oppure aggiorna la spesa "
                             "esistente. (Ctrl+S)";
    QTest::newRow("find") << "btnVuota"
                          << " Trova scheda spese in archivio. (Ctrl+F)";
    QTest::newRow("print") << "btnStampa"
                           << " Stampa il conto delle spese annuali. (Ctrl+P)";
    QTest::newRow("statistics") << "btnEsporta"
                                << " Visualizza grafici statistici delle spese mensili. (Ctrl+G)";
    QTest::newRow("bin") << "cmdElimina"
                         << " Elimina la spesa selezionata. (Ctrl+Shift+Canc)";
    QTest::newRow("first") << "imgPrimo" << QString(" Visualizza la prima scheda in archivio. (Ctrl+Home)");
    QTest::newRow("previous") << "imgIndietro"
                              << QString::fromUtf8(" Visualizza la scheda precedente in archivio. (Pag↑)");
    QTest::newRow("next") << "imgAvanti" << QString::fromUtf8(" Visualizza la scheda successiva in archivio. (Pag↓)");
    // The expected text has no full stop before the key; the row name says so.
    QTest::newRow("last, still without a full stop") << "imgUltimo"
                                                     << " Visualizza l'ultima scheda in archivio (Ctrl+Fine)";
    QTest::newRow("guide") << "cmdGuida"
                           << " Visualizza la guida in linea. (F1)";
    QTest::newRow("door") << "cmdEsci"
                          << " Esci da questa schermata di lavoro. (Ctrl+Q)";
    QTest::newRow("equals") << "cmdCalcola"
                            << QString::fromUtf8(
                                   " Calcola l'importo totale moltiplicando la quantità per il prezzo unitario. (F9)");
  }
  void hintsNameTheKeys() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    RegisterFixture f;
    f.openYear();
    // Sending an Enter event stands for the mouse moving onto the control; the window writes that
    // control's hint into panInfo.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.find<QWidget>(control), &enter);
    QCOMPARE(f.window->panInfo->text(), hint);
  }

  void yearPanelHintsNameTheKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("guide") << "imgGuida"
                           << " Visualizza la guida in linea. (F1)";
    QTest::newRow("door") << "imgEsci"
                          << " Esci dalla schermata di lavoro corrente. (Ctrl+Q)";
    // On the year panel the export icon and label share one hint, with no leading blank.
    QTest::newRow("export icon, no leading blank")
        << "imgEsportaExcel"
        << "Esporta l'archivio annuale delle spese in un file di Microsoft Excel. (Ctrl+E)";
    QTest::newRow("export label") << "lblEsportaExcel"
                                  << "Esporta l'archivio annuale delle spese in un file di Microsoft Excel. (Ctrl+E)";
  }
  void yearPanelHintsNameTheKeys() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    RegisterFixture f;
    // Without openYear the year panel is shown, and its hints go to lblInfo.
    f.show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.find<QWidget>(control), &enter);
    QCOMPARE(f.window->lblInfo->text(), hint);
  }

 private:
  // Held as a member so the translator installed in initTestCase lives as long as the test object.
  QTranslator translator_;
};

QTEST_MAIN(TestRegisterKeys)
#include "tst_registerkeys.moc"
