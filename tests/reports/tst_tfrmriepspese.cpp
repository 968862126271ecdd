/*
 * Tests the expense summary window, TfrmRiepSpese. SummaryFixture shows it, fill sets the year,
 * the type and the start and end day and month, and click presses a button. cmdApri then either
 * shows a message through the recording platform or swaps the grpAnno panel for grpRiepiloghi,
 * which lists the matching cards with a count and a total. The cases cover when cmdApri is
 * enabled, the input filters, date checks, archive reading, printing and layout. They expect the
 * window's current date to be 05/03/2024.
 */
#include <QClipboard>
#include <QComboBox>

#include "Texts.h"
#include "WindowFixture.h"

namespace {

// Only the first two cards match the type "auto" in March: "Pane" has another type and the last
// "Pieno" falls in April, so the expected total is 0,10 + 0,20 = 0,30.
std::vector<TSchedaSpesa> cards() {
  return {makeCard("Pieno", "01/03/2024", "1", "0,10", "0,10", "Carburante auto"),
          makeCard("Gomme", "15/03/2024", "1", "0,20", "0,20", "Manutenzione AUTO"),
          makeCard("Pane", "15/03/2024", "1", "2,00", "2,00", "Alimentari"),
          makeCard("Pieno", "01/04/2024", "1", "9,00", "9,00", "Carburante auto")};
}

}  // namespace

class TestSummaryWindow : public QObject {
  Q_OBJECT

 private slots:
  // The end date starts at the current date, the start day is blank, so cmdApri starts disabled.
  void startsWithTodayAsTheEnd() {
    SummaryFixture f;
    f.show();
    QCOMPARE(f.window->txtAnno->text(), QString("2024"));
    QCOMPARE(f.window->lblAnnoInizio->text(), QString("2024"));
    QCOMPARE(f.window->txtGiornoFine->currentText(), QString("05"));
    QCOMPARE(f.window->txtMeseFine->currentText(), QString("Marzo"));
    QCOMPARE(f.window->txtGiornoInizio->currentText(), QString());
    QCOMPARE(f.window->txtMeseInizio->count(), 12);
    QCOMPARE(f.window->txtGiornoInizio->count(), 31);
    QVERIFY(!f.window->cmdApri->isEnabled());
    QVERIFY(f.window->grpAnno->isVisible());
    QVERIFY(!f.window->grpRiepiloghi->isVisible());
  }

