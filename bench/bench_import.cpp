// The import of a workbook against the export that wrote it: a year of N
// cards exported with the companion, then that workbook imported into an
// empty year, the two in turn at least seven times; then the same cards as
// a bank's CSV file (account details above the headings, expenses
// negative, thousands separators), imported against the same export; and,
// first, while this program is small, the companion's peak memory
// importing that file beyond its peak for a file of one row. Targets: each import within 3x the export; the bank file's
// memory within the archive's size. bench_import [N]: only N cards (a quick
// run); otherwise 1,000, 10,000 and 100,000.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "CliCommands.h"
#include "Cp1252.h"
#include "DateRules.h"
#include "ImportValues.h"
#include "ReadCards.h"

namespace {

constexpr int kRuns = 7;

void runCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  if (RunCli(args, out, err, Adesso()) != 0) {
    std::fprintf(stderr, "%s", err.str().c_str());
    std::exit(1);
  }
}

// The export of the archive to a workbook, then file imported into an empty
// year of its own (removed after the timing), the two in turn.
AgainstFloor importAgainstExport(const BenchArchive& archive, const std::string& file,
                                 const std::vector<std::string>& options) {
  const std::string workbook = archive.file("anno.xlsx");
  int run = 0;
  const AgainstFloor timing = timeAgainstFloor(
      kRuns,
      [&] {
        runCli({"esporta", archive.path(), workbook, "--sovrascrivi"});
      },
      [&] {
        std::vector<std::string> command = {"importa", archive.file("importo" + std::to_string(++run) + ".rsa"), file};
        command.insert(command.end(), options.begin(), options.end());
        runCli(command);
      });
  for (int i = 1; i <= run; ++i) ::unlink(archive.file("importo" + std::to_string(i) + ".rsa").c_str());
  return timing;
}

// The archive's cards as a bank writes them, with the details of the account above.
void writeBankFile(const std::string& archive, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "Conto corrente;IT60X0542811101000000123456\r\nIntestatario;Mario Rossi\r\n\r\n"
         "Data contabile;Data valuta;Descrizione;Importo;Divisa\r\n";
  LeggiSchede(archive, [&](const TSchedaSpesa& card, std::size_t) {
    const auto date = LeggiData(card.Data, 2024);
    std::string amount = card.Importo;
    const std::size_t comma = amount.find(',');
    for (std::size_t at = comma == std::string::npos ? amount.size() : comma; at > 3; at -= 3)
      amount.insert(at - 3, ".");
    std::string product = cp1252::toUtf8(card.Prodotto);
    for (char& c : product)
      if (c == ';' || c == '"') c = ' ';
    out << (date ? date->data : card.Data) << ";" << (date ? date->data : card.Data) << ";" << product << ";-" << amount
        << ";EUR\r\n";
    return true;
  });
}

// The companion's peak resident memory importing file into a new archive, in MiB; negative when it failed.
double importPeak(const std::string& archive, const std::string& file) {
  std::fflush(stdout);  // or the child prints it again
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(CONTALIA_CLI, CONTALIA_CLI, "importa", archive.c_str(), file.c_str(), "--tipologia", "Banca", nullptr);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  ::unlink(archive.c_str());
  return usage.ru_maxrss / 1024.0;
}

void measureBankFile(std::size_t cards) {
  BenchArchive archive(cards);
  const std::string bank = archive.file("estratto.csv");
  writeBankFile(archive.path(), bank);
  printAgainstFloor("bank CSV import against the export", cards,
                    importAgainstExport(archive, bank, {"--tipologia", "Banca"}), 3.0);
}

// Run while this program is still small: a child starts as a copy of it,
// and that copy counts in the child's peak.
void measureBankFileMemory(std::size_t cards) {
  BenchArchive archive(cards);
  const std::string bank = archive.file("estratto.csv");
  writeBankFile(archive.path(), bank);
  const std::string oneRow = archive.file("una.csv");
  std::ofstream(oneRow) << "Data;Descrizione;Importo\n05/03/2024;Pane;-1,20\n";
  const double program = importPeak(archive.file("prova.rsa"), oneRow);
  const double peak = importPeak(archive.file("prova.rsa"), bank);
  const double archiveMiB = static_cast<double>(cards) * kRecordSize / 1048576.0;
  const double beyond = peak - program;
  std::printf(
      "bank CSV import of %zu rows, peak memory: %.1f MiB, %.1f beyond the program; archive %.1f MiB: "
      "%.2fx (goal 1x) %s\n",
      cards, peak, beyond, archiveMiB, beyond / archiveMiB,
      cards != kJudgedCards                             ? ""
      : program > 0 && peak > 0 && beyond <= archiveMiB ? "met"
                                                        : "NOT met");
}

void measure(std::size_t cards) {
  BenchArchive archive(cards);
  printAgainstFloor("import against its export", cards, importAgainstExport(archive, archive.file("anno.xlsx"), {}),
                    3.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::size_t> counts = argc > 1 ? std::vector<std::size_t>{std::strtoul(argv[1], nullptr, 10)}
                                                   : std::vector<std::size_t>{1000, 10000, 100000};
  for (const std::size_t cards : counts) measureBankFileMemory(cards);
  printHeading("companion", "export min");
  for (const std::size_t cards : counts) {
    measure(cards);
    measureBankFile(cards);
  }
  return 0;
}
