// The report windows by keyboard: every key sent to the focused widget, as
// the user types it.
#include <QSvgWidget>
#include <QTableView>

#include "IconLink.h"
#include "MonthlyChart.h"
#include "TfrmCercaSpese.h"
#include "TfrmEsportaSpese.h"
#include "TfrmStatsDif.h"
#include "WindowFixture.h"

namespace {

// Three March cards; only Benzina gets a type, "Carburante auto", so a type search for "auto"
// finds one card and a product search for "a" finds all three.
std::vector<TSchedaSpesa> reportCards() {
  return {makeCard("Pane", "05/03/2024", "2", "1,50", "3,00"), makeCard("Latte", "06/03/2024", "1", "1,20", "1,20"),
          makeCard("Benzina", "04/03/2024", "30", "1,80", "54,00", "Carburante auto")};
}

// To the focused widget, or to the window when nothing in it takes the focus.
void press(const QKeySequence& key) {
  // Keys go where the user's would: the focused widget, else the active window when no widget has
  // focus.
  FixtureBase::pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(), key);
}

// Every report window of the program, on one temporary program folder with
// a year of three cards; shown and active as the user finds each of them.
class Reports : public RegisterFixture {
 public:
  // The archive is written before any window is built; summary, statistics and export windows
  // share the fixture's platform and help window from the start.
  Reports() {
    writeArchive(folder.path("2024.rsa"), reportCards());
    summary = std::make_unique<TfrmRiepSpese>(platform, *help);
    stats = std::make_unique<TfrmStatsDif>(platform, *help);
    exporter = std::make_unique<TfrmEsportaSpese>(platform, *help);
  }
  void showSummary() {
    summary->txtTipologia->setText("auto");
    // The first entries of the start day and month lists, so the range begins at their first
    // choice.
    summary->txtGiornoInizio->setCurrentIndex(0);
    summary->txtMeseInizio->setCurrentIndex(0);
    activate(summary.get());
    // Focus on the type box, so keys pressed next reach it.
    summary->txtTipologia->setFocus();
  }
  void showSearch() {
    openYear();
    // The search window needs the year open and the register window as parent, so it is built only
    // here, anew on each call.
    search = std::make_unique<TfrmCercaSpese>(platform, folder.archive(), window.get());
    search->lblMemory->setText("spese");
    activate(search.get());
    search->txtProdotto->setFocus();
  }
  // The recording platform returns at once from modal windows: shown again as the user sees them.
  void showStats() {
    // Opens on the archive path and the year "2024" written in the constructor.
    stats->open(QString::fromStdString(folder.archive()), "2024");
    activate(stats.get());
  }
  void showExport() {
    exporter->open(QString::fromStdString(folder.archive()));
    activate(exporter.get());
  }
  // Shows the named window and returns it; a name matching none of the first three returns the
  // export window.
  QWidget* show(const QString& name) {
    if (name == "summary") showSummary();
    if (name == "search") showSearch();
    if (name == "statistics") showStats();
    if (name == "export") showExport();
    return name == "summary"      ? static_cast<QWidget*>(summary.get())
           : name == "search"     ? static_cast<QWidget*>(search.get())
           : name == "statistics" ? static_cast<QWidget*>(stats.get())
                                  : static_cast<QWidget*>(exporter.get());
  }

  // Each report window is owned here, so it lives as long as the fixture.
  std::unique_ptr<TfrmRiepSpese> summary;
  std::unique_ptr<TfrmCercaSpese> search;
  std::unique_ptr<TfrmStatsDif> stats;
  std::unique_ptr<TfrmEsportaSpese> exporter;
};

}  // namespace

class TestReportKeys : public QObject {
  Q_OBJECT

