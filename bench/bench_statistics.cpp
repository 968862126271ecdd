// The monthly totals over 100,000 cards against the sequential-read floor.
// Target: within 3x the floor.
#include <cstdio>
#include <string>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "MonthlyTotals.h"

int main() {
  BenchArchive archive(100000);
  const std::string& path = archive.path();
  const double floor = archive.floorMilliseconds();
  double december = 0;
  const double totals = bestMilliseconds(7, [&] { december = CalcolaTotaliMensili(path, 2024).arrotondati[11]; });
  const double ratio = totals / floor;
  std::printf(
      "monthly totals of 100000 cards (December %.0f): floor %.2f ms, totals %.2f ms: %.2fx (target 3.00x): %s\n",
      december, floor, totals, ratio, ratio <= 3.0 ? "met" : "NOT met");
  return 0;
}
