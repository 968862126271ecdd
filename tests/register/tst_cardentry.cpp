/*
 * Drives the card entry screen through RegisterFixture, which opens a year, finds the window's
 * boxes and collects shown messages in a RecordingPlatform. The tests cover the key filter and
 * capacity of the numeric and text boxes, the normalising done when a box loses focus, the =
 * button (cmdCalcola) and its two refusals, large figures staying fully visible, the Enter cycle
 * between boxes, focus colours, hover hints in panInfo and the list's look. Each test builds its
 * own fixture, so no state passes between tests; only the loaded-card case writes an archive
 * before calling openYear.
 */
#include <QClipboard>

#include "EditBoxes.h"
#include "WindowFixture.h"

class TestCardEntry : public QObject {
  Q_OBJECT

 private slots:
  void numericBoxesFilterKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A point is dropped as a key, so typing 1.5 leaves 15; a second comma is dropped the same
    // way, so 1,2,3 leaves 1,23.
    QTest::newRow("point refused") << "txtPrezzo"
                                   << "1.5"
                                   << "15";
    QTest::newRow("second comma refused") << "txtPrezzo"
                                          << "1,2,3"
                                          << "1,23";
    QTest::newRow("letters refused") << "txtQuantita"
                                     << "2a"
                                     << "2";
    // Nine digits of amount are kept; any tenth key, digit or letter, resets the box to its empty
    // value, 0,00 for an amount and 1 for a quantity, as the next two rows show.
    QTest::newRow("ninth digit accepted") << "txtImporto"
                                          << "300000000"
                                          << "300000000";
    QTest::newRow("any key above the limit resets") << "txtImporto"
                                                    << "3000000001"
                                                    << "0,00";
    QTest::newRow("quantity resets to 1") << "txtQuantita"
                                          << "999999999x"
                                          << "1";
  }
  void numericBoxesFilterKeys() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    RegisterFixture f;
    f.openYear();
    // The text is typed rather than set, so each character passes through the box's key filter.
    f.typeInto(f.find<QLineEdit>(box), typed);
    QCOMPARE(f.find<QLineEdit>(box)->text(), shown);
  }

  void numericBoxesRefusePastedText() {
    RegisterFixture f;
    f.openYear();
    f.window->txtPrezzo->clear();
    QApplication::clipboard()->setText("1.50");
    // A pasted text with a refused character is rejected whole: 1.50 leaves the box empty instead
    // of becoming 150, while 12,5 goes in unchanged.
    f.window->txtPrezzo->paste();
    QCOMPARE(f.window->txtPrezzo->text(), QString());
    QApplication::clipboard()->setText("12,5");
    f.window->txtPrezzo->paste();
    QCOMPARE(f.window->txtPrezzo->text(), QString("12,5"));
  }

  void leavingBoxesNormalises_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // On leaving, a price gets at least two decimals and at most four, rounded (12,34567 gives
    // 12,3457); an empty amount becomes 0,00; a quantity loses trailing zeros (2,50 gives 2,5) and
    // an empty or zero quantity becomes 1.
    QTest::newRow("price completed") << "txtPrezzo"
                                     << "12"
                                     << "12,00";
    QTest::newRow("price leading comma") << "txtPrezzo"
                                         << ",5"
                                         << "0,50";
    QTest::newRow("price four decimals") << "txtPrezzo"
                                         << "12,34567"
                                         << "12,3457";
    QTest::newRow("empty amount") << "txtImporto"
                                  << ""
                                  << "0,00";
    QTest::newRow("quantity trailing zero") << "txtQuantita"
                                            << "2,50"
                                            << "2,5";
    QTest::newRow("empty quantity") << "txtQuantita"
                                    << ""
                                    << "1";
    QTest::newRow("zero quantity") << "txtQuantita"
                                   << "0"
                                   << "1";
  }
  void leavingBoxesNormalises() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.find<QLineEdit>(box), typed);
    // Moving focus to txtUM is what makes the box under test lose focus and normalise its text.
    f.window->txtUM->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.find<QLineEdit>(box)->text(), left);
  }

  void equalsButtonComputesTheAmount_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::newRow("2 x 1,5") << "2"
                             << "1,5"
                             << "3,00";
    // 3 times 0,3333 is 0,9999, which rounds to 1,00 at two decimals.
    QTest::newRow("3 x 0,3333") << "3"
                                << "0,3333"
                                << "1,00";
    // 2,675 is held as a double just below 2,675, so rounding to cents gives 2,67 rather than
    // 2,68.
    QTest::newRow("half rounded on the double") << "1"
                                                << "2,675"
                                                << "2,67";
  }
  void equalsButtonComputesTheAmount() {
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    RegisterFixture f;
    f.openYear();
    f.typeInto(f.window->txtQuantita, quantity);
    f.typeInto(f.window->txtPrezzo, price);
    // The amount box holds 99 first, so the comparison proves = overwrote it.
    f.typeInto(f.window->txtImporto, "99");
    QTest::mouseClick(f.window->cmdCalcola, Qt::LeftButton);
    QCOMPARE(f.window->txtImporto->text(), amount);
    QVERIFY(f.platform.shown.isEmpty());
  }

  void equalsButtonReportsValuesItCannotRead() {
    RegisterFixture f;
    f.openYear();
    // setText skips the key filter and puts in a point the box would refuse if typed.
    f.window->txtPrezzo->setText("1.50");  // as a damaged card could bring it
    QTest::mouseClick(f.window->cmdCalcola, Qt::LeftButton);
    QCOMPARE(f.lastShown().text, QString::fromUtf8("Attenzione: valori non validi.\r\n\r\nInserire correttamente la "
                                                   "quantità e il prezzo prima di premere il pulsante Calcola."));
    // After the warning the three boxes return to their empty values and focus goes to the amount
    // box.
    QCOMPARE(f.window->txtQuantita->text(), QString("1"));
    QCOMPARE(f.window->txtPrezzo->text(), QString("0,00"));
    QCOMPARE(f.window->txtImporto->text(), QString("0,00"));
    QVERIFY(f.window->txtImporto->hasFocus());
  }

  // The product Save would refuse is refused by "=" too, with the same
  // message, and never shown cut in the amount box.
  void equalsButtonRefusesAnAmountSaveWouldRefuse() {
    RegisterFixture f;
    f.openYear();
    // 30000000 times 30000000 is 9 followed by 14 zeros, a product Save would refuse as too large.
    f.typeInto(f.window->txtQuantita, "30000000");
    f.typeInto(f.window->txtPrezzo, "30000000");
    f.typeInto(f.window->txtImporto, "12");
    QTest::mouseClick(f.window->cmdCalcola, Qt::LeftButton);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Warning);
    QCOMPARE(f.lastShown().caption, QString("Salvataggio scheda non applicabile"));
    QVERIFY(f.lastShown().text.contains("troppo grande per essere registrato"));
    // The amount keeps the 12 typed before, shown normalised as 12,00, and focus goes back to the
    // quantity.
    QCOMPARE(f.window->txtImporto->text(), QString("12,00"));
    QVERIFY(f.window->txtQuantita->hasFocus());
  }

  // Every figure the boxes accept is seen whole: after a card is loaded,
  // after "=" and after the box is left, the box looks the same whichever
  // end of its text the cursor was last at.
  void figuresShowWhole_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("figure");
    QTest::newRow("amount of a loaded card") << "loaded"
                                             << "txtImporto"
                                             << "12345678999,99";
    QTest::newRow("largest amount, loaded") << "loaded"
                                            << "txtImporto"
                                            << "9999999999999,99";
    QTest::newRow("price of a loaded card") << "loaded"
                                            << "txtPrezzo"
                                            << "123456789012,345";
    // 29999999 times 300000 is 8999999700000, shown with two decimals.
    QTest::newRow("amount after =") << "equals"
                                    << "txtImporto"
                                    << "8999999700000,00";
    QTest::newRow("amount typed and left") << "left"
                                           << "txtImporto"
                                           << "29999999,9999";
    QTest::newRow("quantity typed and left") << "left"
                                             << "txtQuantita"
                                             << "29999999,9999";
  }
  void figuresShowWhole() {
    QFETCH(QString, how);
    QFETCH(QString, box);
    QFETCH(QString, figure);
    RegisterFixture f;
    auto* shown = f.window->findChild<QLineEdit*>(box);
    if (how == "loaded") {
      TSchedaSpesa card = makeCard("Oro", "05/03/2024", "1", "1,00", "1,00", "Lusso");
      // The member pointer puts the figure into Importo or Prezzo, whichever box the row tests.
      card.*(box == "txtImporto" ? &TSchedaSpesa::Importo : &TSchedaSpesa::Prezzo) = figure.toStdString();
      writeArchive(f.folder.path("2024.rsa"), {card});
      f.openYear();
      // Clicking the first-card image loads the only card into the boxes.
      f.click(f.window->imgPrimo);
    } else if (how == "equals") {
      f.openYear();
      f.typeInto(f.window->txtQuantita, "29999999");
      f.typeInto(f.window->txtPrezzo, "300000");
      QTest::mouseClick(f.window->cmdCalcola, Qt::LeftButton);
      // Moving focus away leaves the box, so it is checked as it looks when not being edited.
      f.window->txtProdotto->setFocus();
    } else {
      f.openYear();
      f.typeInto(shown, figure);
      f.window->txtProdotto->setFocus();
    }
    QCOMPARE(shown->text(), figure);
    QVERIFY(!shown->hasFocus());
    // If the text were wider than the box, moving the cursor from its start to its end would
    // scroll it and the two grabs would differ.
    shown->setCursorPosition(0);
    const QImage atStart = shown->grab().toImage();
    shown->setCursorPosition(figure.size());
    QVERIFY2(shown->grab().toImage() == atStart, "part of the figure is out of sight");
  }

  void enterFollowsTheCardCycle() {
    RegisterFixture f;
    f.openYear();
    // Twelve Enter presses walk the twelve boxes in order and end back at the product box.
    const QStringList cycle = {"txtProdotto",     "txtData",      "txtOra",     "txtLuogo",     "txtQuantita",
                               "txtPrezzo",       "txtImporto",   "txtUM",      "txtTipologia", "txtPagatore",
                               "txtBeneficiario", "txtPagamento", "txtProdotto"};
    f.window->txtProdotto->setFocus();
    for (int i = 1; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i]);
    }
    QCOMPARE(f.window->txtProdotto->text(), QString());
  }

  void focusedBoxTurnsYellow() {
    RegisterFixture f;
    f.openYear();
    f.window->txtLuogo->setFocus();
    // The focused box turns to editbox::kFocused while the others keep the green 192, 220, 192,
    // and a box gets the green back once it loses focus.
    QCOMPARE(f.window->txtLuogo->palette().color(QPalette::Base), editbox::kFocused);
    QCOMPARE(f.window->txtProdotto->palette().color(QPalette::Base), QColor(192, 220, 192));
    f.window->txtProdotto->setFocus();
    QCOMPARE(f.window->txtLuogo->palette().color(QPalette::Base), QColor(192, 220, 192));
  }

  // What the archive's code page cannot hold never enters a card, so what is
  // saved is what was typed.
  void textBoxesRefuseWhatTheArchiveCannotHold() {
    RegisterFixture f;
    f.openYear();
    // Alpha is dropped while è and € are kept, so Caffè α € leaves Caffè  € with both spaces.
    f.typeInto(f.window->txtProdotto, QString::fromUtf8("Caffè α €"));
    QCOMPARE(f.window->txtProdotto->text(), QString::fromUtf8("Caffè  €"));
    QApplication::clipboard()->setText(QString::fromUtf8("Ωmega"));
    // A pasted text holding a character the code page lacks is refused whole, so Ωmega leaves the
    // box empty.
    f.window->txtUM->paste();
    QCOMPARE(f.window->txtUM->text(), QString());
  }

  void boxesStopAtTheFieldCapacity() {
    RegisterFixture f;
    f.openYear();
    // The time box holds five characters, so 10:30:15 stops at 10:30.
    f.typeInto(f.window->txtOra, "10:30:15");
    QCOMPARE(f.window->txtOra->text(), QString("10:30"));
  }

  void workingAreaHints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    // Entering a control puts its hint in panInfo; the card block clears it, while an edit box
    // leaves the earlier hint, shown here as the word previous set before the event.
    QTest::newRow("list") << "lstStudenti"
                          << " Seleziona una spesa in elenco con un clic per visualizzare la relativa scheda.";
    QTest::newRow("equals") << "cmdCalcola"
                            << QString::fromUtf8(
                                   " Calcola l'importo totale moltiplicando la quantità per il prezzo "
                                   "unitario. (F9)");
    QTest::newRow("door") << "cmdEsci"
                          << " Esci da questa schermata di lavoro. (Ctrl+Q)";
    QTest::newRow("card block clears") << "grpScheda1"
                                       << "";
    QTest::newRow("edit box leaves the last hint") << "txtProdotto"
                                                   << "previous";
  }
  void workingAreaHints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    RegisterFixture f;
    f.openYear();
    f.window->panInfo->setText("previous");
    // An Enter event sent straight to the control is enough to change the hint, with no mouse
    // movement.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.find<QWidget>(control), &enter);
    QCOMPARE(f.window->panInfo->text(), hint);
  }

  void listLooksAsTheRegisterShowsIt() {
    RegisterFixture f;
    f.openYear();
    const QFont font = f.window->lstStudenti->font();
    QVERIFY(font.bold());
    QCOMPARE(font.pixelSize(), 12);
    QVERIFY(QFontInfo(font).fixedPitch());
    QCOMPARE(f.window->lstStudenti->size(), QSize(765, 217));
    // Click focus only keeps the list out of the Tab order while a mouse click can still select in
    // it.
    QCOMPARE(f.window->lstStudenti->focusPolicy(), Qt::ClickFocus);
  }
};

QTEST_MAIN(TestCardEntry)
#include "tst_cardentry.moc"
