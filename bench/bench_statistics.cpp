// The monthly totals over 100,000 cards against the sequential-read floor.
// Target: within 3x the floor.
#include <cstdio>
#include <string>

#include "ArchiveGenerator.h"
#include "BenchTiming.h"
#include "MonthlyTotals.h"

int main() {
  char folderTemplate[] = "/tmp/contalia-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) return 1;
  const std::string path = std::string(folder) + "/2024.rsa";
  GeneraArchivio(path, 100000);
  volatile std::uint64_t sink = sumFileBytes(path);  // warm the page cache
  const double floor = bestMilliseconds(7, [&] { sink = sink + sumFileBytes(path); });
  double december = 0;
  const double totals = bestMilliseconds(7, [&] { december = CalcolaTotaliMensili(path, 2024).arrotondati[11]; });
  const double ratio = totals / floor;
  std::printf(
      "monthly totals of 100000 cards (December %.0f): floor %.2f ms, totals %.2f ms: %.2fx (target 3.00x): %s\n",
      december, floor, totals, ratio, ratio <= 3.0 ? "met" : "NOT met");
  std::remove(path.c_str());
  std::remove(folder);
  return 0;
}
