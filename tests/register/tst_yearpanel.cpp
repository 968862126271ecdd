/*
 * Exercises the register window's year panel through RegisterFixture, which owns the window, a
 * temporary program folder and a recording platform that captures messages, print jobs and modal
 * windows. Each test builds a fresh fixture, drives txtAnno by keys, paste or openYear, then
 * checks which of grpAnno and grpContainer is visible, what the labels show and which archive
 * files exist. The checks cover validation of the four-digit year, how archives are opened, listed
 * and totalled, failures that must not leak another year's cards, label fitting, panel centring,
 * hints and the help topic.
 */
#include <QClipboard>

#include "FittingLabel.h"
#include "Texts.h"
#include "WindowFixture.h"

class TestYearPanel : public QObject {
  Q_OBJECT

 private slots:
  void showsTheYearPanelWithTheCurrentYear() {
    // A fresh fixture per test, so no state crosses tests; the folder starts with no files, which
    // the last check of this test relies on.
    RegisterFixture f;
    f.show();
    QVERIFY(f.window->grpAnno->isVisible());
    QVERIFY(!f.window->grpContainer->isVisible());
    QCOMPARE(f.window->txtAnno->text(), QString("2024"));
    QVERIFY(f.window->cmdApri->isEnabled());
    QCOMPARE(f.window->repTotale->text(), QString("0,00"));
    QVERIFY(QDir(f.folder.root()).entryList(QDir::Files).isEmpty());
  }

