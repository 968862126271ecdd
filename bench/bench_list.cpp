// Rebuild of the register list (rows and total) against the sequential-read
// floor, at 1,000, 10,000 and 100,000 cards. Target: within 3x the floor.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "ListRebuild.h"

int main() {
  BenchArchive archive;
  const std::string& path = archive.path();
  std::printf("%10s %12s %12s %8s\n", "cards", "floor ms", "rebuild ms", "ratio");
  double ratio = 0;
  for (const std::size_t cards : {1000u, 10000u, 100000u}) {
    archive.generate(cards);
    const double floor = archive.floorMilliseconds();
    std::size_t rows = 0;
    const double rebuild = bestMilliseconds(7, [&] { rows = RicostruisciElenco(path, "").rows.size(); });
    if (rows != cards) return 1;
    ratio = rebuild / floor;
    std::printf("%10zu %12.2f %12.2f %7.2fx\n", cards, floor, rebuild, ratio);
  }
  std::printf("list rebuild of 100000 cards: %.2fx the floor (target 3.00x): %s\n", ratio,
              ratio <= 3.0 ? "met" : "NOT met");
  return 0;
}
