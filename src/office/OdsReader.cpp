/*
 * Reads one sheet of an OpenDocument spreadsheet by streaming content.xml through ContentPart, an
 * element-by-element handler. Every table's name is recorded, but only the first table
 * FoglioScelto accepts yields rows. Its row and cell elements are expanded by their repeat counts.
 * Typed cells take their text from value attributes, others from paragraph text. Running counts of
 * cells and bytes fail the package as soon as a bound is passed, and finish, called after the
 * whole part is parsed, reports when no sheet matched.
 */
#include "OdsReader.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "CellFormats.h"
#include "DateRules.h"
#include "ImportLimits.h"
#include "ImportPackage.h"
#include "SheetChoice.h"
#include "XmlStream.h"

namespace {

constexpr std::size_t kMostSheets = 1024;

std::size_t repeatOf(const char** attributes, const char* name) {
  const char* text = XmlAttribute(attributes, name, true);
  std::size_t count = 1;
  if (text) std::from_chars(text, text + std::char_traits<char>::length(text), count);
  // A missing, unreadable or zero repeat counts as 1; from_chars leaves count untouched when
  // nothing parses.
  return count == 0 ? 1 : count;
}

// "PT10H30M00S" as hh:nn.
std::string timeText(std::string_view duration) {
  int hours = 0;
  int minutes = 0;
  // Only hours and minutes are read: "PT10H30M00S" gives 10 and 30; text not in that shape is kept
  // as written.
  if (std::sscanf(std::string(duration).c_str(), "PT%dH%dM", &hours, &minutes) != 2) return std::string(duration);
  return TestoOra(Momento{0, 0, 0, hours, minutes, 0});
}

class ContentPart : public XmlPart {
 public:
  ContentPart(const ImportPackage& package, SceltaFoglio choice) : package_(package), choice_(std::move(choice)) {}

  void start(std::string_view name, const char** attributes) override {
    if (name == "table") {
      const char* title = XmlAttribute(attributes, "name", true);
      // Checked before adding, so at most kMostSheets names are kept.
      if (read.fogli.size() == kMostSheets) package_.fail("il foglio di calcolo ha troppi fogli");
      read.fogli.emplace_back(title ? title : "");
      // !found_ keeps a later table from replacing the first one that matched.
      inChosen_ = !found_ && FoglioScelto(read.fogli.size() - 1, read.fogli.back(), choice_);
      if (inChosen_) {
        found_ = true;
        read.nome = read.fogli.back();
      }
      // Row numbers restart at each table and advance by repeat counts, so they match the sheet's
      // own numbering.
      rowNumber_ = 0;
    } else if (!inChosen_) {
      return;
    } else if (name == "table-row") {
      rowRepeat_ = repeatOf(attributes, "number-rows-repeated");
      // The number here is provisional; putRow gives each repetition its own.
      row_ = {rowNumber_ + 1, {}};
      column_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      cellRepeat_ = repeatOf(attributes, "number-columns-repeated");
      cell_ = valueOf(attributes);
      // A cell with a usable value ignores its paragraphs, spaces, tabs and breaks.
      fromValue_ = !cell_.empty();
      inCell_ = true;
      paragraphs_ = 0;
    } else if (inCell_ && name == "p") {
      // The second and later paragraphs of a cell each start on a new line.
      if (!fromValue_ && paragraphs_++ > 0) cell_ += '\n';
      inText_ = true;
    } else if (inText_ && name == "s") {
      // Collapsed spaces are capped at kTestoCellaMassimo, so a huge c count cannot grow the text
      // far beyond what putCell keeps.
      if (!fromValue_) cell_.append(std::min<std::size_t>(repeatOf(attributes, "c"), kTestoCellaMassimo), ' ');
    } else if (inText_ && name == "tab") {
      if (!fromValue_) cell_ += '\t';
    } else if (inText_ && name == "line-break") {
      if (!fromValue_) cell_ += '\n';
    }
  }

  void end(std::string_view name) override {
    if (!inChosen_) return;
    if (name == "table") {
      inChosen_ = false;
    } else if (name == "p") {
      inText_ = false;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      inCell_ = false;
      putCell();
    } else if (name == "table-row") {
      putRow();
    }
  }

  void text(std::string_view text) override {
    // Text past four times kTestoCellaMassimo bytes is not collected; putCell then cuts the rest
    // with TroncaUtf8.
    if (inText_ && !fromValue_ && cell_.size() < kTestoCellaMassimo * 4) cell_.append(text);
  }

