/*
 * Reads a workbook held in memory into rows of cell texts. LeggiCartella finds the workbook part
 * through the package's root relationships, lists its sheets and picks one. It then parses the
 * shared strings and styles named by the workbook's relationships before the sheet, because
 * SheetPart reads both by reference while it turns each cell into text. Each part is read by an
 * XmlPart subclass whose start, end and text calls keep flags for the element they are inside. A
 * passed limit or a broken reference throws ErroreImportazione through fail.
 */
#include "WorkbookReader.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "CellFormats.h"
#include "Cp1252.h"
#include "DateRules.h"
#include "ImportLimits.h"
#include "ImportPackage.h"
#include "SheetChoice.h"
#include "TextParts.h"
#include "XmlStream.h"

namespace {

// The sheet after the 1024th makes the whole read fail.
constexpr std::size_t kMostSheets = 1024;

const char* const kKind = "una cartella di lavoro";

[[noreturn]] void fail(const std::string& why) {
  throw ErroreImportazione("il file non è " + std::string(kKind) + " leggibile: " + why);
}

// A text of the file grows only as far as a card could use it (escapes
// included, which unescaping shortens), and is cut to size afterwards.
void appendCapped(std::string& text, std::string_view more) {
  // Seven is the length of one _xHHHH_ escape, so a text made only of escapes still has room for
  // kTestoCellaMassimo characters before unescaping.
  constexpr std::size_t kRoom = kTestoCellaMassimo * 7;
  // Once the room is full, further text is dropped.
  if (text.size() < kRoom) text.append(more.substr(0, kRoom - text.size()));
}

template <typename Number>
bool readNumber(std::string_view text, Number& number) {
  text = TrimmedView(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Surrounding whitespace is trimmed, and an empty text or trailing characters fail: " 12 " reads
  // 12, "12a" fails.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Workbooks write what XML cannot carry as _xHHHH_ (a line break as _x000A_,
// an underscore before such a text as _x005F_).
std::string unescaped(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned cp = 0;
    // An escape needs "_x", exactly four hex digits and '_' at i + 6; the bound keeps that index
    // inside text. Surrogate values stay as literal text. For "_x005F_x000A_", the first seven
    // bytes give '_' and i moves to the 'x', so "x000A_" is copied literally and the result is
    // "_x000A_".
    const bool escape = text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && text[i + 6] == '_' &&
                        std::from_chars(text.data() + i + 2, text.data() + i + 6, cp, 16).ptr == text.data() + i + 6 &&
                        !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!escape) {
      out += text[i];
      continue;
    }
    cp1252::appendCodePoint(out, cp);
    i += 6;
  }
  return out;
}

// Keeps everything up to and including the last '/': "xl/workbook.xml" gives "xl/", and a name
// without '/' gives "" because npos + 1 wraps to 0.
std::string folderOf(const std::string& part) { return part.substr(0, part.rfind('/') + 1); }

std::string relationshipsOf(const std::string& part) {
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "" gives "_rels/.rels", the
  // package's root relationships.
  return folderOf(part) + "_rels/" + part.substr(part.rfind('/') + 1) + ".rels";
}

// A relationship's target as a part name: from the root when it begins with
// "/", otherwise from the folder of the part that points to it.
std::string partName(const std::string& folder, const std::string& target) {
  const std::string path = !target.empty() && target.front() == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> segments;
  std::size_t from = 0;
  // Using <= lets the last segment, which has no '/' after it, be read too.
  while (from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    const std::string segment = path.substr(from, slash - from);
    // ".." never climbs above the root. For example, "../media/a.png" from "xl/worksheets/" gives
    // "xl/media/a.png".
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    from = slash + 1;
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// A part's relationships: what it points to, by id and by type.
class Relationships : public XmlPart {
 public:
  Relationships(const ImportPackage& package, const std::string& part) : folder_(folderOf(part)) {
    const std::string name = relationshipsOf(part);
    // Without a relationships part the map stays empty, so every lookup returns "".
    if (package.has(name)) package.parse(name, *this);
  }

  void start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* id = XmlAttribute(attributes, "Id");
    const char* type = XmlAttribute(attributes, "Type");
    const char* target = XmlAttribute(attributes, "Target");
    const char* mode = XmlAttribute(attributes, "TargetMode");
    // Relationships lacking an id, a type or a target, and external ones, are skipped; emplace
    // keeps the first of a repeated id.
    if (!id || !type || !target || (mode && std::strcmp(mode, "External") == 0)) return;
    byId_.emplace(id, std::make_pair(std::string(type), partName(folder_, target)));
  }

  // The part named by an id; empty when there is none.
  std::string withId(const std::string& id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? std::string() : found->second.second;
  }

  // The first part of a type (".../styles"), by the type's last word; empty when there is none.
  std::string ofType(std::string_view kind) const {
    // The map is walked in id order, so "first" means the smallest id. The size test keeps the '/'
    // check inside the type, and that '/' stops "styles" from matching a longer last word.
    for (const auto& [id, relation] : byId_) {
      const std::string& type = relation.first;
      if (type.size() > kind.size() && type.compare(type.size() - kind.size(), kind.size(), kind) == 0 &&
          type[type.size() - kind.size() - 1] == '/')
        return relation.second;
    }
    return {};
  }

 private:
  std::string folder_;
  std::map<std::string, std::pair<std::string, std::string>> byId_;  // id -> type, part
};

// The workbook part: its sheets in order and the date system.
class WorkbookPart : public XmlPart {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name == "sheet") {
      const char* id = XmlAttribute(attributes, "id", true);
      const char* title = XmlAttribute(attributes, "name");
      // A sheet without a non-empty id stops the whole read, even if that sheet is not the one
      // chosen.
      if (!id || !*id) fail("un foglio non indica la sua parte");
      if (sheets.size() == kMostSheets) fail("la cartella ha troppi fogli");
      sheets.push_back({title ? title : "", id});
    } else if (name == "workbookPr") {
      const char* system = XmlAttribute(attributes, "date1904");
      // A later workbookPr replaces the earlier setting.
      from1904 = system && (std::strcmp(system, "1") == 0 || std::strcmp(system, "true") == 0);
    }
  }

