#pragma once

#include <QObject>
#include <functional>

#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmEsportaSpese.h"
#include "TfrmForniture.h"
#include "TfrmHelpForm.h"
#include "TfrmInfo.h"
#include "TfrmPassword.h"
#include "TfrmRiepSpese.h"
#include "TfrmSplash.h"
#include "TfrmStatsDif.h"

class Platform;

// Every window of the program, created once in this order and kept for the
// whole run, and the way the user moves between them. The program ends only
// by closing the login window before a correct password, or the start screen.
class ProgramWindows : public QObject {
  Q_OBJECT

 public:
  ProgramWindows(Platform& platform, std::function<void()> quit);

  // Shows the login window, the only one visible at start.
  void start();

  TfrmPassword frmPassword;
  TfrmAvvio frmAvvio;
  TfrmCambiaPassword frmCambiaPassword;
  TfrmHelpForm frmHelpForm;
  TfrmInfo frmInfo;
  TfrmSplash frmSplash;
  TfrmForniture frmForniture;
  TfrmRiepSpese frmRiepSpese;
  TfrmStatsDif frmStatsDif;
  TfrmEsportaSpese frmEsportaSpese;

 private:
  void showStartScreen();
  void openRegister();
  void openSummary();

  Platform& platform_;
};
