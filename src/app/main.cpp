#include <QStyleFactory>
#include <csignal>

#include "DesktopPlatform.h"
#include "ExportFolder.h"
#include "GuardedApplication.h"
#include "ProgramSetup.h"
#include "ProgramWindows.h"

int main(int argc, char* argv[]) {
  // Past a file-size limit a write fails like any other instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  setUpHighDpi();
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Contalia");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  // Hidden windows stay alive; the program ends only where it says so.
  QApplication::setQuitOnLastWindowClosed(false);
  setUpProgram(app);
  DesktopPlatform platform;
  app.setPlatform(&platform);

  RimuoviEsportazioniLette();
  ProgramWindows windows(platform, [] { QApplication::quit(); });
  windows.start();
  const int status = QApplication::exec();
  RimuoviEsportazioniLette();
  return status;
}