  struct Sheet {
    std::string name;
    std::string id;  // of its relationship
  };
  std::vector<Sheet> sheets;
  bool from1904 = false;
};

// The styles part: what each cell format's number format shows.
class StylesPart : public XmlPart {
 public:
  void start(std::string_view name, const char** attributes) override {
    // numFmt counts only inside numFmts, and xf only inside cellXfs, so the xf of other lists do
    // not shift the style indexes.
    if (name == "numFmts") {
      inFormats_ = true;
    } else if (name == "cellXfs") {
      inCellFormats_ = true;
    } else if (name == "numFmt" && inFormats_) {
      const char* id = XmlAttribute(attributes, "numFmtId");
      const char* code = XmlAttribute(attributes, "formatCode");
      int number = 0;
      if (id && code && readNumber(id, number)) ownFormats_[number] = TipoCodiceFormato(code);
    } else if (name == "xf" && inCellFormats_) {
      const char* id = XmlAttribute(attributes, "numFmtId");
      int number = 0;
      // An xf without a usable numFmtId still takes a slot, as format 0, so the cells' s indexes
      // stay aligned.
      cellFormats_.push_back(id && readNumber(id, number) ? number : 0);
    }
  }
  void end(std::string_view name) override {
    if (name == "numFmts") inFormats_ = false;
    if (name == "cellXfs") inCellFormats_ = false;
  }

  // What the number format of cell style `style` shows.
  TipoNumero kindOf(std::size_t style) const {
    if (style >= cellFormats_.size()) return TipoNumero::Numero;
    const int id = cellFormats_[style];
    const auto own = ownFormats_.find(id);
    // A format the file defines wins over a built-in with the same id, and a style past the list
    // reads as a plain number.
    return own != ownFormats_.end() ? own->second : TipoFormatoPredefinito(id);
  }

 private:
  bool inFormats_ = false;
  bool inCellFormats_ = false;
  std::map<int, TipoNumero> ownFormats_;
  std::vector<int> cellFormats_;  // number format of each cell style
};

// Text runs of a string item (<si> or <is>), without the phonetic guides.
class RunText {
 public:
  void start(std::string_view name) {
    // A counter rather than a flag, so nested phonetic runs are all left out.
    if (name == "rPh") ++phonetic_;
    if (name == "t") inText_ = phonetic_ == 0;
  }
  void end(std::string_view name) {
    if (name == "rPh" && phonetic_ > 0) --phonetic_;
    if (name == "t") inText_ = false;
  }
  bool taking() const { return inText_; }

