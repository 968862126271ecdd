/*
 * Single-byte text helpers: trimming, A-to-Z case changes and dropping control characters. They
 * also give an accent-blind order through a 256-entry table built once at start-up. The case-blind
 * substring search needs its pattern already lower-cased A to Z and tests sixteen start positions
 * per step with GCC vector types.
 */
#include "TextParts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

char lowerAZ(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAZ(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every byte up to the space counts as blank, control characters included; bytes from 128 up never
// do, since they are taken as unsigned.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// BaseLetter for every byte, worked out once.
std::array<char, 256> baseLetters() {
  // The table starts as identity, then A to Z are lowered, then the accented ranges overwrite
  // their entries; bytes in no range keep their own value.
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<char>(byte);
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] = static_cast<char>(c - 'A' + 'a');
  struct Accented {
    unsigned char first;
    unsigned char last;
    char base;
  };
  static constexpr Accented kAccented[] = {
      {0xC0, 0xC5, 'a'}, {0xE0, 0xE5, 'a'}, {0xC8, 0xCB, 'e'}, {0xE8, 0xEB, 'e'}, {0xCC, 0xCF, 'i'}, {0xEC, 0xEF, 'i'},
      {0xD2, 0xD6, 'o'}, {0xF2, 0xF6, 'o'}, {0xD8, 0xD8, 'o'}, {0xF8, 0xF8, 'o'}, {0xD9, 0xDC, 'u'}, {0xF9, 0xFC, 'u'},
      {0xC7, 0xC7, 'c'}, {0xE7, 0xE7, 'c'}, {0xD1, 0xD1, 'n'}, {0xF1, 0xF1, 'n'}, {0xDD, 0xDD, 'y'}, {0xFD, 0xFD, 'y'},
      {0xFF, 0xFF, 'y'}, {0x9F, 0x9F, 'y'}, {0x8A, 0x8A, 's'}, {0x9A, 0x9A, 's'}, {0x8E, 0x8E, 'z'}, {0x9E, 0x9E, 'z'}};
  for (const Accented& letters : kAccented)
    for (int byte = letters.first; byte <= letters.last; ++byte) table[byte] = letters.base;
  return table;
}

const std::array<char, 256> kBaseLetters = baseLetters();

}  // namespace

char BaseLetter(char c) { return kBaseLetters[static_cast<unsigned char>(c)]; }

bool AlphabeticallyBefore(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(BaseLetter(a[i]));
    const auto y = static_cast<unsigned char>(BaseLetter(b[i]));
    // Compared as unsigned, so bytes from 128 up sort after ASCII. "Zeta" is not before "alfa",
    // decided at the first letter since 'z' > 'a'.
    if (x != y) return x < y;
  }
  // A tie over the common part puts the shorter text first: "abc" comes before "ABCD", while "Ab"
  // and "ab" are neither before the other.
  return a.size() < b.size();
}

std::string_view TrimmedView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string LeftPart(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

std::string MaiuscoleAZ(std::string text) {
  for (char& c : text) c = upperAZ(c);
  return text;
}

std::string MinuscoleAZ(std::string text) {
  for (char& c : text) c = lowerAZ(c);
  return text;
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Carriage returns and other control characters are dropped and line feeds and tabs kept, so
  // "\r\n\r\n" and "\n\r\n\r" both become "\n\n".
  for (const char c : text)
    if (c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 32) out += c;
  return out;
}

namespace {

bool equalsLowerAZ(const char* text, std::string_view wanted) {
  // Only the text side is lowered, because wanted is taken as already lower-cased; FindLowerAZ
  // calls this only where wanted.size() bytes remain.
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (lowerAZ(text[i]) != wanted[i]) return false;
  return true;
}

}  // namespace

std::size_t FindLowerAZ(std::string_view text, std::string_view wanted) {
  const std::size_t length = wanted.size();
  if (length == 0) return 0;
  if (length > text.size()) return std::string_view::npos;
  const std::size_t lastStart = text.size() - length;
  // Sixteen places at a time, a place kept when its first and its last
  // character match in either case; only those are compared whole.
  using Block = unsigned char __attribute__((vector_size(16)));
  const auto splat = [](char c) { return Block{} + static_cast<unsigned char>(c); };
  // A letter of wanted is matched in either case; for a non-letter upperAZ returns it unchanged,
  // so both splats hold the same byte.
  const Block firstLower = splat(wanted.front()), firstUpper = splat(upperAZ(wanted.front()));
  const Block lastLower = splat(wanted.back()), lastUpper = splat(upperAZ(wanted.back()));
  std::size_t at = 0;
  // The bound keeps all sixteen starts valid, and the second load, ending at at+15+length-1, stays
  // inside text. With 40 bytes and a 5-byte wanted, lastStart is 35, so blocks start at 0 and 16
  // and starts 32 to 35 go to the tail loop.
  for (; at + 16 <= lastStart + 1; at += 16) {
    Block first, last;
    std::memcpy(&first, text.data() + at, 16);
    std::memcpy(&last, text.data() + at + length - 1, 16);
    const auto kept = ((first == firstLower) | (first == firstUpper)) & ((last == lastLower) | (last == lastUpper));
    std::uint64_t halves[2];
    std::memcpy(halves, &kept, 16);
    // Each lane of kept is all ones or all zeros, so both halves being zero means no start in this
    // block can match.
    if ((halves[0] | halves[1]) == 0) continue;
    for (std::size_t i = 0; i < 16; ++i)
      if (kept[i] && equalsLowerAZ(text.data() + at + i, wanted)) return at + i;
  }
  for (; at <= lastStart; ++at)
    if (equalsLowerAZ(text.data() + at, wanted)) return at;
  return std::string_view::npos;
}

bool ContainsLowerAZ(std::string_view text, std::string_view wanted) {
  return FindLowerAZ(text, wanted) != std::string_view::npos;
}
