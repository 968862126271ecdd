/*
 * Builds every window and wires the paths between them. The login window leads to the start screen
 * or to the password change, and the start screen leads to the register, the summary, info, splash
 * and help. Closing the register or the summary returns to the start screen, and the register
 * triggers the statistics and the export. Members are built in declaration order, and frmHelpForm
 * is declared before the windows that take it.
 */
#include "ProgramWindows.h"

#include <QFrame>

#include "Platform.h"

ProgramWindows::ProgramWindows(Platform& platform, std::function<void()> quit)
    : frmPassword(platform),
      frmAvvio(platform),
      frmCambiaPassword(platform),
      frmHelpForm(platform),
      frmInfo(platform),
      frmSplash(platform),
      frmForniture(platform, frmHelpForm),
      frmRiepSpese(platform, frmHelpForm),
      frmStatsDif(platform, frmHelpForm),
      frmEsportaSpese(platform, frmHelpForm),
      platform_(platform) {
  // The start screen is shown before the login window is hidden.
  connect(&frmPassword, &TfrmPassword::accepted, this, [this] {
    showStartScreen();
    frmPassword.hide();
  });
  connect(&frmPassword, &TfrmPassword::changeRequested, this, [this] {
    frmCambiaPassword.show();
    frmCambiaPassword.raise();
    frmPassword.hide();
  });
  // Closing the login window ends the program. Closing the password change returns to the login
  // window through showEmpty.
  connect(&frmPassword, &TfrmPassword::closed, this, quit);
  connect(&frmCambiaPassword, &TfrmCambiaPassword::closed, &frmPassword, &TfrmPassword::showEmpty);

  connect(&frmAvvio, &TfrmAvvio::registerRequested, this, &ProgramWindows::openRegister);
  connect(&frmAvvio, &TfrmAvvio::summaryRequested, this, &ProgramWindows::openSummary);
  connect(&frmAvvio, &TfrmAvvio::infoRequested, this, [this] { platform_.showModal(frmInfo); });
  connect(&frmAvvio, &TfrmAvvio::splashRequested, this, [this] { platform_.showModal(frmSplash); });
  connect(&frmAvvio, &TfrmAvvio::guideRequested, this, [this] { frmHelpForm.showTopic(guide::startScreen()); });
  connect(&frmAvvio, &TfrmAvvio::closed, this, quit);

  connect(&frmForniture, &TfrmForniture::closed, this, &ProgramWindows::showStartScreen);
  connect(&frmRiepSpese, &TfrmRiepSpese::closed, this, &ProgramWindows::showStartScreen);
  // The statistics window is opened directly with the archive path and year carried by the
  // register's signal.
  connect(&frmForniture, &TfrmForniture::statisticsRequested, &frmStatsDif, &TfrmStatsDif::open);
  connect(&frmForniture, &TfrmForniture::exportRequested, &frmEsportaSpese, &TfrmEsportaSpese::open);
}

void ProgramWindows::start() { frmPassword.show(); }

// The start screen is maximised, raised and given focus each time it comes back.
void ProgramWindows::showStartScreen() {
  frmAvvio.showMaximized();
  frmAvvio.raise();
  frmAvvio.activateWindow();
}

// The register always opens on its year panel.
void ProgramWindows::openRegister() {
  frmForniture.grpContainer->hide();
  frmForniture.grpAnno->show();
  frmForniture.showMaximized();
  frmForniture.raise();
  frmForniture.activateWindow();
  frmAvvio.hide();
}

void ProgramWindows::openSummary() {
  frmRiepSpese.showMaximized();
  frmRiepSpese.raise();
  frmRiepSpese.activateWindow();
  frmAvvio.hide();
}
