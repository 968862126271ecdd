#include <QtTest>
#include <stdexcept>

#include "GuardedApplication.h"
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
