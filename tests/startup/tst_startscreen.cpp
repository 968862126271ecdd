/*
 * Tests the start screen TfrmAvvio, the splash TfrmSplash and the info window TfrmInfo. It checks
 * the animated strip resource, the fixed layout and tooltips, and the keyboard shortcuts that emit
 * the start screen's request signals. It also checks the links opened through the platform, which
 * records the URLs and the busy cursor, and the splash timer slowing down while the splash is
 * hidden.
 */
#include <QImageReader>
#include <QMovie>

#include "MakerContacts.h"
#include "Resources.h"
#include "TfrmAvvio.h"
#include "TfrmInfo.h"
#include "TfrmSplash.h"
#include "WindowFixture.h"

class TestStartScreen : public QObject {
  Q_OBJECT

 private slots:
  void stripIsTheAnimatedResource() {
    // Resources must be registered before the embedded strip can be read.
    initContaliaResources();
    QImageReader reader(":/RESNAME");
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.size(), QSize(451, 10));
    QCOMPARE(reader.imageCount(), 9);
    QCOMPARE(reader.loopCount(), -1);  // forever
    for (int frame = 0; frame < 9; ++frame) {
      QVERIFY(!reader.read().isNull());
      QCOMPARE(reader.nextImageDelay(), 50);
    }
    // A tenth read fails, so the strip has exactly nine frames.
    QVERIFY(reader.read().isNull());
  }

  void stripRestartsAtEveryShowing() {
    FixtureBase f;
    TfrmAvvio start(f.platform);
    f.activate(&start);
    QMovie* first = start.imgAnimata->movie();
    QVERIFY(first);
    QCOMPARE(first->state(), QMovie::Running);
    // The test waits until the movie has moved past frame 0, so that the restart below can be
    // observed.
    QTRY_VERIFY(start.imgAnimata->movie()->currentFrameNumber() > 0);
    start.hide();
    QCOMPARE(first->state(), QMovie::Paused);  // out of sight it waits
    f.activate(&start);
    // Showing the screen again rewinds the strip to its first frame and runs it.
    QCOMPARE(start.imgAnimata->movie()->currentFrameNumber(), 0);
    QCOMPARE(start.imgAnimata->movie()->state(), QMovie::Running);
  }

  void layoutAndHints() {
    FixtureBase f;
    TfrmAvvio start(f.platform);
    QCOMPARE(start.minimumSize(), QSize(1022, 738));
    QCOMPARE(start.grpContainer->size(), QSize(995, 688));
    QCOMPARE(start.imgAnimata->geometry(), QRect(274, 656, 451, 10));
    QCOMPARE(start.btnCrea->geometry(), QRect(59, 178, 420, 317));
    QCOMPARE(start.imgInfo->toolTip(), QString(" Informazioni su... (Ctrl+I) "));
    QCOMPARE(start.imgGuida->toolTip(), QString(" Guida (F1) "));
    QCOMPARE(start.imgCopyright->toolTip(), QString(" Copyright "));
    QCOMPARE(start.imgEsci->toolTip(), QString(" Esci (Ctrl+Q) "));
    QCOMPARE(start.lblWeb->toolTip(), QString("  Visita il sito Internet dell'autore "));
    f.activate(&start);
    start.resize(1400, 900);
    QTRY_COMPARE(start.size(), QSize(1400, 900));
    const QSize outer = start.frameGeometry().size();
    // The container is centred in the outer frame, shifted 4 px left and 18 px up. For an outer
    // width of 1400, x = 700 − 497 − 4 = 199.
    QCOMPARE(start.grpContainer->pos(), QPoint(outer.width() / 2 - 995 / 2 - 4, outer.height() / 2 - 688 / 2 - 18));
  }

  // The working areas are reached without the mouse.
  void keysOfTheStartScreen_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("request");
    QTest::newRow("open the yearly archive") << QKeySequence(Qt::CTRL | Qt::Key_O) << "register";
    QTest::newRow("show the summary") << QKeySequence(Qt::CTRL | Qt::Key_R) << "summary";
    QTest::newRow("guide") << QKeySequence(Qt::Key_F1) << "guide";
    QTest::newRow("exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "closed";
    QTest::newRow("information") << QKeySequence(Qt::CTRL | Qt::Key_I) << "info";
  }
  void keysOfTheStartScreen() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, request);
    FixtureBase f;
    TfrmAvvio start(f.platform);
    QStringList requests;
    connect(&start, &TfrmAvvio::registerRequested, [&] { requests << "register"; });
    connect(&start, &TfrmAvvio::summaryRequested, [&] { requests << "summary"; });
    connect(&start, &TfrmAvvio::guideRequested, [&] { requests << "guide"; });
    connect(&start, &TfrmAvvio::closed, [&] { requests << "closed"; });
    connect(&start, &TfrmAvvio::infoRequested, [&] { requests << "info"; });
    f.activate(&start);
    // Each shortcut must emit exactly one of the five signals, and only once.
    f.pressKey(&start, key);
    QCOMPARE(requests, QStringList({request}));
  }

  void webLinkOpensTheMakersSite() {
    FixtureBase f;
    TfrmAvvio start(f.platform);
    f.activate(&start);
    QTest::mouseClick(start.lblWeb, Qt::LeftButton);
    QCOMPARE(f.platform.openedUrls, QList<QUrl>({QUrl(maker::kWebAddress)}));
    // Opening the site shows the busy cursor once and releases it afterwards.
    QCOMPARE(f.platform.busyShown, 1);
    QCOMPARE(f.platform.busyDepth, 0);
  }

  void splashOpensTheSiteOnAnyButtonAndCloses() {
    FixtureBase f;
    TfrmSplash splash(f.platform);
    f.activate(&splash);
    // Any mouse button, the right one included, opens the site and hides the splash.
    QTest::mouseClick(&splash, Qt::RightButton);
    QCOMPARE(f.platform.openedUrls, QList<QUrl>({QUrl(maker::kWebAddress)}));
    QVERIFY(!splash.isVisible());
    QCOMPARE(splash.size(), QSize(600, 368));
    // The animation buffer, 597×362, sits inside the 600×368 window.
    QCOMPARE(splash.animation.buffer().size(), QSize(597, 362));
  }

  // Hidden, the splash keeps its timer but draws nothing; shown, it moves.
  void splashDrawsOnlyWhileShown() {
    FixtureBase f;
    TfrmSplash splash(f.platform);
    const auto still = splash.animation.sprites;
    // Before the splash is ever shown, 200 ms pass with the sprites standing still.
    QTest::qWait(200);
    QCOMPARE(splash.animation.sprites[0].X, still[0].X);
    QCOMPARE(splash.animation.sprites[0].Z, still[0].Z);
    // Out of sight the timer runs on, but wakes the program only once a second.
    QVERIFY(splash.Timer1.isActive());
    QCOMPARE(splash.Timer1.interval(), 1000);
    f.activate(&splash);
    // Once shown, the timer speeds up to 50 ms, and the test waits until the first sprite has
    // moved.
    QCOMPARE(splash.Timer1.interval(), 50);
    QTRY_VERIFY(splash.animation.sprites[0].X != still[0].X || splash.animation.sprites[0].Z != still[0].Z);
    splash.hide();
    QVERIFY(splash.Timer1.isActive());
    QCOMPARE(splash.Timer1.interval(), 1000);
  }

  void mailLinkIsJoinedAsItStands() {
    // The subject and body are joined into the link with spaces and punctuation left unencoded.
    QCOMPARE(TfrmInfo::mailLink(),
             QString("mailto:assistenza@contalia.example?subject=Software Contalia&body=Salve, desidererei avere le "
                     "seguenti informazioni sul software in oggetto:"));
  }

  void infoLinksOnAnyButton_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("mail");
    QTest::newRow("mail label, left") << "lblEmail" << int(Qt::LeftButton) << true;
    QTest::newRow("mail icon, right") << "imgEmail" << int(Qt::RightButton) << true;
    QTest::newRow("web label, middle") << "lblWeb" << int(Qt::MiddleButton) << false;
    QTest::newRow("web icon, left") << "imgWeb" << int(Qt::LeftButton) << false;
  }
  void infoLinksOnAnyButton() {
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, mail);
    FixtureBase f;
    TfrmInfo info(f.platform);
    // A mouse release alone opens the link, whatever the button.
    QTest::mouseRelease(info.findChild<QWidget*>(control), Qt::MouseButton(button));
    QCOMPARE(f.platform.openedUrls.size(), 1);
    QCOMPARE(f.platform.openedUrls[0].toString(), mail ? TfrmInfo::mailLink() : QString(maker::kWebAddress));
    QCOMPARE(f.platform.busyDepth, 0);
    // A link that opens normally leaves the busy cursor released and shows no message.
    QVERIFY(f.platform.shown.isEmpty());
  }

  void refusedMailIsReported() {
    FixtureBase f;
    // The platform is set to refuse URLs: the mail link then reports failure, while the web link
    // stays silent, so the count of shown messages stays at 1.
    f.platform.refuseUrls = true;
    TfrmInfo info(f.platform);
    QTest::mouseRelease(info.lblEmail, Qt::LeftButton);
    QCOMPARE(f.lastShown().text, QString("Invio e-mail non riuscito."));
    QTest::mouseRelease(info.lblWeb, Qt::LeftButton);
    QCOMPARE(f.platform.shown.size(), 1);  // the web link reports nothing
  }

  void linksTurnRedUnderThePointer() {
    FixtureBase f;
    TfrmInfo info(f.platform);
    // Hovering over an icon colours its paired label too. Moving onto the group box returns both
    // labels to navy.
    const auto moveOver = [](QWidget* widget) { FixtureBase::movePointer(widget, QPointF(2, 2)); };
    const auto colours = [&] {
      return QStringList({info.lblEmail->styleSheet().contains("#ff0000") ? "red" : "navy",
                          info.lblWeb->styleSheet().contains("#ff0000") ? "red" : "navy"});
    };
    moveOver(info.imgEmail);
    QCOMPARE(colours(), QStringList({"red", "navy"}));
    moveOver(info.lblWeb);
    QCOMPARE(colours(), QStringList({"navy", "red"}));
    moveOver(info.grpInfo);
    QCOMPARE(colours(), QStringList({"navy", "navy"}));
  }
};

QTEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
