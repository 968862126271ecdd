// The export of 100,000 cards: the workbook against a bare libxlsxwriter
// program writing the same strings (target within 1.5x), the document against
// a plain write of the same XML, the export window's grid against the
// register's list rebuild (target within 2x), and the peak memory of the
// program with that grid (target: below twice the archive's size on top of
// the idle program).
#include <xlsxwriter.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <string>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "ExportGrid.h"
#include "ExportGridModel.h"
#include "ListRebuild.h"
#include "OfficeFiles.h"

namespace {

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void bareWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& cells) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Archivio annuale spese");
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c)
      if (!cells[r][c].empty()) worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[r][c].c_str(), nullptr);
  workbook_close(workbook);
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchArchive archive(100000);
  const std::string& path = archive.path();
  const double archiveMegabytes = QFile(QString::fromStdString(path)).size() / 1048576.0;

  QTableView view;
  view.resize(783, 391);
  view.show();
  app.processEvents();
  resetPeak();
  const long idle = peakKilobytes();
  auto* model = new ExportGridModel(&view);
  view.setModel(model);
  double shown = bestMilliseconds(5, [&] {
    model->fill(CaricaGriglia(path));
    app.processEvents();
  });
  const long peak = peakKilobytes();
  const double rebuild = bestMilliseconds(5, [&] { RicostruisciElenco(path, ""); });
  const double gridRatio = shown / rebuild;
  std::printf("grid of 100000 cards: list rebuild %.2f ms, grid shown %.2f ms: %.2fx (target 2.00x): %s\n", rebuild,
              shown, gridRatio, gridRatio <= 2.0 ? "met" : "NOT met");
  const double extraMegabytes = (peak - idle) / 1024.0;
  std::printf("peak memory with the grid: %.1f MB over the idle program, archive %.1f MB: %.2fx (target 2.00x): %s\n",
              extraMegabytes, archiveMegabytes, extraMegabytes / archiveMegabytes,
              extraMegabytes < 2 * archiveMegabytes ? "met" : "NOT met");

  const auto trimmed = TestiGriglia(model->grid(), true);
  const double bare = bestMilliseconds(3, [&] { bareWorkbook(archive.file("bare.xlsx"), trimmed); });
  const double workbook = bestMilliseconds(3, [&] {
    EsportaGriglia(archive.file("export.xltx"), model->grid(), {TipoFileUfficio::Cartella, true},
                   ExistingName::Replace);
  });
  const double workbookRatio = workbook / bare;
  std::printf("workbook of 100000 cards: bare libxlsxwriter %.2f ms, export %.2f ms: %.2fx (target 1.50x): %s\n", bare,
              workbook, workbookRatio, workbookRatio <= 1.5 ? "met" : "NOT met");

  const auto untrimmed = TestiGriglia(model->grid(), false);
  const double document = bestMilliseconds(3, [&] {
    EsportaGriglia(archive.file("export.dotx"), model->grid(), {TipoFileUfficio::Documento, true},
                   ExistingName::Replace);
  });
  const double plain = bestMilliseconds(3, [&] {
    std::string xml;
    for (const auto& row : untrimmed) {
      xml += "<w:tr>";
      for (const std::string& cell : row)
        xml += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + cell + "</w:t></w:r></w:p></w:tc>";
      xml += "</w:tr>";
    }
    std::ofstream(archive.file("plain.xml")) << xml;
  });
  std::printf("document of 100000 cards: plain write of its XML %.2f ms, export %.2f ms: %.2fx\n", plain, document,
              document / plain);
  return 0;
}
