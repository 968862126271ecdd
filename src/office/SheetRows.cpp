/*
 * Scans a worksheet part in chunks. pass keeps the unread bytes in pending_ and forwards
 * everything up to and including <sheetData> unchanged. It then consumes the row elements itself
 * through scanElement, adding each cell's row, column and decoded text to read. After that it
 * forwards a bare </sheetData> and everything that follows. Once anything departs from the
 * expected shape, malformed is set and every remaining byte is forwarded as it is.
 */
#include "SheetRows.h"

#include <charconv>

#include "Cp1252.h"

namespace {

constexpr std::string_view kOpen = "<sheetData>";
constexpr std::string_view kClose = "</sheetData>";

// "C12" -> column 2 and row 11, counted from 0; false when it is no cell reference.
bool readReference(std::string_view reference, std::size_t& row, std::size_t& column) {
  // At most three letters count. For "C12", C gives column 3 and from_chars reads 12, and both
  // then drop by one to 2 and 11. With four letters the fourth is left for from_chars, which fails
  // on it.
  std::size_t letters = 0;
  column = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z' && letters < 3)
    column = column * 26 + static_cast<std::size_t>(reference[letters++] - 'A' + 1);
  const char* end = reference.data() + reference.size();
  const auto [stop, error] = std::from_chars(reference.data() + letters, end, row);
  // Missing letters, missing digits, anything after the digits, or row 0 each make it no
  // reference.
  if (letters == 0 || error != std::errc() || stop != end || row == 0) return false;
  --row;
  --column;
  return true;
}

// Text with its entity references replaced, appended to out; false for a
// reference XML does not know or a bare '&'.
bool appendDecoded(std::string_view text, std::string& out) {
  while (!text.empty()) {
    // Text before each '&' goes out as it is; once no '&' is left, the rest is appended whole.
    const std::size_t amp = text.find('&');
    out.append(text.substr(0, amp));
    if (amp == std::string_view::npos) return true;
    const std::size_t semicolon = text.find(';', amp);
    if (semicolon == std::string_view::npos) return false;
    const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      // Only a lowercase x marks hex, so "&#X41;" is read as decimal and refused. Empty digits,
      // characters after the digits, zero, and values past 0x10FFFF are refused too.
      const bool hex = name[1] == 'x';
      unsigned long cp = 0;
      const std::string_view digits = name.substr(hex ? 2 : 1);
      const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() || cp == 0 || cp > 0x10FFFF)
        return false;
      cp1252::appendCodePoint(out, static_cast<char32_t>(cp));
    } else {
      return false;
    }
    text.remove_prefix(semicolon + 1);
  }
  return true;
}

// The attributes of a tag, ` name="value"` each, in a view that ends before
// its '>' or "/>"; calls take(name, value) for each. False when they are not so.
template <typename Take>
bool readAttributes(std::string_view attributes, Take take) {
  while (!attributes.empty()) {
    // Each attribute must start with exactly one space. An equals sign at position 0 or 1 means an
    // empty name, and a second leading space would land inside the name and be refused below.
    if (attributes[0] != ' ') return false;
    const std::size_t equals = attributes.find("=\"");
    if (equals == std::string_view::npos || equals < 2) return false;
    const std::size_t quote = attributes.find('"', equals + 2);
    if (quote == std::string_view::npos) return false;
    const std::string_view name = attributes.substr(1, equals - 1);
    const std::string_view value = attributes.substr(equals + 2, quote - equals - 2);
    // A value holding '&' is refused, so entity references inside attributes are never decoded
    // here.
    if (name.find_first_of(" <>\"&") != std::string_view::npos || value.find_first_of("<&") != std::string_view::npos)
      return false;
    take(name, value);
    attributes.remove_prefix(quote + 1);
  }
  return true;
}

}  // namespace