 private slots:
  // results says whether Escape is pressed on the result panel instead of the first panel.
  void escapeClosesTheWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("results");
    QTest::newRow("summary, from its type box") << "summary" << false;
    QTest::newRow("summary, on its result panel") << "summary" << true;
    QTest::newRow("search, from a criterion") << "search" << false;
    QTest::newRow("search, from its result list") << "search" << true;
    QTest::newRow("statistics") << "statistics" << false;
    QTest::newRow("export, from the grid") << "export" << false;
  }
  void escapeClosesTheWindow() {
    QFETCH(QString, window);
    QFETCH(bool, results);
    Reports f;
    QWidget* shown = f.show(window);
    // Ctrl+Return reaches the results first, then focus moves to the result list, where Escape is
    // pressed.
    if (results && window == "summary") {
      press(QKeySequence(Qt::CTRL | Qt::Key_Return));
      QVERIFY(f.summary->grpRiepiloghi->isVisible());
      f.summary->lstRecords->setFocus();
    }
    if (results && window == "search") {
      press(QKeySequence(Qt::CTRL | Qt::Key_F));
      f.search->lstRecords->setFocus();
    }
    if (window == "export") f.exporter->grdRecords->setFocus();
    bool closed = false;
    // qobject_cast returns null for windows that are not FramedWindow, so those leave closed
    // false.
    if (auto* framed = qobject_cast<FramedWindow*>(shown))
      connect(framed, &FramedWindow::closed, [&] { closed = true; });
    press(QKeySequence(Qt::Key_Escape));
    QVERIFY(!shown->isVisible());
    // Only the summary and statistics windows are expected to emit closed; every window must be
    // hidden.
    QCOMPARE(closed, window == "summary" || window == "statistics");
  }

  void summaryKeys() {
    Reports f;
    f.showSummary();
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY(f.summary->grpRiepiloghi->isVisible());
    // One row: only Benzina has a type containing "auto".
    QCOMPARE(f.summary->lstRecords->count(), 1);
    // The recorded answer declines the print question, so Ctrl+P shows the question and prints
    // nothing.
    f.platform.answers = {false};
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(f.lastShown().text, QString("Si vuole stampare il presente riepilogo?"));
    // Alt+Left goes back from the results to the year panel.
    press(QKeySequence(Qt::ALT | Qt::Key_Left));
    QVERIFY(f.summary->grpAnno->isVisible());
    f.summary->txtAnno->setFocus();
    // F1 with focus in the year box opens help on the summary topic.
    press(QKeySequence(Qt::Key_F1));
    QCOMPARE(f.help->panTitle->text(), QString("Riepilogo delle spese sostenute"));
  }

  void searchKeys() {
    Reports f;
    f.showSearch();
    f.typeText(f.search->txtProdotto, "a");
    press(QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(f.search->grpElenco->isVisible());
    // Three rows: Pane, Latte and Benzina all contain "a".
    QCOMPARE(f.search->lstRecords->count(), 3);
    // After a find, focus moves to the find box so the user can type at once.
    QCOMPARE(QApplication::focusWidget(), f.search->txtTrova);
    f.typeText(f.search->txtTrova, "benzina");
    // F3 finds the next row matching "benzina", whose product is written "Benzina".
    press(QKeySequence(Qt::Key_F3));
    QVERIFY(f.search->lstRecords->rowText(f.search->lstRecords->currentRow()).contains("Benzina"));
    f.platform.answers = {false};
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(f.lastShown().text, QString("Si vuole stampare il presente elenco?"));
    press(QKeySequence(Qt::ALT | Qt::Key_Left));
    QVERIFY(f.search->grpCriteri->isVisible());
  }

  void statisticsKeys() {
    Reports f;
    f.showStats();
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY(f.stats->chart().widget()->isVisible());
    // Index 2 is the third month, in which all three cards fall.
    QCOMPARE(f.stats->chart().points()[2].value, 58.0);
    // Ctrl+B shows bars and Ctrl+T turns back to the pie.
    press(QKeySequence(Qt::CTRL | Qt::Key_B));
    QCOMPARE(f.stats->chart().kind(), MonthlyChart::Kind::Bars);
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(f.stats->chart().kind(), MonthlyChart::Kind::Pie);
    press(QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(f.platform.printJobs.size(), 1);
    press(QKeySequence(Qt::Key_F1));
    QCOMPARE(f.help->panTitle->text(), QString("Statistiche esborsi mensili"));
  }

  void exportKeys() {
    Reports f;
    f.showExport();
    press(QKeySequence(Qt::CTRL | Qt::Key_E));
    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The two shortcuts together open four documents; the test checks the first ends in .xltx and
    // the third in .dotx.
    QCOMPARE(f.platform.openedDocuments.size(), 4);
    QVERIFY(f.platform.openedDocuments[0].endsWith(".xltx"));
    QVERIFY(f.platform.openedDocuments[2].endsWith(".dotx"));
    press(QKeySequence(Qt::Key_F1));
    QCOMPARE(f.help->panTitle->text(), QString("Esportazione archivio annuale spese in Microsoft Word ed Excel"));
  }

  // Space pressed a focused push button; Enter does too, the keypad's as well.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    // The main Enter key and the keypad's, which needs KeypadModifier to be told apart.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Enter", QKeySequence(Qt::Key_Return)}, {"keypad Enter", QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)}};
    // Each key name yields five rows, one per button, ten in all.
    for (const auto& [name, key] : keys) {
      QTest::addRow("summary, show, %s", name) << "summary"
                                               << "cmdApri" << key;
      QTest::addRow("summary, cancel, %s", name) << "summary"
                                                 << "cmdAnnulla" << key;
      QTest::addRow("search, find, %s", name) << "search"
                                              << "cmdTrova" << key;
      QTest::addRow("search, cancel, %s", name) << "search"
                                                << "cmdAnnulla" << key;
      QTest::addRow("statistics, show the chart, %s", name) << "statistics"
                                                            << "cmdVisualizza" << key;
    }
  }
  void enterPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    Reports f;
    auto* pushButton = f.show(window)->findChild<QPushButton*>(button);
    pushButton->setFocus();
    int pressed = 0;
    connect(pushButton, &QPushButton::clicked, [&] { ++pressed; });
    press(key);
    // Exactly one click: the key must neither be lost nor press the button twice.
    QCOMPARE(pressed, 1);
  }

  void hintsNameTheKeys() {
    Reports f;
    // Tooltips name each shortcut, some padded with spaces and some bare.
    QCOMPARE(f.summary->imgGuida->toolTip(), QString(" Guida (F1) "));
    QCOMPARE(f.summary->cmdApri->toolTip(), QString("Ctrl+Return"));
    QCOMPARE(f.stats->stampa->label()->toolTip(), QString("Ctrl+P"));
    QCOMPARE(f.stats->esci->icon()->toolTip(), QString("Esc"));
    QEvent enter(QEvent::Enter);
    // Entering a control writes its hint, with its key, into panInfo; the hint changes with each
    // control entered.
    QApplication::sendEvent(f.exporter->excel->label(), &enter);
    QCOMPARE(f.exporter->panInfo->text(),
             QString(" Esporta l'archivio in un foglio di lavoro di Microsoft Excel. (Ctrl+E)"));
    QApplication::sendEvent(f.exporter->esci->icon(), &enter);
    QCOMPARE(f.exporter->panInfo->text(), QString(" Esce dalla schermata di lavoro corrente. (Esc)"));
  }
};

// QTEST_MAIN runs the slots in a Qt application; the moc include serves the Q_OBJECT class
// declared here.
QTEST_MAIN(TestReportKeys)
#include "tst_reportkeys.moc"
