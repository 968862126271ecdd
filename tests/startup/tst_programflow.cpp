/*
 * Tests how control passes between the program's windows, all owned by ProgramWindows. The fixture
 * writes the initial password store, then builds ProgramWindows with a quit callback that counts
 * its calls, and starts it. visible() lists the object names of the five main windows currently
 * shown. The tests walk from login to start screen to register or summary and back, and check that
 * closing the login or the start screen calls quit exactly once.
 */
#include "PasswordStore.h"
#include "ProgramWindows.h"
#include "WindowFixture.h"

namespace {

class FlowFixture : public FixtureBase {
 public:
  FlowFixture() {
    // The store must exist before start, so that logging in with the first password succeeds.
    CreaPasswordIniziale(PercorsoPassword(folder.root().toStdString()));
    windows = std::make_unique<ProgramWindows>(platform, [this] { ++quits; });
    windows->start();
  }
  // The windows on screen, by class name.
  QStringList visible() const {
    QStringList names;
    // The list is built in a fixed order, and the comparisons below rely on that order.
    for (QWidget* window :
         {static_cast<QWidget*>(&windows->frmPassword), static_cast<QWidget*>(&windows->frmAvvio),
          static_cast<QWidget*>(&windows->frmCambiaPassword), static_cast<QWidget*>(&windows->frmForniture),
          static_cast<QWidget*>(&windows->frmRiepSpese)})
      if (window->isVisible()) names << window->objectName();
    return names;
  }
  void logIn() {
    typeInto(windows->frmPassword.txtPassword, "nuagifosydbukl");
    click(windows->frmPassword.cmdOK);
  }

  std::unique_ptr<ProgramWindows> windows;
  int quits = 0;
};

}  // namespace

class TestProgramFlow : public QObject {
  Q_OBJECT

 private slots:
  void startsAtTheLoginAlone() {
    FlowFixture f;
    QCOMPARE(f.visible(), QStringList({"TfrmPassword"}));
    // The splash's timer is already running at start, even though the splash is not among the
    // windows listed.
    QVERIFY(f.windows->frmSplash.Timer1.isActive());
  }

  void walksThroughTheProgram() {
    FlowFixture f;
    f.logIn();
    QCOMPARE(f.visible(), QStringList({"TfrmAvvio"}));
    f.click(f.windows->frmAvvio.titCrea);
    QCOMPARE(f.visible(), QStringList({"TfrmForniture"}));
    QVERIFY(f.windows->frmForniture.grpAnno->isVisible());
    f.click(f.windows->frmForniture.cmdApri);
    QVERIFY(f.windows->frmForniture.grpContainer->isVisible());
    f.click(f.windows->frmForniture.cmdEsci);
    QCOMPARE(f.visible(), QStringList({"TfrmAvvio"}));
    f.click(f.windows->frmAvvio.btnCrea);
    // Reopening the register shows the year panel again, not the archive container left from the
    // previous visit.
    QVERIFY(f.windows->frmForniture.grpAnno->isVisible());  // the year panel again
    QVERIFY(!f.windows->frmForniture.grpContainer->isVisible());
    f.windows->frmForniture.close();
    f.click(f.windows->frmAvvio.btnAccedi);
    QCOMPARE(f.visible(), QStringList({"TfrmRiepSpese"}));
    f.click(f.windows->frmRiepSpese.cmdAnnulla);
    QCOMPARE(f.visible(), QStringList({"TfrmAvvio"}));
    QCOMPARE(f.quits, 0);
    f.click(f.windows->frmAvvio.imgEsci);
    QCOMPARE(f.quits, 1);
  }

  void closingTheStartScreenEndsTheProgram() {
    FlowFixture f;
    f.logIn();
    f.click(f.windows->frmAvvio.titAccedi);
    // Closing the summary and then the start screen leads to a single quit.
    f.windows->frmRiepSpese.close();
    f.windows->frmAvvio.close();
    QCOMPARE(f.quits, 1);
  }

  void closingTheLoginEndsTheProgram() {
    FlowFixture f;
    f.click(f.windows->frmPassword.cmdEsci);
    QCOMPARE(f.quits, 1);
    // Leaving from the login quits without the start screen ever being shown.
    QVERIFY(!f.windows->frmAvvio.isVisible());
  }

  void changingThePasswordComesBackToTheLogin() {
    FlowFixture f;
    f.typeInto(f.windows->frmPassword.txtPassword, "qualcosa");
    f.click(f.windows->frmPassword.btnCambiaPassword);
    QCOMPARE(f.visible(), QStringList({"TfrmCambiaPassword"}));
    f.click(f.windows->frmCambiaPassword.cmdEsci);
    QCOMPARE(f.visible(), QStringList({"TfrmPassword"}));
    // Coming back from the change window leaves the login box empty, and the program does not
    // quit.
    QCOMPARE(f.windows->frmPassword.txtPassword->text(), QString());
    QCOMPARE(f.quits, 0);
  }

  void startScreenOpensItsModalWindows() {
    FlowFixture f;
    f.logIn();
    f.click(f.windows->frmAvvio.imgInfo);
    f.click(f.windows->frmAvvio.imgCopyright);
    f.click(f.windows->frmAvvio.imgGuida);
    // The platform records the modal windows in the order they were opened.
    QCOMPARE(f.platform.modalWindows, QStringList({"TfrmInfo", "TfrmSplash", "TfrmHelpForm"}));
    QCOMPARE(f.windows->frmHelpForm.panTitle->text(), QString("Uno sguardo a Contalia"));
  }
};

QTEST_MAIN(TestProgramFlow)
#include "tst_programflow.moc"
