// The export at 1,000, 10,000 and 100,000 cards: the peak memory of the
// companion's exports, each run as a process of its own, against the
// archive's size (goal 0.25x); the window's time to show its grid is in the
// windows' benchmark. At 100,000 cards also: the
// memory the window's grid takes (goal: at most the archive's size) and
// gives back when the window closes, the workbook against a bare
// libxlsxwriter program writing the same strings, the two in turn (goal
// 1.5x), and the
// document against a plain write of its XML.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchArchive.h"
#include "BenchTiming.h"
#include "Cp1252.h"
#include "DesktopPlatform.h"
#include "ExportGridModel.h"
#include "OfficeFiles.h"
#include "Resources.h"
#include "TextParts.h"
#include "TfrmEsportaSpese.h"
#include "TfrmHelpForm.h"

namespace {

// The desktop, but a modal window is only shown, so the benchmark goes on.
class BenchPlatform : public DesktopPlatform {
 public:
  void showModal(QWidget& window) override { window.show(); }
};

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

double megabytes(double bytes) { return bytes / 1048576.0; }

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

// The peak resident size of the companion exporting archive to out, in
// bytes; negative when the export failed.
double companionPeak(const std::string& archive, const std::string& out) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(CONTALIA_CLI, CONTALIA_CLI, "esporta", archive.c_str(), out.c_str(), "--sovrascrivi", nullptr);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss * 1024.0;
}

// The grid's cells as UTF-8, the heading row first: what a bare program would write.
std::vector<std::vector<std::string>> cellsOf(const GrigliaEsportazione& grid, bool trimmed) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> headings;
  for (const std::string_view heading : IntestazioniGriglia())
    headings.push_back(cp1252::toUtf8(trimmed ? TrimmedView(heading) : heading));
  cells.push_back(headings);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    std::vector<std::string> line = {std::to_string(row + 1)};
    for (const std::string_view field : grid.campi(row)) line.push_back(cp1252::toUtf8(field));
    cells.push_back(line);
  }
  return cells;
}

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

void plainDocumentXml(const std::string& path, const std::vector<std::vector<std::string>>& cells) {
  std::string xml;
  for (const auto& row : cells) {
    xml += "<w:tr>";
    for (const std::string& cell : row)
      xml += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + cell + "</w:t></w:r></w:p></w:tc>";
    xml += "</w:tr>";
  }
  std::ofstream(path) << xml;
}

}  // namespace

int main(int argc, char* argv[]) {
  BenchArchive archive;
  const std::string& path = archive.path();
  const QString windowPath = QString::fromStdString(path);
  const auto archiveBytes = [&windowPath] { return static_cast<double>(QFile(windowPath).size()); };
  const std::vector<std::size_t> sizes = {1000, 10000, 100000};

  // The companion first, while this program is small: a child starts as a
  // copy of it, and that copy counts in the child's peak. Each export is
  // measured against the same export of an empty year.
  const std::string emptyYear = archive.file("2023.rsa");
  std::ofstream(emptyYear).close();
  for (const char* extension : {"xlsx", "docx"}) {
    const std::string out = archive.file(std::string("export.") + extension);
    const double alone = companionPeak(emptyYear, out);
    std::printf("companion export of an empty year to .%s: peak %.1f MB\n", extension, megabytes(alone));
    for (const std::size_t cards : sizes) {
      archive.generate(cards);
      const double peak = companionPeak(path, out);
      const double grown = (peak - alone) / archiveBytes();
      std::printf(
          "companion export of %zu cards to .%s: peak %.1f MB, %.1f MB over an empty year, archive %.1f MB: %.3fx "
          "(goal 0.25x): %s\n",
          cards, extension, megabytes(peak), megabytes(peak - alone), megabytes(archiveBytes()), grown,
          verdict(peak > 0 && grown <= 0.25));
    }
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initContaliaResources();
  BenchPlatform platform;
  TfrmHelpForm help(platform);
  TfrmEsportaSpese window(platform, help);
  // Shown once with an empty year, so the window's own first showing is not counted.
  window.open(QString::fromStdString(emptyYear));
  app.processEvents();
  window.hide();

  // The memory of a year in the window, opened and closed again and again:
  // the peak over the idle program after the first opening and the third.
  const long idle = statusKilobytes("VmHWM:");
  std::vector<double> peaks;
  double resident = 0;
  for (int opening = 0; opening < 3; ++opening) {
    window.open(windowPath);
    app.processEvents();
    peaks.push_back((statusKilobytes("VmHWM:") - idle) * 1024.0);
    window.hide();
    app.processEvents();
    resident = (statusKilobytes("VmRSS:") - idle) * 1024.0;
  }
  std::printf(
      "window with %d cards: peak %.1f MB over the idle program at the first opening, %.1f MB at the third, "
      "archive %.1f MB: %.2fx (goal 1.00x): %s; closed, %.1f MB stays resident for the next opening\n",
      window.model->rowCount(), megabytes(peaks.front()), megabytes(peaks.back()), megabytes(archiveBytes()),
      peaks.back() / archiveBytes(), verdict(peaks.back() <= archiveBytes()), megabytes(resident));

  window.open(windowPath);
  const RigheEsportazione rows = window.model->grid().righe();
  {
    const auto cells = cellsOf(window.model->grid(), true);
    printHeading("workbook against bare libxlsxwriter", "bare min");
    printAgainstFloor("workbook export", window.model->rowCount(),
                      timeAgainstFloor(
                          3, [&] { bareWorkbook(archive.file("bare.xlsx"), cells); },
                          [&] {
                            EsportaGriglia(archive.file("export.xltx"), rows, {TipoFileUfficio::Cartella, true},
                                           ExistingName::Replace);
                          }),
                      1.5);
  }
  const auto cells = cellsOf(window.model->grid(), false);
  const double plain = bestMilliseconds(3, [&] { plainDocumentXml(archive.file("plain.xml"), cells); });
  const double document = bestMilliseconds(3, [&] {
    EsportaGriglia(archive.file("export.dotx"), rows, {TipoFileUfficio::Documento, true}, ExistingName::Replace);
  });
  std::printf("document of 100000 cards: plain write of its XML %.2f ms, export %.2f ms: %.2fx\n", plain, document,
              document / plain);
  return 0;
}
