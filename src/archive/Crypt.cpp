/*
 * Turns the stored password into hexadecimal text and back. Both directions start from the same
 * key and advance it with the scrambled byte, which is the byte written in hex. So decoding sees
 * the same byte sequence and steps the key in the same way as encoding did.
 */
#include "Crypt.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kStartKey = 0x2DDF;

std::uint16_t advance(std::uint16_t key, unsigned char scrambled) {
  // The arithmetic is done in unsigned int and then cut back to 16 bits, so the key wraps around
  // rather than growing.
  return static_cast<std::uint16_t>((key + scrambled) * 0xA205u + 0xD5F9u);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string Codifica(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(text.size() * 2);
  std::uint16_t key = kStartKey;
  for (const char plain : text) {
    // Only the key's high byte is used. For example, with the start key the high byte is 0x2D, so
    // 'A' (0x41) becomes 0x6C and is written as "6C".
    const auto scrambled = static_cast<unsigned char>(static_cast<unsigned char>(plain) ^ (key >> 8));
    hex += kDigits[scrambled >> 4];
    hex += kDigits[scrambled & 0x0F];
    key = advance(key, scrambled);
  }
  return hex;
}

std::string Decodifica(const std::string& hex) {
  std::string text;
  std::uint16_t key = kStartKey;
  // Stepping in pairs while i + 1 is still inside the text drops a lone final digit. An empty text
  // gives an empty result.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]);
    const int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw ConversionError("'" + hex.substr(i, 2) + "' is not a valid hexadecimal value");
    const auto scrambled = static_cast<unsigned char>(high * 16 + low);
    text += static_cast<char>(scrambled ^ (key >> 8));
    key = advance(key, scrambled);
  }
  return text;
}
