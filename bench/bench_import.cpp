// The import of a workbook against the export that wrote it: a year of N
// cards exported with the companion, then that workbook imported into an
// empty year, the two in turn at least seven times. Target: the import
// within 3x the export. bench_import [N]: only N cards (a quick run);
// otherwise 1,000, 10,000 and 100,000.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "CliCommands.h"
#include "DateRules.h"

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

void measure(std::size_t cards) {
  BenchArchive archive(cards);
  const std::string workbook = archive.file("anno.xlsx");
  int run = 0;
  // Each import goes into an empty year of its own, removed after the timing.
  const AgainstFloor timing = timeAgainstFloor(
      kRuns,
      [&] {
        runCli({"esporta", archive.path(), workbook, "--sovrascrivi"});
      },
      [&] {
        runCli({"importa", archive.file("importo" + std::to_string(++run) + ".rsa"), workbook});
      });
  for (int i = 1; i <= run; ++i) ::unlink(archive.file("importo" + std::to_string(i) + ".rsa").c_str());
  printAgainstFloor("import against its export", cards, timing, 3.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::size_t> counts = argc > 1 ? std::vector<std::size_t>{std::strtoul(argv[1], nullptr, 10)}
                                                   : std::vector<std::size_t>{1000, 10000, 100000};
  std::printf("%-38s %7s %9s %9s %9s %9s %8s %7s\n", "companion", "cards", "min ms", "median", "export min", "median",
              "ratio", "goal");
  for (const std::size_t cards : counts) measure(cards);
  return 0;
}
