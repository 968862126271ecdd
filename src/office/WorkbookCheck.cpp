#include "WorkbookCheck.h"

#include <unistd.h>
#include <zip.h>

#include <charconv>
#include <memory>

#include "Checksum.h"
#include "OfficeFiles.h"
#include "XmlStream.h"

namespace {

// "C12" -> column 2 and row 11, counted from 0; false when it is no cell reference.
bool readReference(std::string_view reference, std::size_t& row, std::size_t& column) {
  std::size_t letters = 0;
  column = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z' && letters < 3)
    column = column * 26 + static_cast<std::size_t>(reference[letters++] - 'A' + 1);
  const char* end = reference.data() + reference.size();
  const auto [stop, error] = std::from_chars(reference.data() + letters, end, row);
  if (letters == 0 || error != std::errc() || stop != end || row == 0) return false;
  --row;
  --column;
  return true;
}

// The sheet's cells as they read back, each with the text of its inline string.
class SheetCells : public XmlPart {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name == "c") {
      const char* reference = XmlAttribute(attributes, "r");
      inCell_ = true;
      hasText_ = false;
      text_.clear();
      if (!reference || !readReference(reference, row_, column_)) malformed = true;
    } else if (name == "t" && inCell_) {
      inText_ = hasText_ = true;
    } else if (name == "v" || name == "f") {
      malformed = true;  // every cell written is an inline text
    }
  }
  void end(std::string_view name) override {
    if (name == "t") {
      inText_ = false;
    } else if (name == "c") {
      inCell_ = false;
      if (hasText_) read.add(row_, column_, text_);
    }
  }
  void text(std::string_view text) override {
    if (inText_) text_ += text;
  }

  CellDigest read;
  bool malformed = false;

 private:
  bool inCell_ = false;
  bool inText_ = false;
  bool hasText_ = false;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  std::string text_;
};

// Any other part only needs to be whole.
class AnyPart : public XmlPart {
 public:
  void start(std::string_view, const char**) override {}
};

}  // namespace

void CellDigest::add(std::size_t row, std::size_t column, std::string_view text) {
  char digits[48];
  const auto rowEnd = std::to_chars(digits, digits + 20, row).ptr;
  *rowEnd = ',';
  const auto end = std::to_chars(rowEnd + 1, digits + sizeof digits - 1, column).ptr;
  *end = ':';
  hash_ = Checksum(std::string_view(digits, static_cast<std::size_t>(end + 1 - digits)), hash_);
  // The library writes a carriage return, which XML would not keep, as _x000D_.
  for (std::size_t i = 0; i < text.size(); ++i)
    hash_ = Checksum(text[i] == '\r' ? "_x000D_" : text.substr(i, 1), hash_);
  hash_ = Checksum(std::string_view("\0", 1), hash_);
  ++cells_;
}

void CheckWorkbookWhole(int fd, const std::string& sheetPart, const CellDigest& written, const std::string& path) {
  const auto incomplete = [&](const std::string& why) {
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": il file scritto è incompleto (" + why +
                          "); lo spazio sul disco o nella cartella dei file temporanei è forse esaurito");
  };
  const int copy = ::dup(fd);
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> package(
      copy >= 0 ? zip_fdopen(copy, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr, zip_discard);
  if (!package) {
    if (copy >= 0) ::close(copy);
    incomplete("non è un archivio zip intero");
  }
  bool sheetSeen = false;
  const zip_int64_t parts = zip_get_num_entries(package.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(parts); ++i) {
    const char* name = zip_get_name(package.get(), i, 0);
    if (!name) incomplete("una parte senza nome");
    SheetCells sheet;
    AnyPart other;
    const bool isSheet = sheetPart == name;
    const std::string fault = StreamXmlPart(package.get(), i, isSheet ? static_cast<XmlPart&>(sheet) : other);
    if (!fault.empty()) incomplete("la parte " + std::string(name) + " " + fault);
    // The library begins every part with its declaration: a part without it lost its first write.
    if (!(isSheet ? sheet.declared : other.declared))
      incomplete("la parte " + std::string(name) + " non ha la dichiarazione XML");
    if (!isSheet) continue;
    sheetSeen = true;
    if (sheet.malformed || !(sheet.read == written)) incomplete("il foglio non contiene tutte le celle scritte");
  }
  if (!sheetSeen) incomplete("manca il foglio");
}
