#include "WorkbookFile.h"

#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "ExportWriting.h"
#include "FileIo.h"
#include "OfficeFiles.h"
#include "OfficePackage.h"
#include "TextParts.h"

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

// What a worksheet must hold: a row element for each row with a text, a
// cell element for each text.
struct SheetShape {
  std::size_t rows = 0;
  std::size_t cells = 0;
  bool operator==(const SheetShape& other) const { return rows == other.rows && cells == other.cells; }
};

// Counts the elements that open with pattern ("<row ", "<c ") as the bytes stream by.
class ElementCounter {
 public:
  explicit ElementCounter(const char* pattern) : pattern_(pattern), length_(std::strlen(pattern)) {}
  void take(char c) {
    if (c == pattern_[matched_])
      ++matched_;
    else
      matched_ = c == '<' ? 1 : 0;
    if (matched_ == length_) {
      ++count_;
      matched_ = 0;
    }
  }
  std::size_t count() const { return count_; }

 private:
  const char* pattern_;
  std::size_t length_;
  std::size_t matched_ = 0;
  std::size_t count_ = 0;
};

// Whether a part reads back whole and ends as an XML document ends; for the
// sheet, its rows and cells are counted on the way.
bool partIsWhole(zip_t* package, zip_uint64_t index, SheetShape* sheet) {
  zip_file_t* part = zip_fopen_index(package, index, 0);
  if (!part) return false;
  ElementCounter rows("<row ");
  ElementCounter cells("<c ");
  char last = 0;
  std::vector<char> buffer(1 << 16);
  zip_int64_t got = 0;
  while ((got = zip_fread(part, buffer.data(), buffer.size())) > 0)
    for (zip_int64_t i = 0; i < got; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') last = c;
      if (!sheet) continue;
      rows.take(c);
      cells.take(c);
    }
  zip_fclose(part);
  if (sheet) *sheet = {rows.count(), cells.count()};
  return got == 0 && last == '>';
}

// The library misses failed writes: of its zip at the last flush, and of the
// temporary files that hold the parts (a full /tmp drops rows and still
// reports success). So the package is read back and checked before it is
// named: every part whole, and the sheet with every row and cell put in it.
void checkWhole(int fd, const std::string& path, const SheetShape& expected) {
  zip_t* package = openPackage(fd, ZIP_CHECKCONS | ZIP_RDONLY);
  bool whole = package != nullptr;
  SheetShape sheet;
  bool sheetSeen = false;
  const zip_int64_t parts = whole ? zip_get_num_entries(package, 0) : 0;
  for (zip_int64_t i = 0; whole && i < parts; ++i) {
    const char* name = zip_get_name(package, static_cast<zip_uint64_t>(i), 0);
    const bool isSheet = name && std::strcmp(name, "xl/worksheets/sheet1.xml") == 0;
    sheetSeen = sheetSeen || isSheet;
    whole = name && partIsWhole(package, static_cast<zip_uint64_t>(i), isSheet ? &sheet : nullptr);
  }
  if (package) zip_discard(package);
  if (!whole || !sheetSeen || !(sheet == expected))
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": il file scritto è incompleto; lo spazio sul disco o nella cartella dei file temporanei "
                          "è forse esaurito");
}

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
SheetShape fillWorkbook(const std::string& file, const RigheEsportazione& rows, const std::string& path) {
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

  SheetShape shape;
  std::string cell;
  const auto put = [&](std::size_t row, std::size_t column, std::string_view ansi, lxw_format* format) {
    cell.clear();
    AppendXmlText(cell, ansi, false);
    if (cell.empty()) return;
    ++shape.cells;
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), cell.c_str(), format);
  };
  for (std::size_t c = 0; c < kColonneGriglia; ++c) put(0, c, headings[c], heading);
  if (shape.cells > 0) ++shape.rows;
  const std::size_t again = WalkRows(rows, [&](std::size_t position, const CampiScheda& fields) {
    put(position, 0, PositionText(position, digits), text);
    for (std::size_t i = 0; i < kFieldCount; ++i) put(position, i + 1, fields[i], text);
    ++shape.rows;
  });
  if (again != cards) failChanged(path);

  worksheet_activate(sheet);
  errno = 0;
  const lxw_error closed = workbook_close(workbook.release());
  const int systemError = errno;
  if (closed != LXW_NO_ERROR)
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": " + workbookFailure(closed, systemError));
  return shape;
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

void WriteWorkbook(int fd, const std::string& reopenPath, const RigheEsportazione& rows, bool asTemplate,
                   const std::string& path) {
  if (!asTemplate) {
    checkWhole(fd, path, fillWorkbook(reopenPath, rows, path));
    return;
  }
  // The library writes no template: the workbook is made aside, then its
  // parts are copied under the template's content type.
  TemporaryFile workbook(path);
  checkWhole(workbook.fd(), path, fillWorkbook(workbook.reopenPath(), rows, path));
  copyAsTemplate(workbook.fd(), fd, path);
}
