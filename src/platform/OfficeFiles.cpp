/*
 * Exports a grid of texts either as an .xlsx workbook written by libxlsxwriter or as a .docx
 * document assembled in a libzip package held in memory; either one can be saved as a template.
 * EsportaGriglia turns the grid into texts and passes a writer to WriteNewFile, which supplies the
 * file's descriptor. The workbook writer sizes the columns and writes each non-empty cell while
 * counting rows and cells. It then reopens the written file and checks that every part is whole
 * and that the sheet holds exactly those counts. A template has its content type rewritten only
 * after that check. Failures of files, of zip and of the library all surface as OfficeFileError
 * with Italian text.
 */
#include "OfficeFiles.h"

#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "FileIo.h"

namespace {

using Griglia = std::vector<std::vector<std::string>>;  // rows of UTF-8 cells

// The widest column a spreadsheet takes, in characters; wider ones wrap round.
constexpr double kWidestColumn = 255;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "però" has 5
// bytes but 4 code points.
std::size_t codePoints(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string escapeXml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  // Control bytes are dropped first. The reserve leaves an extra eighth of the size for entities.
  for (const char c : TestoPerXml(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

[[noreturn]] void failPackage(const std::string& what, zip_error_t* error) {
  const int system = zip_error_code_system(error);
  // An out-of-memory error gives the ENOMEM text; otherwise the system error is used if there is
  // one, and libzip's own message only when there is neither. The function never returns.
  const std::string reason = zip_error_code_zip(error) == ZIP_ER_MEMORY ? ReasonOf(ENOMEM)
                             : system != 0                              ? ReasonOf(system)
                                                                        : zip_error_strerror(error);
  throw OfficeFileError(what + ": " + reason);
}

// A zip package built in memory: the office files are small beside the
// archive, and only a whole one ever reaches the disk.
class MemoryPackage {
 public:
  // A new, empty package, or the one held in bytes.
  explicit MemoryPackage(const std::string& bytes = {}) : bytes_(bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // bytes_ is the package's own copy, so the buffer outlives the source. With freep 0, libzip
    // never frees it. An empty string gives a new archive through ZIP_TRUNCATE.
    source_ = zip_source_buffer_create(bytes_.empty() ? nullptr : bytes_.data(), bytes_.size(), 0, &error);
    if (!source_) failPackage("impossibile preparare il file", &error);
    archive_ = zip_open_from_source(source_, bytes_.empty() ? ZIP_TRUNCATE : 0, &error);
    if (!archive_) {
      // The archive did not take the source, so it is freed here.
      zip_source_free(source_);
      failPackage("impossibile preparare il file", &error);
    }
    // This extra reference keeps the source alive after zip_close writes the archive into it.
    // finish reads the bytes from there, and the destructor drops the reference.
    zip_source_keep(source_);
  }
  MemoryPackage(const MemoryPackage&) = delete;
  MemoryPackage& operator=(const MemoryPackage&) = delete;
  ~MemoryPackage() {
    // archive_ is null after finish. Before that, zip_discard drops the unsaved changes.
    if (archive_) zip_discard(archive_);
    zip_source_free(source_);
  }

  std::string read(const std::string& name) {
    zip_stat_t info;
    // The stat supplies the size to read. A missing part fails here with the archive's error.
    zip_file_t* file = zip_stat(archive_, name.c_str(), 0, &info) == 0 ? zip_fopen(archive_, name.c_str(), 0) : nullptr;
    if (!file) failPackage("parte mancante " + name, zip_get_error(archive_));
    std::string content(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t got = zip_fread(file, content.data(), info.size);
    zip_fclose(file);
    // A short read counts as a failure.
    if (got != static_cast<zip_int64_t>(info.size)) failPackage("impossibile leggere " + name, zip_get_error(archive_));
    return content;
  }

  void put(const std::string& name, std::string content) {
    // The buffer source reads from this string until zip_close. Each string is held through a
    // unique_ptr so that growing the vector never moves a short string's inline bytes.
    texts_.push_back(std::make_unique<std::string>(std::move(content)));
    zip_source_t* source = zip_source_buffer(archive_, texts_.back()->data(), texts_.back()->size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      failPackage("impossibile preparare " + name, zip_get_error(archive_));
    }
    // The fastest compression: the rows repeat, so it still shrinks them well.
    zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }

  // The finished package.
  std::string finish() {
    // zip_close writes the archive into source_. Setting archive_ to null keeps the destructor
    // from discarding it.
    if (zip_close(archive_) != 0) failPackage("impossibile completare il file", zip_get_error(archive_));
    archive_ = nullptr;
    zip_stat_t info;
    zip_stat_init(&info);
    std::string bytes;
    // The source has to be reopened to read the finished archive back whole.
    if (zip_source_stat(source_, &info) == 0 && zip_source_open(source_) == 0) {
      bytes.resize(static_cast<std::size_t>(info.size));
      const zip_int64_t got = zip_source_read(source_, bytes.data(), info.size);
      zip_source_close(source_);
      if (got == static_cast<zip_int64_t>(info.size)) return bytes;
    }
    failPackage("impossibile completare il file", zip_source_error(source_));
  }

 private:
  std::string bytes_;
  zip_source_t* source_;
  zip_t* archive_;
  std::vector<std::unique_ptr<std::string>> texts_;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the replacement, so a `to` that contains `from` is not replaced
  // again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Puts bytes in place of the whole content of the file.
void rewrite(int fd, const std::string& bytes, const std::string& path) {
  // The file is truncated first because the new bytes may be shorter than the old ones.
  if (::ftruncate(fd, 0) != 0) FailFile("errore di scrittura su", path, errno);
  WriteFully(fd, bytes.data(), bytes.size(), 0, path);
}

std::string contentOf(int fd, const std::string& path) {
  // Seeking to the end gives the size. The string is then cut to what ReadFully actually read from
  // offset 0.
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size < 0) FailFile("errore di lettura da", path, errno);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  bytes.resize(ReadFully(fd, bytes.data(), bytes.size(), 0, path));
  return bytes;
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
    // On a mismatch, a '<' restarts the match at 1 because it may begin the pattern again; both
    // patterns start with '<'. The trailing blank keeps "<rows" and "<cols>" from counting.
    if (c == pattern_[matched_])
      ++matched_;
    else
      matched_ = c == '<' ? 1 : 0;
    // A whole match counts one element and starts over.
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
      // The last byte that is not blank must be '>' for the part to end as a document.
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') last = c;
      if (!sheet) continue;
      rows.take(c);
      cells.take(c);
    }
  zip_fclose(part);
  if (sheet) *sheet = {rows.count(), cells.count()};
  // got == 0 means reading stopped at the end of the part; a negative value is a read error.
  return got == 0 && last == '>';
}

// The library misses failed writes: of its zip at the last flush, and of the
// temporary files that hold the parts (a full /tmp drops rows and still
// reports success). So the package is read back and checked before it is
// named: every part whole, and the sheet with every row and cell put in it.
void checkWhole(int fd, const std::string& path, const SheetShape& expected) {
  // zip_fdopen takes over the descriptor it is given and closes it on discard. Using a copy keeps
  // fd open for the template rewrite.
  const int copy = ::dup(fd);
  int error = 0;
  zip_t* package = copy >= 0 ? zip_fdopen(copy, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr;
  // When zip_fdopen fails it does not take the copy, so the copy is closed here.
  if (!package && copy >= 0) ::close(copy);
  bool whole = package != nullptr;
  SheetShape sheet;
  bool sheetSeen = false;
  const zip_int64_t parts = whole ? zip_get_num_entries(package, 0) : 0;
  for (zip_int64_t i = 0; whole && i < parts; ++i) {
    const char* name = zip_get_name(package, static_cast<zip_uint64_t>(i), 0);
    // This is the name of the workbook's only sheet.
    const bool isSheet = name && std::strcmp(name, "xl/worksheets/sheet1.xml") == 0;
    sheetSeen = sheetSeen || isSheet;
    // The loop stops at the first part that is not whole.
    whole = name && partIsWhole(package, static_cast<zip_uint64_t>(i), isSheet ? &sheet : nullptr);
  }
  if (package) zip_discard(package);
  // The sheet must be present and its counts must match exactly. A missing row or a missing cell
  // both fail.
  if (!whole || !sheetSeen || !(sheet == expected))
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": il file scritto è incompleto; lo spazio sul disco o nella cartella dei file temporanei "
                          "è forse esaurito");
}

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string workbookFailure(lxw_error error, int systemError) {
  // The system error, when one was caught, describes the cause better than the library's own code.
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

void writeWorkbook(int fd, const std::string& reopenPath, const Griglia& grid, bool asTemplate,
                   const std::string& path) {
  lxw_workbook_options options{};
  // In constant-memory mode, rows go to temporary files as they are written, which is why a full
  // temporary folder can cut the file short. Rows must also be written in order, as the loop below
  // does.
  options.constant_memory = LXW_TRUE;
  errno = 0;
  // The library opens the file by reopenPath, while the check and the template rewrite go through
  // fd.
  lxw_workbook* workbook = workbook_new_opt(reopenPath.c_str(), &options);
  if (!workbook) throw OfficeFileError("impossibile creare la cartella di lavoro \"" + path + "\": " + ReasonOf(errno));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, kNomeFoglio);
  lxw_format* text = workbook_add_format(workbook);
  // The "@" format keeps every cell as text, so digits are never turned into numbers.
  format_set_num_format(text, "@");
  lxw_format* heading = workbook_add_format(workbook);
  format_set_num_format(heading, "@");
  format_set_bold(heading);

  // This library fits no column by itself: as wide as the longest text.
  const std::size_t columns = grid.empty() ? 0 : grid.front().size();
  for (std::size_t c = 0; c < columns; ++c) {
    std::size_t longest = 0;
    for (const auto& row : grid) longest = std::max(longest, codePoints(row[c]));
    // For example, a longest text of 10 gives 13; an empty column gives 2, raised to 4; a longest
    // text of 300 gives 332, cut to 255.
    const double width = std::clamp(static_cast<double>(longest) * 1.1 + 2, 4.0, kWidestColumn);
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, text);
  }
  SheetShape shape;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    const std::size_t cellsBefore = shape.cells;
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      const std::string cell = TestoPerXml(grid[r][c]);
      // Cells that are empty after dropping control bytes are neither written nor counted, just as
      // the worksheet has no element for them.
      if (cell.empty()) continue;
      ++shape.cells;
      worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell.c_str(),
                             r == 0 ? heading : text);
    }
    // Only rows with at least one written cell are counted, to match the row elements in the
    // sheet.
    if (shape.cells > cellsBefore) ++shape.rows;
  }
  worksheet_activate(sheet);
  errno = 0;
  const lxw_error closed = workbook_close(workbook);
  // errno is taken right after the close, before any other call can change it.
  const int systemError = errno;
  if (closed != LXW_NO_ERROR)
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": " + workbookFailure(closed, systemError));
  // The check runs on the file as the library left it, before any template rewrite.
  checkWhole(fd, path, shape);
  if (!asTemplate) return;
  MemoryPackage package(contentOf(fd, path));
  std::string types = package.read("[Content_Types].xml");
  // Only the content type of the main part changes. The whole package is then written again from
  // memory.
  replaceAll(types, "spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml");
  package.put("[Content_Types].xml", types);
  rewrite(fd, package.finish(), path);
}

