/*
 * Cuts UTF-8 text by characters for quoting and by bytes for keeping, telling a character's first
 * byte from its continuation bytes (10xxxxxx), so that neither cut falls inside a character.
 */
#include "ImportLimits.h"

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string Citazione(std::string_view utf8) {
  std::size_t characters = 0;
  std::size_t end = 0;
  while (end < utf8.size() && characters < kCitazioneMassima) {
    // Each pass takes one lead byte and its continuation bytes. A text of 81 characters therefore
    // keeps its first 80, followed by "…".
    ++end;
    while (end < utf8.size() && continuationByte(utf8[end])) ++end;
    ++characters;
  }
  return std::string(utf8.substr(0, end)) + (end < utf8.size() ? "…" : "");
}

void TroncaUtf8(std::string& utf8, std::size_t bytes) {
  if (utf8.size() <= bytes) return;
  while (bytes > 0 && continuationByte(utf8[bytes])) --bytes;
  utf8.resize(bytes);
}
