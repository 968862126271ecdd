// Period summary over 100,000 cards against the sequential-read floor.
// Target: within 3x the floor.
#include <cstdio>
#include <string>

#include "ArchiveGenerator.h"
#include "BenchTiming.h"
#include "PeriodSummary.h"

int main() {
  char folderTemplate[] = "/tmp/contalia-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) return 1;
  const std::string path = std::string(folder) + "/2024.rsa";
  const std::size_t cards = 100000;
  GeneraArchivio(path, cards);
  volatile std::uint64_t sink = sumFileBytes(path);  // warm the page cache
  const double floor = bestMilliseconds(7, [&] { sink = sink + sumFileBytes(path); });
  std::printf("%-44s %10s %10s %8s\n", "summary of 100000 cards", "floor ms", "ms", "ratio");
  double worst = 0;
  // A word found inside a type, and a whole type.
  for (const char* filter : {"auto", "Alimentari"}) {
    std::size_t listed = 0;
    const double summary = bestMilliseconds(
        7, [&] { listed = CostruisciRiepilogo(path, filter, "01/01/2024", "31/12/2024", 2024).rows.size(); });
    const double ratio = summary / floor;
    if (ratio > worst) worst = ratio;
    std::printf("  filter %-16s (%6zu rows listed)      %10.2f %10.2f %7.2fx\n", filter, listed, floor, summary, ratio);
  }
  std::printf("period summary of 100000 cards: %.2fx the floor (target 3.00x): %s\n", worst,
              worst <= 3.0 ? "met" : "NOT met");
  std::remove(path.c_str());
  std::remove(folder);
  return 0;
}
