// What an idle program costs: the program's windows started as the program
// starts them, left alone at the start screen and then in the register with
// a year of 10,000 cards open, each for a minute; the process's processor
// time over that minute, read from /proc, against the goal of 0.2 % of one
// core. On the display DISPLAY names when there is one, offscreen otherwise.
// bench_idle [SECONDS]: another length of each wait.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ArchiveGenerator.h"
#include "PasswordStore.h"
#include "ProgramWindows.h"
#include "WindowFixture.h"

namespace {

// Processor time of this process's threads so far, in seconds, to the
// nanosecond (/proc/self/task/*/schedstat; /proc/self/stat counts in ticks of 10 ms).
double processorSeconds() {
  double seconds = 0;
  for (const QString& thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream schedstat(("/proc/self/task/" + thread + "/schedstat").toStdString());
    unsigned long long nanoseconds = 0;
    if (schedstat >> nanoseconds) seconds += static_cast<double>(nanoseconds) / 1e9;
  }
  return seconds;
}

// The events of seconds of idleness handled, and the share of one core used.
double idleShare(int seconds) {
  QApplication::processEvents();
  const double before = processorSeconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop idle;
  QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
  idle.exec();
  return (processorSeconds() - before) / (static_cast<double>(wall.elapsed()) / 1000.0);
}

void report(const char* where, double share) {
  std::printf("idle at %-36s %6.3f %% of a core (goal under 0.2 %%): %s\n", where, share * 100,
              share < 0.002 ? "met" : "NOT met");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;

  FixtureBase f;
  CreaPasswordIniziale(PercorsoPassword(f.folder.root().toStdString()));
  GeneraArchivio(f.folder.archive(), 10000);
  ProgramWindows windows(f.platform, [] {});
  windows.start();
  f.typeInto(windows.frmPassword.txtPassword, "nuagifosydbukl");
  f.click(windows.frmPassword.cmdOK);
  report("the start screen", idleShare(seconds));

  f.click(windows.frmAvvio.titCrea);
  windows.frmForniture.txtAnno->setText("2024");
  f.click(windows.frmForniture.cmdApri);
  report("the register, a year open", idleShare(seconds));
  return 0;
}
