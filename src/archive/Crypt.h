#pragma once

#include <stdexcept>
#include <string>

// The scrambling of the stored password: a running 16-bit key, started at
// 0x2DDF and advanced with each scrambled byte, is XORed (its high byte) into
// each character; the result is written as upper-case hexadecimal text.

// Text (single-byte) to hexadecimal text, two digits per character.
std::string Codifica(const std::string& text);

// Thrown by Decodifica when a pair of digits is not a hexadecimal number.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hexadecimal text back to the text; a trailing odd digit is ignored.
std::string Decodifica(const std::string& hex);
