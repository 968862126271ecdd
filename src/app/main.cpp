#include <QStyleFactory>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "DesktopPlatform.h"
#include "ExportFolder.h"
#include "GuardedApplication.h"
#include "ProgramSetup.h"
#include "ProgramWindows.h"

namespace {

// Without a display Qt aborts with an English message of its own.
bool hasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!hasDisplay()) {
    std::fputs(
        "Contalia ha bisogno di un desktop grafico: avviarlo da una sessione grafica (nessuno schermo "
        "indicato da DISPLAY o WAYLAND_DISPLAY).\n",
        stderr);
    return 2;
  }
  // Past a file-size limit a write fails like any other instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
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
