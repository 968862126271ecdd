/*
 * Tests the desktop layer the program runs on: a mail link refused when no mail program is
 * registered, an exception thrown from an event handler shown as an error while the program
 * carries on, Qt's standard dialogs in Italian, message boxes wide enough for their caption, and
 * the scripted answers of the recording platform. main creates a GuardedApplication, and the error
 * test reaches it through QCoreApplication::instance to route messages to a local
 * RecordingPlatform, then detaches it. setUpProgram runs once, through a function-local static,
 * the first time the translation test executes.
 */
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>
#include <stdexcept>

#include "DesktopPlatform.h"
#include "GuardedApplication.h"
#include "MessageBox.h"
#include "ProgramSetup.h"
#include "RecordingPlatform.h"

namespace {

// Throws from a mouse press, so the exception leaves an event handler and the test can see whether
// GuardedApplication turns it into a shown error.
class ThrowingWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("Stampante non disponibile"); }
};

}  // namespace

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  // With no mail program the desktop would take a mail link and do nothing:
  // the link is refused, so the window can say the mail was not sent.
  void mailLinkWithoutAMailProgramIsRefused() {
    // Pointing the XDG config, data and shared data folders at an empty temporary folder leaves
    // the desktop with no handler registered for mailto links, whatever the machine has installed.
    QTemporaryDir desktop;
    qputenv("XDG_CONFIG_HOME", desktop.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", desktop.filePath("data").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", desktop.filePath("shared").toLocal8Bit());
    DesktopPlatform platform;
    QVERIFY(!platform.openUrl(QUrl("mailto:assistenza@example.org?subject=Contalia")));
  }

  void uncaughtErrorIsShownAndTheProgramCarriesOn() {
    RecordingPlatform platform(QDir::tempPath());
    // The cast holds because main creates a GuardedApplication; the platform is a local that dies
    // with this test, so it is set back to null at the end.
    static_cast<GuardedApplication*>(QCoreApplication::instance())->setPlatform(&platform);
    ThrowingWidget widget;
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(platform.shown.size(), 1);
    QCOMPARE(platform.shown[0].kind, RecordingPlatform::Kind::Error);
    QCOMPARE(platform.shown[0].text, QString("Stampante non disponibile"));
    // A second click throws again and is shown as a second message, which proves the first
    // exception left the application running and handling events.
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(platform.shown.size(), 2);
    static_cast<GuardedApplication*>(QCoreApplication::instance())->setPlatform(nullptr);
  }

  // Standard buttons and dialogs speak Italian whatever the system language
  // (the tests run under LANG=C.UTF-8), and every window has the icon.
  void standardDialogsSpeakItalian_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<bool>("fromProgram");
    QTest::newRow("Yes") << "QPlatformTheme"
                         << "&Yes" << QString::fromUtf8("&Sì") << false;
    QTest::newRow("No") << "QPlatformTheme"
                        << "&No"
                        << "&No" << false;
    QTest::newRow("Cancel") << "QPlatformTheme"
                            << "Cancel"
                            << "Annulla" << false;
    QTest::newRow("print dialog title") << "QPrintDialog"
                                        << "Print"
                                        << "Stampa" << false;
    // Qt's catalogue lacks these: the program supplies them.
    QTest::newRow("print dialog, pages") << "QPrintSettingsOutput"
                                         << "Pages"
                                         << "Pagine" << true;
    QTest::newRow("printer properties, advanced tab") << "QPrintPropertiesWidget"
                                                      << "Advanced"
                                                      << "Avanzate" << true;
    QTest::newRow("print dialog, double sided") << "QPrintSettingsOutput"
                                                << "Double Sided Printing"
                                                << "Stampa fronte/retro" << true;
    QTest::newRow("print dialog, copies still from Qt") << "QPrintSettingsOutput"
                                                        << "Copies:"
                                                        << "Copie:" << false;
  }
  // A text the program supplies is one Qt's own catalogue still lacks.
  void standardDialogsSpeakItalian() {
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(bool, fromProgram);
    // The static makes setUpProgram run only for the first data row; QVERIFY still checks its
    // stored result on every row.
    static const bool loaded = setUpProgram(*qApp);
    QVERIFY(loaded);
    QTEST(QCoreApplication::translate(context.toUtf8(), english.toUtf8()), "italian");
    QTranslator qtAlone;
    // qtAlone holds only Qt's own Italian catalogue, so an empty translation there marks a text
    // the program must supply, and the fromProgram column says which rows expect that.
    QVERIFY(qtAlone.load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCOMPARE(qtAlone.translate(context.toUtf8(), english.toUtf8()).isEmpty(), fromProgram);
    QWidget window;
    // A fresh widget given no icon of its own still has one, so the icon comes from the
    // application-wide setup.
    QVERIFY(!window.windowIcon().isNull());
  }

  // Qt sizes a box for its text; the window manager's bold caption beside the
  // window buttons was cut ("Salvataggio scheda…ttuato con successo").
  void boxIsWideEnoughForItsCaption_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("new card saved") << int(QMessageBox::Information) << "Salvataggio scheda effettuato con successo"
                                    << QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
    QTest::newRow("refused save") << int(QMessageBox::Warning) << "Salvataggio scheda non applicabile"
                                  << QString::fromUtf8(
                                         "Per salvare la scheda è necessario indicare la tipologia di spesa.");
    QTest::newRow("empty archive") << int(QMessageBox::Information) << "Visualizzazione dati non applicabile"
                                   << "L'archivio non contiene nessuna scheda.";
    QTest::newRow("delete question") << int(QMessageBox::NoIcon) << "Conferma cancellazione"
                                     << "Si vuole proprio eliminare la spesa selezionata?";
  }
  void boxIsWideEnoughForItsCaption() {
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const auto box = buildMessageBox(QMessageBox::Icon(icon), caption, text, QMessageBox::Ok);
    box->show();
    // The bold title font stands for the window manager's caption font when measuring what the box
    // must fit.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // The box must be at least as wide as the caption plus four line heights; with a 300-pixel
    // caption and 20-pixel lines that is 380 pixels.
    const QFontMetrics title(titleFont);
    // The caption, and the icon and three buttons of the title bar, each at least a line high.
    QVERIFY2(box->minimumWidth() >= title.horizontalAdvance(caption) + 4 * title.height(),
             qPrintable(QString("%1 for %2").arg(box->minimumWidth()).arg(title.horizontalAdvance(caption))));
    // The box blocks input to every window of the application, not just its parent.
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(box->text(), text);
  }

  void recordingPlatformAnswersFromItsScript() {
    RecordingPlatform platform(QDir::tempPath());
    // Answers are taken in order, false then true; the third question, past the script, also
    // returns true.
    platform.answers = {false, true};
    QVERIFY(!platform.question("c", "t", true));
    QVERIFY(platform.question("c", "t", false));
    QVERIFY(platform.question("c", "t", false));
    // Every question is recorded, and the first, asked with true as its third argument, is
    // recorded with the question icon.
    QCOMPARE(platform.shown.size(), 3);
    QVERIFY(platform.shown[0].questionIcon);
  }
};

int main(int argc, char* argv[]) {
  GuardedApplication app(argc, argv);
  TestPlatform test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
