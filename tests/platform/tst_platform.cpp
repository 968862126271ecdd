#include <QtTest>
#include <stdexcept>

#include "GuardedApplication.h"
#include "ProgramSetup.h"
#include "RecordingPlatform.h"

namespace {

class ThrowingWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("Stampante non disponibile"); }
};

}  // namespace

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  void uncaughtErrorIsShownAndTheProgramCarriesOn() {
    RecordingPlatform platform(QDir::tempPath());
    static_cast<GuardedApplication*>(QCoreApplication::instance())->setPlatform(&platform);
    ThrowingWidget widget;
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(platform.shown.size(), 1);
    QCOMPARE(platform.shown[0].kind, RecordingPlatform::Kind::Error);
    QCOMPARE(platform.shown[0].text, QString("Stampante non disponibile"));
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
    QTest::newRow("Yes") << "QPlatformTheme"
                         << "&Yes" << QString::fromUtf8("&Sì");
    QTest::newRow("No") << "QPlatformTheme"
                        << "&No"
                        << "&No";
    QTest::newRow("Cancel") << "QPlatformTheme"
                            << "Cancel"
                            << "Annulla";
    QTest::newRow("print dialog title") << "QPrintDialog"
                                        << "Print"
                                        << "Stampa";
  }
  void standardDialogsSpeakItalian() {
    QFETCH(QString, context);
    QFETCH(QString, english);
    static const bool loaded = setUpProgram(*qApp);
    QVERIFY(loaded);
    QTEST(QCoreApplication::translate(context.toUtf8(), english.toUtf8()), "italian");
    QWidget window;
    QVERIFY(!window.windowIcon().isNull());
  }

  void recordingPlatformAnswersFromItsScript() {
    RecordingPlatform platform(QDir::tempPath());
    platform.answers = {false, true};
    QVERIFY(!platform.question("c", "t", true));
    QVERIFY(platform.question("c", "t", false));
    QVERIFY(platform.question("c", "t", false));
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
