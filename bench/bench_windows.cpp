// What a user waits for in the windows, offscreen: each handler timed
// through to the painted window, against a plain read of the same archive
// (a delete against a synced copy of it), interleaved run by run, at 1,000,
// 10,000 and 100,000 cards; the process's peak memory after each action.
// The import window's preview of a 10,000-row statement, and its re-reading
// when a column's choice changes, against their goals in milliseconds.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "ArchiveGenerator.h"
#include "BenchTiming.h"
#include "ImportPreviewModel.h"
#include "TfrmCercaSpese.h"
#include "TfrmEsportaSpese.h"
#include "TfrmImportaSpese.h"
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

// A bank's statement of 10,000 rows, expenses negative beside a few credits.
QString writeStatement(const ProgramFolder& folder) {
  const QString path = folder.path("estratto.csv");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("Data operazione;Descrizione;Importo;Categoria\n");
  for (int row = 0; row < 10000; ++row)
    file.write(QString("%1/%2/2024;Pagamento POS supermercato %3;%4%5,%6;Spesa\n")
                   .arg(row % 28 + 1, 2, 10, QChar('0'))
                   .arg(row % 12 + 1, 2, 10, QChar('0'))
                   .arg(row)
                   .arg(row % 10 == 0 ? "" : "-")
                   .arg(row % 200 + 1)
                   .arg(row % 100, 2, 10, QChar('0'))
                   .toUtf8());
  return path;
}

void printAgainstGoal(const char* what, std::size_t cards, const std::vector<double>& times, double goal) {
  const Spread spread = spreadOf(times);
  std::printf("%-38s %7zu %9.2f %9.2f %29s  %s\n", what, cards, spread.min, spread.median,
              qPrintable(QString("(goal %1 ms)").arg(goal)), spread.median <= goal ? "met" : "NOT met");
}

void importActions(Bench& bench, FixtureBase& f) {
  const QString statement = writeStatement(f.folder);
  std::vector<double> previews;
  std::vector<double> rereads;
  for (int run = 0; run < kRuns; ++run) {
    TfrmImportaSpese import(f.platform, *f.help, bench.path, 2024);
    previews.push_back(millisecondsOf([&] {
      import.loadFile(statement);
      import.show();
      painted();
    }));
    QComboBox* description = import.cboColonne[1];
    rereads.push_back(millisecondsOf([&] {
      description->setCurrentIndex(description->findData("Beneficiario"));
      painted();
    }));
    if (import.model->rowCount() != 10000) std::printf("the preview shows %d rows\n", import.model->rowCount());
  }
  printAgainstGoal("import preview, 10,000 rows", bench.cards, previews, 500);
  printAgainstGoal("import column changed, 10,000 rows", bench.cards, rereads, 300);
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
    importActions(bench, f);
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