 private:
  int phonetic_ = 0;
  bool inText_ = false;
};

class SharedStringsPart : public XmlPart {
 public:
  void start(std::string_view name, const char**) override {
    if (name == "si") {
      if (texts.size() == kTestiCondivisiMassimi) fail("la cartella ha più testi di quanti se ne possano importare");
      // Every <si> adds an entry, even an empty one, so shared indexes match the file's order.
      texts.emplace_back();
      inItem_ = true;
    }
    if (inItem_) run_.start(name);
  }
  void end(std::string_view name) override {
    run_.end(name);
    if (name != "si" || !inItem_) return;
    inItem_ = false;
    // Each item is unescaped, then cut by TroncaUtf8; the running total counts the cut size.
    texts.back() = unescaped(texts.back());
    TroncaUtf8(texts.back(), kTestoCellaMassimo);
    bytes_ += texts.back().size();
    if (bytes_ > kTestoMassimo) fail("la cartella ha più testo di quanto se ne possa importare");
  }
  void text(std::string_view text) override {
    if (inItem_ && run_.taking()) appendCapped(texts.back(), text);
  }

  std::vector<std::string> texts;

 private:
  bool inItem_ = false;
  RunText run_;
  std::size_t bytes_ = 0;
};

// "AB12" -> column 27 (from 0); fails past the last column a worksheet has.
std::size_t columnOf(const char* reference) {
  std::size_t column = 0;
  const char* c = reference;
  // The loop stops once the column passes kColonneMassime, so a long run of letters cannot
  // overflow. For "AB12": A gives 1, B gives 1 * 26 + 2 = 28, and the result is 27. The digits are
  // not read.
  for (; *c >= 'A' && *c <= 'Z' && column <= kColonneMassime; ++c)
    column = column * 26 + static_cast<std::size_t>(*c - 'A' + 1);
  if (column == 0 || column > kColonneMassime) fail("riferimento di cella non valido: " + Citazione(reference));
  return column - 1;
}

class SheetPart : public XmlPart {
 public:
  SheetPart(const std::vector<std::string>& shared, const StylesPart& styles, bool from1904)
      : shared_(shared), styles_(styles), from1904_(from1904) {}

