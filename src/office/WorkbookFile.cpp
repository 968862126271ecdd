#include "WorkbookFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "ExportWriting.h"
#include "FileIo.h"
#include "OfficeFiles.h"
#include "OfficePackage.h"
#include "TextParts.h"
#include "WorkbookCheck.h"

namespace {

// The widest column a spreadsheet takes, in characters; wider ones wrap round.
constexpr double kWidestColumn = 255;

[[noreturn]] void failChanged(const std::string& path) {
  throw OfficeFileError("impossibile esportare in \"" + path +
                        "\": un'altra postazione ha modificato l'archivio durante l'esportazione; il file non è "
                        "stato scritto, ripetere l'esportazione");
}

std::string readPart(zip_t* package, zip_uint64_t index, const std::string& name) {
  zip_stat_t info;
  zip_file_t* file = zip_stat_index(package, index, 0, &info) == 0 ? zip_fopen_index(package, index, 0) : nullptr;
  if (!file) FailPackage("parte mancante " + name, zip_get_error(package));
  std::string content(static_cast<std::size_t>(info.size), '\0');
  const zip_int64_t got = zip_fread(file, content.data(), info.size);
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(info.size)) FailPackage("impossibile leggere " + name, zip_get_error(package));
  return content;
}

// A package open for reading on a copy of fd; nullptr when it is not one.
zip_t* openPackage(int fd, int flags) {
  const int copy = ::dup(fd);
  int error = 0;
  zip_t* package = copy >= 0 ? zip_fdopen(copy, flags, &error) : nullptr;
  if (!package && copy >= 0) ::close(copy);
  return package;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

constexpr char kSheetPart[] = "xl/worksheets/sheet1.xml";

// The library reports its failures on the standard error too, in English:
// while it works they go nowhere, and the Italian message alone is shown.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      ::dup2(nowhere, STDERR_FILENO);
      ::close(nowhere);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

std::string workbookFailure(lxw_error error, int systemError) {
  if (systemError != 0) return ReasonOf(systemError);
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return ReasonOf(ENOMEM);
    case LXW_ERROR_CREATING_TMPFILE:
      return "impossibile creare un file temporaneo nella cartella dei file temporanei";
    default:
      return lxw_strerror(error);
  }
}

// Writes the workbook at file: the rows walked once for the column widths,
// then again into the sheet, which the library writes out row by row
// (constant memory, every text in its cell). Returns what the sheet holds.
CellDigest fillWorkbook(const std::string& file, const RigheEsportazione& rows, const std::string& path) {
  // The workbook trims every cell, so its headings lose their blank.
  std::array<std::string_view, kColonneGriglia> headings = IntestazioniGriglia();
  for (std::string_view& heading : headings) heading = TrimmedView(heading);
  // This library fits no column by itself: as wide as the longest text, one
  // character a byte of the archive's code page.
  std::array<std::size_t, kColonneGriglia> longest{};
  for (std::size_t c = 0; c < kColonneGriglia; ++c) longest[c] = headings[c].size();
  char digits[24];
  const std::size_t cards = WalkRows(rows, [&](std::size_t position, const CampiScheda& fields) {
    longest[0] = std::max(longest[0], PositionText(position, digits).size());
    for (std::size_t i = 0; i < kFieldCount; ++i) longest[i + 1] = std::max(longest[i + 1], fields[i].size());
  });

  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  const QuietStandardError quiet;
  errno = 0;
  std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook(workbook_new_opt(file.c_str(), &options),
                                                                       lxw_workbook_free);
  if (!workbook) throw OfficeFileError("impossibile creare la cartella di lavoro \"" + path + "\": " + ReasonOf(errno));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), kNomeFoglio);
  lxw_format* text = workbook_add_format(workbook.get());
  format_set_num_format(text, "@");
  lxw_format* heading = workbook_add_format(workbook.get());
  format_set_num_format(heading, "@");
  format_set_bold(heading);
  for (std::size_t c = 0; c < kColonneGriglia; ++c) {
    const double width = std::clamp(static_cast<double>(longest[c]) * 1.1 + 2, 4.0, kWidestColumn);
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, text);
  }

  CellDigest given;
  std::string cell;
  const auto put = [&](std::size_t row, std::size_t column, std::string_view ansi, lxw_format* format) {
    cell.clear();
    AppendXmlText(cell, ansi, false);
    if (cell.empty()) return;
    given.add(row, column, cell);
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), cell.c_str(), format);
  };
  for (std::size_t c = 0; c < kColonneGriglia; ++c) put(0, c, headings[c], heading);
  const std::size_t again = WalkRows(rows, [&](std::size_t position, const CampiScheda& fields) {
    put(position, 0, PositionText(position, digits), text);
    for (std::size_t i = 0; i < kFieldCount; ++i) put(position, i + 1, fields[i], text);
  });
  if (again != cards) failChanged(path);

  worksheet_activate(sheet);
  errno = 0;
  const lxw_error closed = workbook_close(workbook.release());
  const int systemError = errno;
  if (closed != LXW_NO_ERROR)
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": " + workbookFailure(closed, systemError));
  return given;
}

// The workbook's parts copied as they are into fd, under the template's content type.
void copyAsTemplate(int workbookFd, int fd, const std::string& path) {
  std::unique_ptr<zip_t, decltype(&zip_discard)> workbook(openPackage(workbookFd, ZIP_RDONLY), zip_discard);
  if (!workbook) throw OfficeFileError("impossibile rileggere la cartella di lavoro \"" + path + "\"");
  OfficePackage package(fd, path);
  const zip_int64_t parts = zip_get_num_entries(workbook.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(parts); ++i) {
    const std::string name = zip_get_name(workbook.get(), i, 0);
    if (name != "[Content_Types].xml") {
      package.copy(name, workbook.get(), i);
      continue;
    }
    std::string types = readPart(workbook.get(), i, name);
    replaceAll(types, "spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml");
    package.put(name, std::move(types));
  }
  package.finish();
}

}  // namespace

// The library misses failed writes: of its zip at the last flush, and of the
// temporary files that hold the parts (a full /tmp drops rows and still
// reports success). So the package is read back in full before it is named.
void WriteWorkbook(int fd, const std::string& reopenPath, const RigheEsportazione& rows, bool asTemplate,
                   const std::string& path) {
  if (!asTemplate) {
    CheckWorkbookWhole(fd, kSheetPart, fillWorkbook(reopenPath, rows, path), path);
    return;
  }
  // The library writes no template: the workbook is made aside, then its
  // parts are copied under the template's content type.
  TemporaryFile workbook(path);
  CheckWorkbookWhole(workbook.fd(), kSheetPart, fillWorkbook(workbook.reopenPath(), rows, path), path);
  copyAsTemplate(workbook.fd(), fd, path);
}