  // Three digits are not a year: Return must show a message and stay on the year panel, and the
  // fourth digit alone enables cmdApri.
  void threeDigitsAndEnterOpenNothing() {
    RegisterFixture f;
    f.show();
    f.window->txtAnno->clear();
    QVERIFY(!f.window->cmdApri->isEnabled());
    QTest::keyClicks(f.window->txtAnno, "202");
    QTest::keyClick(f.window->txtAnno, Qt::Key_Return);
    // The message is recorded by the platform rather than shown, so the test can read its kind and
    // text.
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text,
             QString("Carattere non valido: \r\r\n\r\nIndicare l'anno solare utilizzando quattro cifre."));
    QVERIFY(f.window->grpAnno->isVisible());
    QVERIFY(!f.window->cmdApri->isEnabled());
    QTest::keyClicks(f.window->txtAnno, "5");
    // "202" plus "5" makes "2025", the first moment the box holds four digits.
    QVERIFY(f.window->cmdApri->isEnabled());
    QTest::keyClick(f.window->txtAnno, Qt::Key_Return);
    QVERIFY(f.window->grpContainer->isVisible());
    // Opening a year creates its archive as "<year>.rsa" in the program folder.
    QVERIFY(f.folder.exists("2025.rsa"));
  }

  // Each row is one character that is not a digit; every one must be refused.
  void refusesCharactersOtherThanDigits_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letter") << "a";
    QTest::newRow("slash") << "/";
    QTest::newRow("blank") << " ";
  }
  void refusesCharactersOtherThanDigits() {
    QFETCH(QString, typed);
    RegisterFixture f;
    f.show();
    // setText sets the start without the per-key check, so only the typed character goes through
    // validation.
    f.window->txtAnno->setText("20");
    QTest::keyClicks(f.window->txtAnno, typed);
    // A refused character leaves the text as it was, "20", and the message quotes that character.
    QCOMPARE(f.window->txtAnno->text(), QString("20"));
    QCOMPARE(f.lastShown().text,
             "Carattere non valido: " + typed + "\r\n\r\nIndicare l'anno solare utilizzando quattro cifre.");
  }

  // Pasted text never reaches the year box unless it is all digits, so a year
  // can never name a file outside the program's folder.
  void pastedYearMustBeDigits_data() {
    // Pasted text is kept whole only when every character is a digit; otherwise the box stays
    // empty.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << "2031"
                            << "2031";
    QTest::newRow("path") << "../x"
                          << "";
    QTest::newRow("letters") << "20a4"
                             << "";
  }
  void pastedYearMustBeDigits() {
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    RegisterFixture f;
    f.show();
    // Cleared first, so the expected text is exactly what the paste leaves.
    f.window->txtAnno->clear();
    QApplication::clipboard()->setText(pasted);
    f.window->txtAnno->paste();
    QCOMPARE(f.window->txtAnno->text(), text);
  }

  void openingAYearWithoutArchive() {
    RegisterFixture f;
    // Opening a year whose archive does not exist creates an empty file and an empty register.
    f.openYear("2024");
    // Size 0: nothing is written for a year with no cards.
    QCOMPARE(fileBytes(f.folder.path("2024.rsa")).size(), 0);
    QVERIFY(f.folder.exists("2024.rsa"));
    QCOMPARE(f.window->lblFile->text(), f.folder.path("2024.rsa"));
    QCOMPARE(f.window->panClasse->text(), QString("Spese sostenute nell'anno 2024"));
    QCOMPARE(f.window->lstStudenti->count(), 0);
    QCOMPARE(f.window->repTotale->text(), QString("0,00"));
    QCOMPARE(f.window->lblPosizione->text(), QString());
    QVERIFY(f.window->txtProdotto->hasFocus());
    QCOMPARE(f.window->txtData->text(), QString("05/03/2024"));
    QCOMPARE(f.window->txtOra->text(), QString("09:07"));
    QCOMPARE(f.window->txtQuantita->text(), QString("1"));
    QCOMPARE(f.window->txtPrezzo->text(), QString("0,00"));
    QCOMPARE(f.window->txtImporto->text(), QString("0,00"));
  }

  void openingAYearListsItsCards() {
    RegisterFixture f;
    // Two cards in the archive before opening; the total is their amounts added, 3,00 + 1,20 =
    // 4,20.
    writeArchive(f.folder.path("2024.rsa"), {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"),
                                             makeCard("Latte", "06/03/2024", "1", "1,20", "1,20")});
    f.openYear("2024");
    QCOMPARE(f.rows().size(), 2);
    QVERIFY(f.rows()[0].startsWith(QString::fromUtf8("05/03/2024  Quant. 2            € 1,50")));
    QCOMPARE(f.window->repTotale->text(), QString("4,20"));
  }

  // Never another year's cards under this year's title, on screen or on paper.
  void unreadableYearShowsNoOtherYearsCards() {
    RegisterFixture f;
    writeArchive(f.folder.path("2023.rsa"), {makeCard("Pane", "05/03/2023", "2", "1,50", "3,00")});
    // A directory with the archive's name makes opening the 2024 archive fail.
    QVERIFY(QDir().mkdir(f.folder.path("2024.rsa")));
    f.openYear("2023");
    f.click(f.window->cmdEsci);
    // The test swaps the panels back itself before opening the second year.
    f.window->grpContainer->hide();
    f.window->grpAnno->show();
    f.openYear("2024");
    QCOMPARE(f.window->lstStudenti->count(), 0);
    QCOMPARE(f.window->repTotale->text(), QString());
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kAccessoArchivio));
    // Printing after the failed open must not carry the 2023 card "Pane" onto paper.
    f.click(f.window->btnStampa);
    for (const auto& job : f.platform.printJobs)
      for (const auto& text : job.texts) QVERIFY(!text.text.contains("Pane"));
  }

  void unreadableCardIsReportedOnce() {
    RegisterFixture f;
    // Only the amount of the middle card is unreadable.
    TSchedaSpesa broken = makeCard("Latte", "06/03/2024", "1", "1,20", "rotto");
    writeArchive(f.folder.path("2024.rsa"), {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"), broken,
                                             makeCard("Uova", "07/03/2024", "1", "2,00", "2,00")});
    f.openYear("2024");
    // One message for the broken card, not one per field or per later card.
    QCOMPARE(f.platform.shown.size(), 1);
    QVERIFY(f.lastShown().text.contains(QString::fromUtf8("la scheda n. 2 dell'archivio non è leggibile")));
    // The broken card is left out of the list; the other two are shown.
    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.window->repTotale->text(), QString("3"));
  }

  // The largest position and total an archive can hold are shown whole.
  void valueLabelsShowTheirWholeText_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Each row puts the widest text the archive allows into the named FittingLabel.
    QTest::newRow("card 100000") << "lblPosizione"
                                 << "100000";
    QTest::newRow("15 significant digits") << "repTotale"
                                           << "9999999999999,99";
    QTest::newRow("running sum of 15 digits") << "repTotale"
                                              << "123456789012345";
  }
  void valueLabelsShowTheirWholeText() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    RegisterFixture f;
    f.openYear();
    auto* shown = f.find<FittingLabel>(label);
    QVERIFY(shown);
    shown->setText(text);
    // The fitted font must fit the whole text inside the contents width, yet never shrink below 9
    // pixels.
    QVERIFY(QFontMetrics(shown->fittedFont()).horizontalAdvance(text) <= shown->contentsRect().width());
    QVERIFY(QFontInfo(shown->fittedFont()).pixelSize() >= 9);
  }

  void reenteringShowsTheCurrentYearAgain() {
    RegisterFixture f;
    f.openYear("2023");
    // QSignalSpy counts emissions of closed, which must fire once when cmdEsci closes the window.
    QSignalSpy closed(f.window.get(), &TfrmForniture::closed);
    f.click(f.window->cmdEsci);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window->isVisible());
    f.window->grpContainer->hide();
    f.window->grpAnno->show();
    f.show();
    // Showing again resets the year box to the current year, while lblFile still names the last
    // archive opened.
    QCOMPARE(f.window->txtAnno->text(), QString("2024"));
    QCOMPARE(f.window->lblFile->text(), f.folder.path("2023.rsa"));
  }

  void keepsPanelsCentred_data() {
    QTest::addColumn<QSize>("size");
    // The window's minimum size and a larger one; the panels must stay centred at both.
    QTest::newRow("minimum") << QSize(1030, 742);
    QTest::newRow("large") << QSize(1600, 1000);
  }
  void keepsPanelsCentred() {
    QFETCH(QSize, size);
    RegisterFixture f;
    f.show();
    f.window->resize(size);
    // QTRY_COMPARE waits until the resize has taken effect before measuring.
    QTRY_COMPARE(f.window->size(), size);
    const QSize outer = f.window->frameGeometry().size();
    // Centres the 995 by 688 panel in the frame size, with integer halves 497 and 344 and fixed
    // offsets 8 and 18: a frame 1046 wide gives x = 523 - 497 - 8 = 18.
    const QPoint expected(outer.width() / 2 - 995 / 2 - 8, outer.height() / 2 - 688 / 2 - 18);
    QCOMPARE(f.window->grpAnno->pos(), expected);
    QCOMPARE(f.window->grpContainer->pos(), expected);
    QCOMPARE(f.window->grpContainer->size(), QSize(995, 688));
  }

  void yearPanelHints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("open") << "cmdApri"
                          << " Accedi all'archivio annuale per la registrazione delle spese.";
    QTest::newRow("door") << "imgEsci"
                          << " Esci dalla schermata di lavoro corrente. (Ctrl+Q)";
    // Entering the panel's own background must clear any hint left in lblInfo.
    QTest::newRow("panel background clears") << "grpAnno"
                                             << "";
  }
  void yearPanelHints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    RegisterFixture f;
    f.show();
    f.window->lblInfo->setText("previous");
    // The Enter event is sent straight to the control, as the mouse entering it would be.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.find<QWidget>(control), &enter);
    QCOMPARE(f.window->lblInfo->text(), hint);
  }

  void guideIconsShowTheRegisterTopic() {
    RegisterFixture f;
    f.show();
    // One help window from imgGuida on the year panel, then one from cmdGuida once a year is open.
    f.click(f.window->imgGuida);
    f.openYear();
    f.click(f.window->cmdGuida);
    // Both clicks open the same help window class as modal windows, recorded by the platform.
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmHelpForm", "TfrmHelpForm"}));
    QCOMPARE(f.help->panTitle->text(), QString("Registrazione delle spese nell'archivio annuale"));
  }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestYearPanel)
#include "tst_yearpanel.moc"