  void start(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* number = XmlAttribute(attributes, "r");
      std::size_t r = 0;
      // A missing, unreadable or zero r makes the row follow the previous row's number.
      row_ = {number && readNumber(number, r) && r > 0 ? r : lastRow_ + 1, {}};
      inRow_ = true;
      nextColumn_ = 0;
    } else if (name == "c" && inRow_) {
      const char* reference = XmlAttribute(attributes, "r");
      const char* type = XmlAttribute(attributes, "t");
      const char* style = XmlAttribute(attributes, "s");
      reference_ = reference ? reference : "";
      // Without r, the cell follows the previous cell; nextColumn_ restarts at 0 with each row.
      column_ = reference ? columnOf(reference) : nextColumn_;
      // columnOf already stops past the last column, so this catches unreferenced cells that run
      // past it.
      if (column_ >= kColonneMassime) fail("la riga " + std::to_string(row_.riga) + " ha troppe celle");
      type_ = type ? type : "";
      style_ = 0;
      if (style && !readNumber(style, style_)) style_ = 0;
      value_.clear();
      inCell_ = true;
    } else if (inCell_ && name == "v") {
      inValue_ = true;
    } else if (inCell_ && name == "is") {
      inInline_ = true;
    }
    // The <is> element itself reaches run_ too, since the flag is set just above.
    if (inInline_) run_.start(name);
  }

  void end(std::string_view name) override {
    // run_ hears </t> before the inline flag clears.
    if (inInline_) run_.end(name);
    if (name == "v") inValue_ = false;
    if (name == "is") inInline_ = false;
    if (name == "c" && inCell_) {
      inCell_ = false;
      put(cellText());
    } else if (name == "row" && inRow_) {
      inRow_ = false;
      lastRow_ = row_.riga;
      // lastRow_ advances even for a row that is dropped for having no text.
      if (!row_.celle.empty()) rows.push_back(std::move(row_));
    }
  }

  void text(std::string_view text) override {
    // Text of <v> and of inline runs accumulates up to the cap.
    if (inValue_ || (inInline_ && run_.taking())) appendCapped(value_, text);
  }

  std::vector<RigaImportazione> rows;

 private:
  // The rows are kept whole until every one is checked: bounds on their
  // cells and text keep a hostile file from filling the memory.
  void put(std::string text) {
    // nextColumn_ advances even for a cell with empty text, so the next unreferenced cell still
    // follows it.
    nextColumn_ = column_ + 1;
    TroncaUtf8(text, kTestoCellaMassimo);
    if (text.empty()) return;
    if (row_.celle.size() <= column_) {
      // The gaps a row grows by count as cells too: a lone cell at column 9 counts ten.
      cells_ += column_ + 1 - row_.celle.size();
      row_.celle.resize(column_ + 1);
    }
    bytes_ += text.size();
    if (cells_ > kCelleMassime || bytes_ > kTestoMassimo)
      fail("il foglio ha più celle di quante se ne possano importare in una volta");
    row_.celle[column_] = std::move(text);
  }

  std::string cellText() const {
    if (type_ == "s") {
      std::size_t index = 0;
      // A shared index that is unreadable or past the list fails the read.
      if (!readNumber(value_, index) || index >= shared_.size())
        fail("la cella " + Citazione(reference_) + " rimanda a un testo che la cartella non contiene");
      return shared_[index];
    }
    if (type_ == "inlineStr" || type_ == "str" || type_ == "e") return unescaped(value_);
    // Any value other than "1" reads as FALSO.
    if (type_ == "b") return Trim(value_) == "1" ? "VERO" : "FALSO";
    if (type_ == "d") return TestoDataIso(Trim(value_));
    double number = 0;
    // A value that is not a number comes back trimmed and not unescaped.
    if (!readNumber(value_, number)) return Trim(value_);
    return TestoNumero(number, styles_.kindOf(style_), from1904_);
  }

  const std::vector<std::string>& shared_;
  const StylesPart& styles_;
  bool from1904_;
  RigaImportazione row_{0, {}};
  bool inRow_ = false;
  std::size_t lastRow_ = 0;
  std::size_t nextColumn_ = 0;
  std::size_t cells_ = 0;
  std::size_t bytes_ = 0;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  RunText run_;
  std::string reference_;
  std::size_t column_ = 0;
  std::string type_;
  std::size_t style_ = 0;
  std::string value_;
};

}  // namespace

std::vector<RigaImportazione> RigheCartella(const std::string& bytes) { return LeggiCartella(bytes, {}).righe; }

FoglioLetto LeggiCartella(const std::string& bytes, const SceltaFoglio& choice) {
  const ImportPackage package(bytes, kKind);
  // The root relationships name the workbook part; "xl/workbook.xml" is used when they do not.
  std::string workbook = Relationships(package, "").ofType("officeDocument");
  if (workbook.empty()) workbook = "xl/workbook.xml";
  WorkbookPart book;
  package.parse(workbook, book);
  if (book.sheets.empty()) fail("non contiene alcun foglio");
  FoglioLetto read;
  for (const WorkbookPart::Sheet& sheet : book.sheets) read.fogli.push_back(sheet.name);
  const std::size_t chosen = IndiceFoglio(read.fogli, choice);
  read.nome = read.fogli[chosen];
  // The sheet, the shared strings and the styles are found from the workbook part's own
  // relationships.
  const Relationships parts(package, workbook);
  const std::string sheet = parts.withId(book.sheets[chosen].id);
  if (sheet.empty()) fail("manca la parte del foglio " + Citazione(read.nome));
  SharedStringsPart shared;
  const std::string strings = parts.ofType("sharedStrings");
  // Both parts are optional: without them, shared lookups fail and every style reads as a plain
  // number.
  if (!strings.empty()) package.parse(strings, shared);
  StylesPart styles;
  const std::string stylesName = parts.ofType("styles");
  if (!stylesName.empty()) package.parse(stylesName, styles);
  // rows keeps references to shared.texts and styles, which outlive it in this function.
  SheetPart rows(shared.texts, styles, book.from1904);
  package.parse(sheet, rows);
  read.righe = std::move(rows.rows);
  return read;
}
