/*
 * Turns the bytes of a CSV file into rows of cells, each row tagged with the line it starts on.
 * The text is first made UTF-8. Then the separator is chosen from the first line, and Reader walks
 * the text once, cell by cell and row by row.
 */
#include "CsvRows.h"

#include <string>

#include "Cp1252.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The byte order mark is removed before the validity test. Bytes that are not valid UTF-8 are read
// as Windows-1252 and converted, so the reader always works on UTF-8.
std::string utf8Text(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return cp1252::validUtf8(bytes) ? std::string(bytes) : cp1252::toUtf8(bytes);
}

// The separator the first line holds most of, outside quotes.
char separatorOf(std::string_view text) {
  std::size_t semicolons = 0;
  std::size_t tabs = 0;
  std::size_t commas = 0;
  bool quoted = false;
  for (const char c : text) {
    // A quote toggles the state, so separators and line breaks inside a quoted cell of the first
    // line are not counted and do not end that line.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    semicolons += c == ';';
    tabs += c == '\t';
    commas += c == ',';
  }
  // Ties go to the semicolon, then to the tab. A first line with no separator at all gives ';'.
  // For example, "a,b;c" holds one of each, so ';' wins.
  if (semicolons >= tabs && semicolons >= commas) return ';';
  return tabs >= commas ? '\t' : ',';
}

// Reads the text one row at a time, counting lines as it goes.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text), separator_(separatorOf(text)) {}

  bool atEnd() const { return at_ == text_.size(); }

  // The row takes line_ as it stands before any cell is read. A row whose quoted cell spans
  // several lines therefore keeps the number of the line it started on. A trailing separator adds
  // a final empty cell.
  RigaImportazione row() {
    RigaImportazione row{line_, {}};
    for (;;) {
      row.celle.push_back(cell());
      if (at_ < text_.size() && text_[at_] == separator_) {
        ++at_;
        continue;
      }
      skipLineBreak();
      return row;
    }
  }

 private:
  bool isLineBreak(std::size_t at) const { return text_[at] == '\n' || text_[at] == '\r'; }

  // One line break, CR LF counting as one.
  void skipLineBreak() {
    // Only one break is skipped, so a blank line becomes a row of its own holding one empty cell.
    if (atEnd()) return;
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
  }

  std::string cell() {
    std::string text;
    if (at_ < text_.size() && text_[at_] == '"') quoted(text);
    // Up to the separator or the line's end; after a closing quote, what follows is kept too.
    const char stops[] = {separator_, '\n', '\r', '\0'};
    std::size_t end = text_.find_first_of(stops, at_);
    if (end == std::string_view::npos) end = text_.size();
    text.append(text_.substr(at_, end - at_));
    at_ = end;
    return text;
  }

  // Line breaks inside the quotes are counted here, so that line_ is right for the next row. When
  // the quotes never close, the error names the line they opened on. For example, "a""b" gives
  // a"b.
  void quoted(std::string& text) {
    const std::size_t openedOn = line_;
    ++at_;
    for (;;) {
      const std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos)
        throw ErroreImportazione("le virgolette aperte alla riga " + std::to_string(openedOn) + " non sono mai chiuse");
      for (std::size_t i = at_; i < quote; ++i)
        if (isLineBreak(i) && !(text_[i] == '\r' && i + 1 < quote && text_[i + 1] == '\n')) ++line_;
      text.append(text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ == text_.size() || text_[at_] != '"') return;
      text += '"';  // a doubled quote stands for one
      ++at_;
    }
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

// Text that ends with a line break adds no empty final row, because skipping that break reaches
// the end. An empty file gives no rows.
std::vector<RigaImportazione> RigheCsv(std::string_view bytes) {
  const std::string text = utf8Text(bytes);
  Reader reader(text);
  std::vector<RigaImportazione> rows;
  while (!reader.atEnd()) rows.push_back(reader.row());
  return rows;
}