std::string_view SheetRows::pass(std::string_view bytes, bool last) {
  forward_.clear();
  // Consumed bytes are dropped first, so pending_ holds only unread bytes, and forward_ is rebuilt
  // on each call.
  pending_.erase(0, next_);
  next_ = 0;
  pending_.append(bytes);
  if (where_ == Where::Before) {
    const std::size_t open = pending_.find(kOpen);
    if (open == std::string::npos) {
      // The tag may be cut by the chunk's end: its first bytes wait.
      const std::size_t keep = last ? 0 : std::min(pending_.size(), kOpen.size() - 1);
      forward_.assign(pending_, 0, pending_.size() - keep);
      next_ = pending_.size() - keep;
      return forward_;
    }
    forward_.assign(pending_, 0, open + kOpen.size());
    next_ = open + kOpen.size();
    where_ = Where::Rows;
  }
  while (where_ == Where::Rows && !malformed && scanElement()) {
  }
  if (where_ == Where::Rows && last) malformed = true;  // cut short
  // The rows already consumed are never forwarded; only what follows the point reached goes on.
  if (where_ == Where::After || malformed) {
    forward_.append(pending_, next_, std::string::npos);
    next_ = pending_.size();
  }
  return forward_;
}

bool SheetRows::scanElement() {
  const std::size_t open = pending_.find('<', next_);
  // A tag that has not yet begun in the buffer leaves everything pending for the next chunk.
  if (open == std::string::npos) return false;
  // Text stands only inside <t>.
  if (depth_ == 4) {
    // Inside <t>, the text before '<' is decoded into text_ and consumed even if the tag is still
    // incomplete, so a later call cannot append it twice.
    if (!cellText(open)) return !(malformed = true);
  } else if (open != next_) {
    // Any other byte between tags, whitespace included, makes the rows malformed.
    return !(malformed = true);
  }
  const std::size_t close = pending_.find('>', open);
  // An unfinished tag waits for more bytes; next_ still points at its '<'.
  if (close == std::string::npos) return false;
  std::string_view tag(pending_.data() + open + 1, close - open - 1);
  next_ = close + 1;
  const bool closing = !tag.empty() && tag[0] == '/';
  const bool empty = !closing && !tag.empty() && tag.back() == '/';
  if (closing) tag.remove_prefix(1);
  if (empty) tag.remove_suffix(1);
  const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
  const std::string_view name = tag.substr(0, nameEnd);
  const std::string_view attributes = tag.substr(nameEnd);
  static constexpr std::string_view kNames[] = {"sheetData", "row", "c", "is", "t"};
  // An opening tag goes one level down; its name is the one of that level.
  const int level = closing ? depth_ : depth_ + 1;
  // level > 4 is tested first, so kNames is never indexed past its end. A closing tag must name
  // the current level, which rejects mismatched nesting.
  if (level > 4 || kNames[level] != name || (closing && !attributes.empty())) return !(malformed = true);
  if (closing) {
    if (level == 0) {
      forward_.append(kClose);
      where_ = Where::After;
      // Returning false ends the loop in pass, which then forwards the rest of the part.
      return false;
    }
    // A cell counts only if a <t> opened inside it. Texts of several <t> in one cell join in
    // text_, which is cleared at each opening <c>.
    if (level == 2 && hasText_) read.add(row_, column_, text_);
    --depth_;
    return true;
  }
  bool referenced = false;
  const bool wellFormed = readAttributes(attributes, [&](std::string_view key, std::string_view value) {
    // Only the r attribute of a <c> is read; the other attributes need only be well formed.
    if (level == 2 && key == "r") referenced = readReference(value, row_, column_);
  });
  if (!wellFormed || (level == 2 && !referenced) || (level == 3 && !attributes.empty())) return !(malformed = true);
  if (level == 2) {
    hasText_ = false;
    text_.clear();
  }
  if (level == 4) hasText_ = true;
  // A self-closing element leaves the depth as it was. An empty <t/> still marks its cell as
  // holding an empty text.
  if (!empty) depth_ = level;
  return true;
}

bool SheetRows::cellText(std::size_t end) {
  const bool decoded = appendDecoded(std::string_view(pending_.data() + next_, end - next_), text_);
  // next_ moves past the text even when decoding fails, since the caller then stops on malformed.
  next_ = end;
  return decoded;
}
