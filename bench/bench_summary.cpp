// Period summary over 100,000 cards against the sequential-read floor.
// Target: within 3x the floor.
#include <cstdio>
#include <string>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "PeriodSummary.h"

int main() {
  BenchArchive archive(100000);
  const std::string& path = archive.path();
  const double floor = archive.floorMilliseconds();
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
  return 0;
}
