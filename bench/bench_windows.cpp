// What a user waits for in the windows, offscreen: each handler timed
// through to the painted window, against a plain read of the same archive
// (a delete against a synced copy of it), interleaved run by run, at 1,000,
// 10,000 and 100,000 cards; the process's peak memory after each action.
// Find next through a whole year with a text in no row, in the last row
// only, and in every eighth row, against its goal in milliseconds a press.
// The import window's preview of a 10,000-row statement, and its re-reading
// when a column's choice changes, against their goals in milliseconds.
// bench_windows [N]: only N cards.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ArchiveFile.h"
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

// A card after the generated ones whose row sorts last in a search's list
// (the highest date text, then quantity), and the only one with its product.
const char* const kLastProduct = "zucchero di canna";

void appendLastCard(const std::string& path) {
  AggiungiSchede(path, {makeCard("Zucchero di canna", "9/9/24", "99", "1", "99")});
}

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
  bench.report("Apri: the year's list shown", bench.timed(open), 2.0);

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
  bench.report("Salva: a new card, list rebuilt", bench.timed(save, newCard), 2.0);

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
               1.5);
}

// Each set's median against a goal in milliseconds: "met" when every set's is within it.
void printAgainstGoal(const char* what, std::size_t cards, const std::vector<std::vector<double>>& sets, double goal) {
  std::vector<double> all;
  std::string medians;
  bool met = true;
  for (const std::vector<double>& set : sets) {
    all.insert(all.end(), set.begin(), set.end());
    const double median = spreadOf(set).median;
    medians += QString("%1%2").arg(medians.empty() ? "" : " ").arg(median, 0, 'f', 2).toStdString();
    met = met && median <= goal;
  }
  const Spread spread = spreadOf(all);
  std::printf("%-38s %7zu %9.2f %9.2f %19s  %-20s %5.0fms %s\n", what, cards, spread.min, spread.median, "",
              (medians + " ms").c_str(), goal, met ? "met" : "NOT met");
}

// Sets of timings of work, each run after prepare().
std::vector<std::vector<double>> timedSets(
    int runs, const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
  std::vector<std::vector<double>> sets(kSets);
  for (std::vector<double>& set : sets)
    for (int run = 0; run < runs; ++run) {
      prepare();
      set.push_back(millisecondsOf(work));
    }
  return sets;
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

  // Find next through the whole year, listed by a search without criteria.
  search.cmdIndietro->click();
  search.txtPagamento->clear();
  find();
  const struct {
    const char* what;
    const char* text;
  } texts[] = {{"find next, a text in no row", "nessuna riga"},
               {"find next, in the last row only", kLastProduct},
               {"find next, in every eighth row", "pane integrale"}};
  for (const auto& text : texts) {
    search.txtTrova->setText(text.text);
    const auto press = [&] {
      search.cmdTrova02->click();
      painted();
    };
    press();
    if (text.text == kLastProduct && search.lstRecords->currentRow() + 1 != search.lstRecords->count())
      std::printf("the last product is not on the last row\n");
    printAgainstGoal(text.what, bench.cards, timedSets(50, press), 5);
  }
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
               2.0);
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

void importActions(Bench& bench, FixtureBase& f) {
  const QString statement = writeStatement(f.folder);
  std::unique_ptr<TfrmImportaSpese> import;
  const auto fresh = [&] { import = std::make_unique<TfrmImportaSpese>(f.platform, *f.help, bench.path, 2024); };
  const auto preview = [&] {
    import->loadFile(statement);
    import->show();
    painted();
  };
  printAgainstGoal("import preview, 10,000 rows", bench.cards, timedSets(kRuns, preview, fresh), 500);
  const auto reread = [&] {
    QComboBox* description = import->cboColonne[1];
    description->setCurrentIndex(
        description->findData(description->currentData() == "Beneficiario" ? "Prodotto" : "Beneficiario"));
    painted();
  };
  printAgainstGoal("import column changed, 10,000 rows", bench.cards, timedSets(kRuns, reread), 300);
  if (import->model->rowCount() != 10000) std::printf("the preview shows %d rows\n", import->model->rowCount());
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  printHeading("window action", "floor min");
  double worstAtOneThousand = 0;
  double idle = 0;
  double archiveMiB = 0;
  const std::vector<std::size_t> counts = argc > 1 ? std::vector<std::size_t>{std::strtoul(argv[1], nullptr, 10)}
                                                   : std::vector<std::size_t>{1000, 10000, 100000};
  for (const std::size_t cards : counts) {
    RegisterFixture f;
    if (idle == 0) idle = peakMemoryMiB();
    Bench bench{cards, f.folder.archive()};
    GeneraArchivio(bench.path, cards);
    appendLastCard(bench.path);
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
  if (std::find(counts.begin(), counts.end(), 1000) != counts.end())
    std::printf("slowest action at 1000 cards: %.2f ms (goal under 50 ms): %s\n", worstAtOneThousand,
                worstAtOneThousand < 50 ? "met" : "NOT met");
  const double peak = peakMemoryMiB();
  std::printf(
      "peak memory %.1f MiB, idle %.1f MiB, largest archive %.1f MiB (goal: at most idle plus the archive): %s\n", peak,
      idle, archiveMiB, peak <= idle + archiveMiB ? "met" : "NOT met");
  return 0;
}