  // cmdApri needs a four-character year, a type that is not all blanks, and a start day and month;
  // any one missing disables it.
  void enablingRule_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("startDay");
    QTest::addColumn<QString>("startMonth");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("complete") << "2024"
                              << "auto"
                              << "01"
                              << "Marzo" << true;
    QTest::newRow("three-digit year") << "202"
                                      << "auto"
                                      << "01"
                                      << "Marzo" << false;
    QTest::newRow("blank type") << "2024"
                                << "   "
                                << "01"
                                << "Marzo" << false;
    QTest::newRow("no start day") << "2024"
                                  << "auto"
                                  << ""
                                  << "Marzo" << false;
    QTest::newRow("no start month") << "2024"
                                    << "auto"
                                    << "01"
                                    << "" << false;
  }
  void enablingRule() {
    QFETCH(QString, year);
    QFETCH(QString, type);
    QFETCH(QString, startDay);
    QFETCH(QString, startMonth);
    QFETCH(bool, enabled);
    SummaryFixture f;
    f.show();
    f.fill(year, type, startDay, startMonth, "31", "Marzo");
    QCOMPARE(f.window->cmdApri->isEnabled(), enabled);
  }

  void yearBoxTakesDigitsOnly() {
    SummaryFixture f;
    f.show();
    f.window->txtAnno->setFocus();
    // A letter is refused with a message and leaves the year as it was.
    QTest::keyClick(f.window->txtAnno, Qt::Key_A);
    QCOMPARE(f.lastShown().text,
             QString("Attenzione: carattere non valido. \r\n\r\nIndicare l'anno solare utilizzando quattro cifre."));
    QCOMPARE(f.window->txtAnno->text(), QString("2024"));
    f.window->txtAnno->clear();
    // A pasted text holding a non-digit is refused whole, not filtered down to "204", so the box
    // stays empty.
    QApplication::clipboard()->setText("20/4");
    f.window->txtAnno->paste();
    QCOMPARE(f.window->txtAnno->text(), QString());
    QTest::keyClicks(f.window->txtAnno, "2023");
    QCOMPARE(f.window->lblAnnoFine->text(), QString("2023"));
    // Return moves the focus on to the next field, as Tab would.
    QTest::keyClick(f.window->txtAnno, Qt::Key_Return);
    QVERIFY(f.window->txtTipologia->hasFocus());
    QTest::keyClick(f.window->txtTipologia, Qt::Key_Return);
    QVERIFY(f.window->txtGiornoInizio->hasFocus());
  }

  // Typing selects, as in a list box: the first entry that starts with what
  // was typed; Backspace empties the list.
  void dateListsSelectByTypedCharacters_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a day") << "txtGiornoFine"
                           << "15"
                           << "15";
    QTest::newRow("the first day starting with 2") << "txtGiornoInizio"
                                                   << "2"
                                                   << "20";
    QTest::newRow("a month by its initial, after the one shown") << "txtMeseFine"
                                                                 << "G"
                                                                 << "Giugno";
    QTest::newRow("a month by its start, lower case") << "txtMeseInizio"
                                                      << "giu"
                                                      << "Giugno";
  }
  void dateListsSelectByTypedCharacters() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    SummaryFixture f;
    f.show();
    f.fill("2024", "auto", "01", "Marzo", "31", "Marzo");
    auto* box = f.window->findChild<QComboBox*>(list);
    box->setFocus();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->currentText(), selected);
    QVERIFY(f.window->cmdApri->isEnabled());
    // Backspace empties the list, and an empty date disables cmdApri again.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), QString());
    QVERIFY(!f.window->cmdApri->isEnabled());
  }

  // Each row gives the message and the field that should take the focus: the one holding the date
  // that does not exist; for a reversed interval the focus is not checked.
  void refusesBadDates_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("startDay");
    QTest::addColumn<QString>("startMonth");
    QTest::addColumn<QString>("endDay");
    QTest::addColumn<QString>("endMonth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("31 April")
        << "2024"
        << "31"
        << "Aprile"
        << "05"
        << "Maggio"
        << QString::fromUtf8(
               "Attenzione: la data 31/04/2024 non esiste.\n\r\n\rPer poter visualizzare il riepilogo è "
               "necessario indicare una data valida.")
        << "txtGiornoInizio";
    QTest::newRow("29 February, not leap")
        << "2023"
        << "01"
        << "Febbraio"
        << "29"
        << "Febbraio"
        << QString::fromUtf8(
               "Attenzione: la data 29/02/2023 non esiste.\n\r\n\rPer poter visualizzare il riepilogo è "
               "necessario indicare una data valida.")
        << "txtGiornoFine";
    QTest::newRow("reversed")
        << "2024"
        << "10"
        << "Marzo"
        << "09"
        << "Marzo"
        << QString::fromUtf8(
               "Attenzione: la data di fine intervallo (09/03/2024) non può essere anteriore a quella di "
               "inizio intervallo (10/03/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario "
               "indicare un intervallo di tempo valido.")
        << "";
  }
  void refusesBadDates() {
    QFETCH(QString, year);
    QFETCH(QString, startDay);
    QFETCH(QString, startMonth);
    QFETCH(QString, endDay);
    QFETCH(QString, endMonth);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    SummaryFixture f;
    f.show();
    f.fill(year, "auto", startDay, startMonth, endDay, endMonth);
    f.window->cmdApri->setFocus();
    f.click(f.window->cmdApri);
    QCOMPARE(f.lastShown().kind, RecordingPlatform::Kind::Message);
    QCOMPARE(f.lastShown().text, text);
    if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(f.window->grpAnno->isVisible());
    // A refused date leaves grpAnno showing and creates no archive file for the year.
    QVERIFY(!f.folder.exists(year + ".rsa"));
  }

  void leapDayIsAccepted() {
    SummaryFixture f;
    f.show();
    f.fill("2024", "auto", "29", "Febbraio", "29", "Febbraio");
    f.click(f.window->cmdApri);
    QVERIFY(f.platform.shown.isEmpty());
    QVERIFY(f.window->grpRiepiloghi->isVisible());
  }

  // A year with no archive gets an empty file and shows 0 cards with total "0,00", ending with no
  // busy state left open.
  void yearWithoutArchive() {
    SummaryFixture f;
    f.show();
    f.fill("2022", "auto", "01", "Gennaio", "31", "Dicembre");
    f.click(f.window->cmdApri);
    QVERIFY(f.folder.exists("2022.rsa"));
    QCOMPARE(fileBytes(f.folder.path("2022.rsa")).size(), 0);
    QVERIFY(f.window->grpRiepiloghi->isVisible());
    QCOMPARE(f.window->lblTotVoci->text(), QString("0"));
    QCOMPARE(f.window->lblTotale->text(), QString("0,00"));
    QCOMPARE(f.platform.busyDepth, 0);
  }

  void listsTheCardsOfTheTypeAndPeriod() {
    SummaryFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards());
    f.show();
    // The type " AUTO " is matched without its blanks and regardless of case, and the heading
    // shows it trimmed as "AUTO".
    f.fill("2024", " AUTO ", "01", "Marzo", "31", "Marzo");
    f.click(f.window->cmdApri);
    QCOMPARE(f.rows().size(), 2);
    QVERIFY(f.rows()[1].contains("Gomme"));
    QVERIFY(f.rows()[1].contains(QString::fromUtf8("Tot. € 0,20")));
    QCOMPARE(f.window->lblTotVoci->text(), QString("2"));
    QCOMPARE(f.window->lblTotale->text(), QString("0,30"));
    QCOMPARE(f.window->repCodFisc->text(), QString("AUTO"));
    QCOMPARE(f.window->repPeriodo->text(), QString("Dal 01/03/2024 al 31/03/2024"));
    QCOMPARE(f.window->lblAnno->text(), QString("2024"));
  }

  // Breaking the second card's amount gives one message naming card n. 2, two listed rows, a count
  // of "0" and a total of "0,1", with the listing still shown.
  void unreadableCardStopsTheListingAndSaysSo() {
    SummaryFixture f;
    auto all = cards();
    all[1].Importo = "rotto";
    writeArchive(f.folder.path("2024.rsa"), all);
    f.show();
    f.fill("2024", "auto", "01", "Marzo", "31", "Marzo");
    f.click(f.window->cmdApri);
    QCOMPARE(f.platform.shown.size(), 1);
    QVERIFY(f.lastShown().text.contains(QString::fromUtf8("l'elenco è incompleto perché la scheda n. 2 ")));
    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.window->lblTotVoci->text(), QString("0"));
    QCOMPARE(f.window->lblTotale->text(), QString("0,1"));
    QVERIFY(f.window->grpRiepiloghi->isVisible());
  }

  // "0 voci, totale 0" would read as nothing spent: an archive that cannot
  // be read gives the archive message and no total at all.
  void unreadableArchiveShowsNoTotal() {
    SummaryFixture f;
    // A directory at the archive's path makes the archive unreadable, so the count and total are
    // left blank.
    QVERIFY(QDir().mkdir(f.folder.path("2024.rsa")));
    f.show();
    f.fill("2024", "auto", "01", "Marzo", "31", "Marzo");
    f.click(f.window->cmdApri);
    QCOMPARE(f.lastShown().text, QString::fromUtf8(testi::kAccessoArchivio));
    QCOMPARE(f.rows().size(), 0);
    QCOMPARE(f.window->lblTotVoci->text(), QString());
    QCOMPARE(f.window->lblTotale->text(), QString());
  }

  // Indietro returns to the year panel and Annulla closes the window, emitting closed once;
  // showing it again starts on grpAnno with the earlier inputs kept.
  void keepsItsInputsBetweenVisits() {
    SummaryFixture f;
    f.show();
    f.fill("2024", "auto", "01", "Marzo", "31", "Marzo");
    f.click(f.window->cmdApri);
    f.click(f.window->cmdIndietro);
    QVERIFY(f.window->grpAnno->isVisible());
    QSignalSpy closed(f.window.get(), &TfrmRiepSpese::closed);
    f.click(f.window->cmdApri);
    f.click(f.window->cmdIndietro);
    f.click(f.window->cmdAnnulla);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window->isVisible());
    f.show();
    QVERIFY(f.window->grpAnno->isVisible());
    QVERIFY(!f.window->grpRiepiloghi->isVisible());
    QCOMPARE(f.window->txtTipologia->text(), QString("auto"));
    QCOMPARE(f.window->txtGiornoInizio->currentText(), QString("01"));
    QCOMPARE(f.window->txtMeseFine->currentText(), QString("Marzo"));
  }

  void printsTheSummaryInLandscape() {
    SummaryFixture f;
    writeArchive(f.folder.path("2024.rsa"), cards());
    f.show();
    f.fill("2024", "auto", "01", "Marzo", "31", "Marzo");
    f.click(f.window->cmdApri);
    // Printing first asks for confirmation and then sends one landscape job whose text items are
    // checked by index, row 7 being the first listed row.
    f.click(f.window->cmdStampa);
    QCOMPARE(f.platform.shown[0].text, QString("Si vuole stampare il presente riepilogo?"));
    QCOMPARE(f.platform.printJobs.size(), 1);
    const auto job = f.platform.printJobs[0];
    QVERIFY(job.landscape);
    QCOMPARE(job.texts[0].text, QString(47, '-'));
    QCOMPARE(job.texts[1].text, QString("Riepilogo spese dell'anno 2024"));
    QCOMPARE(job.texts[3].text, QString("Tipologia spesa:     auto"));
    QCOMPARE(job.texts[5].text, QString("Periodo selezionato: Dal 01/03/2024 al 31/03/2024"));
    QCOMPARE(job.texts[7].text, f.rows()[0]);
    // The totals are placed from the last item: if texts[8] is at y 1000, y is 1134, the two
    // totals go to 1284 and 1384, the closing line to 1484 and the footer to 1684.
    const int y = job.texts[8].y + 134;
    QCOMPARE(job.texts[9].text, QString("Totale voci in elenco:  2"));
    QCOMPARE(job.texts[9].y, y + 150);
    QCOMPARE(job.texts[10].text, QString("Totale spese sostenute: 0,30"));
    QCOMPARE(job.texts[10].y, y + 250);
    QCOMPARE(job.texts[11].text, QString(52, '_'));
    QCOMPARE(job.texts[11].y, y + 350);
    QVERIFY(job.texts[12].text.startsWith("Stampa eseguita in data 05/03/2024 alle ore "));
    QCOMPARE(job.texts[12].y, y + 550);
  }

  void guideShowsTheSummaryTopic() {
    SummaryFixture f;
    f.show();
    f.click(f.window->imgGuida);
    // The guide opens the help window as the only modal window.
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmHelpForm"}));
    QCOMPARE(f.help->panTitle->text(), QString("Riepilogo delle spese sostenute"));
  }

  void keepsItsFrameCentred() {
    SummaryFixture f;
    f.show();
    f.window->resize(1500, 1000);
    // Waits until the resize has taken effect before reading the frame.
    QTRY_COMPARE(f.window->size(), QSize(1500, 1000));
    const QSize outer = f.window->frameGeometry().size();
    // The container is centred in the outer frame, less 8 and 20 pixels: for a frame of 1516 by
    // 1038 this gives 758 − 497 − 8 = 253 and 519 − 344 − 20 = 155.
    QCOMPARE(f.window->grpContainer->pos(), QPoint(outer.width() / 2 - 995 / 2 - 8, outer.height() / 2 - 688 / 2 - 20));
  }
};

QTEST_MAIN(TestSummaryWindow)
#include "tst_tfrmriepspese.moc"