  void finish() {
    if (!found_) {
      if (read.fogli.empty()) package_.fail("non contiene alcun foglio");
      IndiceFoglio(read.fogli, choice_);  // names the sheets there are
    }
  }

  FoglioLetto read;

 private:
  // A typed cell's text from its value, as the workbook reader writes numbers and dates.
  static std::string valueOf(const char** attributes) {
    const char* type = XmlAttribute(attributes, "value-type", true);
    if (!type) return {};
    const std::string_view kind = type;
    if (kind == "float" || kind == "currency" || kind == "percentage") {
      const char* value = XmlAttribute(attributes, "value", true);
      double number = 0;
      if (!value || std::from_chars(value, value + std::char_traits<char>::length(value), number).ec != std::errc())
        return {};
      return TestoNumero(number, TipoNumero::Numero, false);
    }
    if (kind == "date") {
      const char* value = XmlAttribute(attributes, "date-value", true);
      return value ? TestoDataIso(value) : std::string();
    }
    if (kind == "time") {
      const char* value = XmlAttribute(attributes, "time-value", true);
      return value ? timeText(value) : std::string();
    }
    if (kind == "boolean") {
      const char* value = XmlAttribute(attributes, "boolean-value", true);
      // Any boolean-value other than "true", or none at all, gives FALSO.
      return value && std::string_view(value) == "true" ? "VERO" : "FALSO";
    }
    // Other types, such as string, take their text from the paragraphs instead.
    return {};
  }

  void putCell() {
    TroncaUtf8(cell_, kTestoCellaMassimo);
    if (cell_.empty()) {
      column_ += cellRepeat_;  // empty cells make nothing, however many
      return;
    }
    // Example: a nonempty cell repeated 3 times from column 10 needs 13 columns within
    // kColonneMassime.
    if (column_ + cellRepeat_ > kColonneMassime)
      package_.fail("la riga " + std::to_string(row_.riga) + " ha troppe celle");
    // Empty cells skipped before this one become empty strings now and count as cells; resize
    // fills the gap.
    if (row_.celle.size() < column_) count(column_ - row_.celle.size());
    row_.celle.resize(column_);
    for (std::size_t i = 0; i < cellRepeat_; ++i) {
      count(1);
      bytes_ += cell_.size();
      row_.celle.push_back(cell_);
    }
    column_ += cellRepeat_;
  }

  void putRow() {
    std::size_t rowBytes = 0;
    for (const std::string& cell : row_.celle) rowBytes += cell.size();
    // A row with no nonempty cells is never stored, however often it repeats, but the row counter
    // still advances.
    for (std::size_t i = 0; i < rowRepeat_ && !row_.celle.empty(); ++i) {
      if (i > 0) {
        // The first copy was counted cell by cell in putCell; each further copy adds its cells and
        // bytes again.
        count(row_.celle.size());
        bytes_ += rowBytes;
      }
      if (bytes_ > kTestoMassimo) package_.fail("il foglio ha più testo di quanto se ne possa importare in una volta");
      read.righe.push_back(row_);
      // Example: a row after rowNumber_ 4 repeated 3 times is stored as rows 5, 6 and 7.
      read.righe.back().riga = rowNumber_ + 1 + i;
    }
    rowNumber_ += rowRepeat_;
  }

  void count(std::size_t cells) {
    cells_ += cells;
    // Counts every stored cell, gap cells included, across the whole sheet.
    if (cells_ > kCelleMassime) package_.fail("il foglio ha più celle di quante se ne possano importare in una volta");
  }

  const ImportPackage& package_;
  SceltaFoglio choice_;
  bool found_ = false;
  bool inChosen_ = false;
  bool inCell_ = false;
  bool inText_ = false;
  bool fromValue_ = false;
  std::size_t paragraphs_ = 0;
  std::size_t rowNumber_ = 0;
  std::size_t rowRepeat_ = 1;
  std::size_t cellRepeat_ = 1;
  std::size_t column_ = 0;
  std::size_t cells_ = 0;
  std::size_t bytes_ = 0;
  RigaImportazione row_{0, {}};
  std::string cell_;
};

}  // namespace

FoglioLetto LeggiFoglioOds(const std::string& bytes, const SceltaFoglio& sheet) {
  const ImportPackage package(bytes, "un foglio di calcolo OpenDocument");
  ContentPart content(package, sheet);
  package.parse("content.xml", content);
  // Must follow parse: only once the whole part is read is it known whether a sheet matched.
  content.finish();
  return std::move(content.read);
}
