// What a user waits for in the windows, offscreen: each handler timed
// through to the painted window, against a plain read of the same archive
// (a delete against a synced copy of it), interleaved run by run, at 1,000,
// 10,000 and 100,000 cards; the process's peak memory after each action.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "ArchiveGenerator.h"
#include "BenchTiming.h"
#include "TfrmCercaSpese.h"
#include "TfrmEsportaSpese.h"
#include "TfrmStatsDif.h"
#include "WindowFixture.h"

namespace {

constexpr int kRuns = 7;

// The floor of a delete, which must copy the archive and wait for the disk.
void syncedCopy(const std::string& path) {
  const std::string copy = path + ".copia";
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  const int fd = ::open(copy.c_str(), O_RDONLY);
  ::fsync(fd);
  ::close(fd);
  std::filesystem::remove(copy);
}

void painted() { QApplication::processEvents(); }

struct Bench {
  std::size_t cards;
  std::string path;
  double worstAtOneThousand = 0;

  void report(const char* what, const AgainstFloor& timing, double goal) {
    printAgainstFloor(what, cards, timing, goal);
    std::printf("%-34s peak memory so far %.1f MiB\n", "", peakMemoryMiB());
    if (cards == 1000) worstAtOneThousand = std::max(worstAtOneThousand, timing.action.median);
  }
  // prepare() brings the window to where the user starts, untimed.
  AgainstFloor timed(
      const std::function<void()>& action, const std::function<void()>& prepare = [] {}) {
    return timeAgainstFloor(
        kRuns, [this] { plainRead(path); }, action, prepare);
  }
};

void registerActions(Bench& bench, RegisterFixture& f) {
  const auto open = [&] {
    f.click(f.window->cmdApri);
    painted();
  };
  bench.report("Apri: the year's list shown", bench.timed(open), 3.0);

  const auto newCard = [&] {
    f.click(f.window->btnNuovo);
    f.window->txtProdotto->setText("Pane");
    f.window->txtTipologia->setText("Alimentari");
    painted();
  };
  const auto save = [&] {
    f.click(f.window->btnSalva);
    painted();
  };
  bench.report("Salva: a new card, list rebuilt", bench.timed(save, newCard), 3.0);

  const auto lastCard = [&] {
    f.click(f.window->imgUltimo);
    painted();
  };
  const auto erase = [&] {
    f.click(f.window->cmdElimina);
    painted();
  };
  bench.report("delete, list rebuilt (vs synced copy)",
               timeAgainstFloor(
                   kRuns, [&] { syncedCopy(bench.path); }, erase, lastCard),
               2.0);
}

void searchActions(Bench& bench, RegisterFixture& f) {
  TfrmCercaSpese search(f.platform, bench.path, f.window.get());
  search.lblMemory->setText("spese");
  f.activate(&search);
  const auto criteria = [&] {
    search.cmdIndietro->click();
    search.txtPagamento->setText("Bancomat");
  };
  const auto find = [&] {
    search.cmdTrova->click();
    painted();
  };
  bench.report("search results (a quarter)", bench.timed(find, criteria), 3.0);
  search.txtTrova->setText("Pane");
  std::vector<double> presses;
  for (int press = 0; press < 50; ++press)
    presses.push_back(millisecondsOf([&] {
      search.cmdTrova02->click();
      painted();
    }));
  const Spread press = spreadOf(presses);
  std::printf("%-38s %7zu %9.2f %9.2f %29s  %s\n", "find next, one press", bench.cards, press.min, press.median,
              "(goal 5 ms)", press.median <= 5 ? "met" : "NOT met");
}

void statisticsAction(Bench& bench, FixtureBase& f) {
  TfrmStatsDif statistics(f.platform, *f.help);
  bench.report("statistics chart", bench.timed([&] {
    statistics.open(QString::fromStdString(bench.path), "2024");
    statistics.show();
    statistics.cmdVisualizza->click();
    painted();
  }),
               3.0);
}

void exportAction(Bench& bench, FixtureBase& f) {
  TfrmEsportaSpese exporting(f.platform, *f.help);
  bench.report("export window with its grid", bench.timed([&] {
    exporting.open(QString::fromStdString(bench.path));
    exporting.show();
    painted();
    exporting.close();
  }),
               3.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::printf("%-38s %7s %9s %9s %9s %9s %8s %7s\n", "window action", "cards", "min ms", "median", "floor min",
              "median", "ratio", "goal");
  double worstAtOneThousand = 0;
  double idle = 0;
  double archiveMiB = 0;
  for (const std::size_t cards : {1000u, 10000u, 100000u}) {
    RegisterFixture f;
    if (idle == 0) idle = peakMemoryMiB();
    Bench bench{cards, f.folder.archive()};
    GeneraArchivio(bench.path, cards);
    plainRead(bench.path);
    f.show();
    f.window->txtAnno->setText("2024");
    registerActions(bench, f);
    searchActions(bench, f);
    statisticsAction(bench, f);
    exportAction(bench, f);
    if (cards == 1000) worstAtOneThousand = bench.worstAtOneThousand;
    archiveMiB = std::filesystem::file_size(bench.path) / 1048576.0;
  }
  std::printf("slowest action at 1000 cards: %.2f ms (goal under 50 ms): %s\n", worstAtOneThousand,
              worstAtOneThousand < 50 ? "met" : "NOT met");
  const double peak = peakMemoryMiB();
  std::printf(
      "peak memory %.1f MiB, idle %.1f MiB, largest archive %.1f MiB (goal: at most idle plus the archive): %s\n", peak,
      idle, archiveMiB, peak <= idle + archiveMiB ? "met" : "NOT met");
  return 0;
}
