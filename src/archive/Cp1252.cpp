#include "Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace cp1252 {
namespace {

// Code points of bytes 0x80-0x9F. The five bytes Windows leaves undefined
// map to the C1 control of the same value, so every byte survives a round trip.
constexpr char32_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<unsigned char> byteFor(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

char32_t codePointOf(unsigned char byte) { return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : byte; }

// Decodes one UTF-8 sequence at pos; nullopt on malformed input.
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else
    return std::nullopt;
  if (pos + extra >= s.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms (C0 80 for NUL), surrogates and code points past Unicode are malformed.
  constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  pos += extra + 1;
  return cp;
}

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

// The control character a control picture stands for, or the code point itself.
char32_t unpictured(char32_t cp) {
  if (cp >= kControlPictures && cp < kControlPictures + 0x20) return cp - kControlPictures;
  return cp == kDeletePicture ? 0x7F : cp;
}

std::optional<std::string> decode(std::string_view utf8, bool pictures) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const auto cp = nextCodePoint(utf8, pos);
    if (!cp) return std::nullopt;
    const auto byte = byteFor(pictures ? unpictured(*cp) : *cp);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace

void appendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<std::string> fromUtf8(std::string_view utf8) { return decode(utf8, false); }

std::optional<std::string> fromVisibleUtf8(std::string_view utf8) { return decode(utf8, true); }

std::string toUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  appendUtf8(out, ansi);
  return out;
}

void appendUtf8(std::string& out, std::string_view ansi) {
  for (const char c : ansi) appendCodePoint(out, codePointOf(static_cast<unsigned char>(c)));
}

namespace {

// A byte's UTF-8 as appendVisibleUtf8 writes it: up to three bytes.
struct VisibleUtf8 {
  char bytes[4];
  std::size_t length;
};

const std::array<VisibleUtf8, 256> kVisibleUtf8 = [] {
  std::array<VisibleUtf8, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    const char32_t cp = c < 0x20 ? kControlPictures + c : c == 0x7F ? kDeletePicture : codePointOf(c);
    std::string utf8;
    appendCodePoint(utf8, cp);
    utf8.copy(table[c].bytes, utf8.size());
    table[c].length = utf8.size();
  }
  return table;
}();

// The high bit of every byte of eight that is not printable ASCII (0x20 to
// 0x7E), tested at once; the lowest one set is exact, those above it may not be.
std::uint64_t notPrintable(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto below = [](std::uint64_t x, std::uint64_t n) { return (x - kOnes * n) & ~x & kHighBits; };
  return (bytes & kHighBits) | below(bytes, 0x20) | below(bytes ^ (kOnes * 0x7F), 1);
}

// How many of eight bytes, loaded as one number, come before the first marked one.
int bytesBefore(std::uint64_t marked) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_clzll(marked) / 8;
#else
  return __builtin_ctzll(marked) / 8;
#endif
}

}  // namespace

// Into room for three bytes a character, then cut to what was written:
// every row of a listing goes through here. Printable ASCII, most of any
// row, goes across eight bytes at a time; other bytes by table.
void appendVisibleUtf8(std::string& out, std::string_view ansi) {
  const std::size_t start = out.size();
  out.resize(start + 3 * ansi.size());
  char* at = out.data() + start;
  for (std::size_t i = 0; i < ansi.size();) {
    if (i + 8 <= ansi.size()) {
      std::uint64_t eight;
      std::memcpy(&eight, ansi.data() + i, 8);
      std::memcpy(at, &eight, 8);
      const std::uint64_t marked = notPrintable(eight);
      const int plain = marked == 0 ? 8 : bytesBefore(marked);
      at += plain;
      i += static_cast<std::size_t>(plain);
      if (plain == 8) continue;
    }
    const VisibleUtf8& utf8 = kVisibleUtf8[static_cast<unsigned char>(ansi[i++])];
    std::memcpy(at, utf8.bytes, 3);
    at += utf8.length;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string toVisibleUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  appendVisibleUtf8(out, ansi);
  return out;
}

bool canHold(char32_t codePoint) { return byteFor(codePoint).has_value(); }

bool validUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();)
    if (!nextCodePoint(bytes, pos)) return false;
  return true;
}

}  // namespace cp1252
