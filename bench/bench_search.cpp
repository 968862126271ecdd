// The archive search over 100,000 cards against the sequential-read floor
// (target within 3x), find-next walking through 1,000 matches of 100,000
// rows, and the search window's list filled with 100,000 rows against the
// core search alone (target within 2x).
#include <QApplication>
#include <cstdio>
#include <string>

#include "ArchiveSearch.h"
#include "BenchArchive.h"
#include "BenchTiming.h"
#include "ExpenseList.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchArchive archive(100000);
  const std::string& path = archive.path();
  const double floor = archive.floorMilliseconds();
  volatile std::size_t sink = 0;

  CriteriRicerca two{};
  two[0] = "latte";  // product
  two[6] = "mario";  // payer
  std::size_t listed = 0;
  const double search = bestMilliseconds(7, [&] { listed = CercaSchede(path, two).rows.size(); });
  const double searchRatio = search / floor;
  std::printf(
      "search, two criteria, 100000 cards (%zu found): floor %.2f ms, search %.2f ms: %.2fx (target 3.00x): %s\n",
      listed, floor, search, searchRatio, searchRatio <= 3.0 ? "met" : "NOT met");

  // Every card listed, then a text found in about one row in a hundred.
  const EsitoRicerca all = CercaSchede(path, CriteriRicerca{});
  std::size_t selected = 0;
  const double walk = bestMilliseconds(3, [&] {
    std::string last;
    for (int press = 0; press < 1000; ++press) {
      if (const auto next = TrovaSuccessiva(all.rows, selected, "1,01", last)) selected = *next;
      last = "1,01";
    }
  });
  std::printf("find next, 1000 presses over %zu rows: %.2f ms in all, %.3f ms a press\n", all.rows.size(), walk,
              walk / 1000);

  ExpenseList list(nullptr, "lstRecords", QRect(0, 0, 743, 272), 11, false, Qt::white);
  const double core = bestMilliseconds(5, [&] { sink = sink + CercaSchede(path, CriteriRicerca{}).rows.size(); });
  const double window = bestMilliseconds(5, [&] {
    EsitoRicerca result = CercaSchede(path, CriteriRicerca{});
    list.showRows(std::move(result.rows), QSize(1500, 14));
  });
  const double fillRatio = window / core;
  std::printf("result list of %zu rows: search %.2f ms, search and list %.2f ms: %.2fx (target 2.00x): %s\n",
              all.rows.size(), core, window, fillRatio, fillRatio <= 2.0 ? "met" : "NOT met");
  return 0;
}
