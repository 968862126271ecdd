#include "CsvRows.h"

#include <optional>
#include <string>
#include <utility>

#include "Cp1252.h"
#include "ImportLimits.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text a spreadsheet saves as "Unicode": UTF-16 after its byte order mark,
// little- or big-endian. A lone surrogate reads as U+FFFD.
std::optional<std::string> fromUtf16(std::string_view bytes) {
  const bool little = bytes.substr(0, 2) == "\xFF\xFE";
  if (!little && bytes.substr(0, 2) != "\xFE\xFF") return std::nullopt;
  const auto unitAt = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(little ? first | (second << 8) : (first << 8) | second);
  };
  std::string utf8;
  utf8.reserve(bytes.size());
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    char32_t unit = unitAt(at);
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size() && unitAt(at + 2) >= 0xDC00 &&
        unitAt(at + 2) <= 0xDFFF) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00);
      at += 2;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      unit = 0xFFFD;
    }
    cp1252::appendCodePoint(utf8, unit);
  }
  return utf8;
}

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes there are none.
std::size_t utf8CharacterAt(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length > 0 && cp1252::validUtf8(bytes.substr(at, length)) ? length : 0;
}

// A file that is not UTF-8 is Windows-1252, as older programs write it;
// one holding both is refused, as no reading keeps all of its accents.
void refuseMixedEncodings(std::string_view bytes) {
  std::size_t line = 1;
  std::size_t firstUtf8 = 0;
  std::size_t firstOther = 0;
  for (std::size_t at = 0; at < bytes.size() && (firstUtf8 == 0 || firstOther == 0);) {
    const char c = bytes[at];
    if (c == '\n' || (c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) ++line;
    if (static_cast<unsigned char>(c) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = utf8CharacterAt(bytes, at);
    if (length > 0 && firstUtf8 == 0) firstUtf8 = line;
    if (length == 0 && firstOther == 0) firstOther = line;
    at += length > 0 ? length : 1;
  }
  if (firstUtf8 != 0 && firstOther != 0)
    throw ErroreImportazione("il file mescola due codifiche: la riga " + std::to_string(firstUtf8) +
                             " ha caratteri in UTF-8, la riga " + std::to_string(firstOther) +
                             " caratteri che non lo sono; salvarlo di nuovo in un'unica codifica (UTF-8)");
}

// The separator the first line holds most of, outside quotes.
char separatorOf(std::string_view text) {
  std::size_t semicolons = 0;
  std::size_t tabs = 0;
  std::size_t commas = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    semicolons += c == ';';
    tabs += c == '\t';
    commas += c == ',';
  }
  if (semicolons >= tabs && semicolons >= commas) return ';';
  return tabs >= commas ? '\t' : ',';
}

// Reads the text one row at a time, counting lines as it goes.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text), separator_(separatorOf(text)) {}

  bool atEnd() const { return at_ == text_.size(); }

  RigaImportazione row() {
    RigaImportazione row{line_, {}};
    const std::size_t start = at_;
    for (;;) {
      row.celle.push_back(cell());
      if (at_ - start > kRigaCsvMassima)
        throw ErroreImportazione("la riga " + std::to_string(row.riga) + " supera i " +
                                 std::to_string(kRigaCsvMassima) + " caratteri: non è una riga di schede");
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
    append(text, text_.substr(at_, end - at_));
    at_ = end;
    return text;
  }

  void quoted(std::string& text) {
    const std::size_t openedOn = line_;
    ++at_;
    for (;;) {
      const std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos)
        throw ErroreImportazione("le virgolette aperte alla riga " + std::to_string(openedOn) + " non sono mai chiuse");
      for (std::size_t i = at_; i < quote; ++i)
        if (isLineBreak(i) && !(text_[i] == '\r' && i + 1 < quote && text_[i + 1] == '\n')) ++line_;
      append(text, text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ == text_.size() || text_[at_] != '"') return;
      append(text, "\"");  // a doubled quote stands for one
      ++at_;
    }
  }

  // A cell keeps what a card could use, and a little more so that its row is refused.
  static void append(std::string& text, std::string_view more) {
    if (text.size() >= kTestoCellaMassimo) return;
    text.append(more.substr(0, kTestoCellaMassimo + 4 - text.size()));
    TroncaUtf8(text, kTestoCellaMassimo);
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

std::vector<RigaImportazione> RigheCsv(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  std::string converted;
  if (auto utf8 = fromUtf16(bytes)) {
    converted = std::move(*utf8);
    bytes = converted;
  } else if (!cp1252::validUtf8(bytes)) {
    refuseMixedEncodings(bytes);
    converted = cp1252::toUtf8(bytes);
    bytes = converted;
  }
  Reader reader(bytes);
  std::vector<RigaImportazione> rows;
  std::size_t cells = 0;
  std::size_t textBytes = 0;
  while (!reader.atEnd()) {
    rows.push_back(reader.row());
    cells += rows.back().celle.size();
    for (const std::string& cell : rows.back().celle) textBytes += cell.size();
    if (cells > kCelleMassime || textBytes > kTestoMassimo)
      throw ErroreImportazione("il file ha più celle di quante se ne possano importare in una volta");
  }
  return rows;
}