std::string documentXml(const Griglia& grid) {
  // One gridCol per column, with no width, so the table sizes itself automatically.
  const std::size_t columns = grid.empty() ? 0 : grid.front().size();
  std::string xml = kXmlHead;
  xml +=
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:tbl>"
      "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
  for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
    xml += std::string("<w:") + edge + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
  xml += "</w:tblBorders></w:tblPr><w:tblGrid>";
  for (std::size_t c = 0; c < columns; ++c) xml += "<w:gridCol/>";
  xml += "</w:tblGrid>";
  for (const auto& row : grid) {
    xml += "<w:tr>";
    for (const std::string& cell : row)
      xml += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + escapeXml(cell) + "</w:t></w:r></w:p></w:tc>";
    xml += "</w:tr>";
  }
  xml += "</w:tbl><w:p/><w:sectPr/></w:body></w:document>";
  return xml;
}

void writeDocument(int fd, const Griglia& grid, bool asTemplate, const std::string& path) {
  // A new, empty package: the three parts are content types, relationships and the document, and a
  // template differs only in its content type.
  MemoryPackage package;
  package.put(
      "[Content_Types].xml",
      std::string(kXmlHead) +
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml." +
          (asTemplate ? "template" : "document") + ".main+xml\"/></Types>");
  package.put("_rels/.rels",
              std::string(kXmlHead) +
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  package.put("word/document.xml", documentXml(grid));
  rewrite(fd, package.finish(), path);
}

}  // namespace

std::string TestoPerXml(const std::string& utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += c;
  return kept;
}

void EsportaGriglia(const std::string& path, const GrigliaEsportazione& grid, FormatoEsportazione format,
                    ExistingName existing) {
  const bool workbook = format.tipo == TipoFileUfficio::Cartella;
  // The workbook trims every cell, so its headings lose their blank.
  const Griglia texts = TestiGriglia(grid, workbook);
  try {
    // WriteNewFile supplies the descriptor and the path the library reopens, and applies the
    // `existing` rule for a name already taken.
    WriteNewFile(path, existing, [&](int fd, const std::string& reopenPath) {
      if (workbook)
        writeWorkbook(fd, reopenPath, texts, format.modello, path);
      else
        writeDocument(fd, texts, format.modello, path);
    });
  } catch (const FileError& failure) {
    // File errors become OfficeFileError, so callers catch a single type for every failure.
    throw OfficeFileError(failure.what());
  }
}
