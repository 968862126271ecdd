#pragma once

#include <optional>
#include <string>
#include <string_view>

// The archive stores single-byte Windows-1252 text; the rest of the program
// speaks UTF-8. These two conversions are the only crossing between them.
namespace cp1252 {

// Nullopt when the text is not valid UTF-8 or holds a character the code
// page has no byte for.
std::optional<std::string> fromUtf8(std::string_view utf8);

// As fromUtf8, reading the control pictures of toVisibleUtf8 back as the
// control characters they stand for.
std::optional<std::string> fromVisibleUtf8(std::string_view utf8);

// A Unicode code point (up to U+10FFFF) in UTF-8, appended to out.
void appendCodePoint(std::string& out, char32_t cp);

std::string toUtf8(std::string_view ansi);
// The same, appended to out.
void appendUtf8(std::string& out, std::string_view ansi);

// As toUtf8, with every control character (below 0x20, and 0x7F) shown as
// its Unicode control picture (U+2400 to U+241F, U+2421: a line feed is
// "\u240A"), so a text from an older or damaged archive stays on one line.
std::string toVisibleUtf8(std::string_view ansi);
// The same, appended to out.
void appendVisibleUtf8(std::string& out, std::string_view ansi);

// True when the code page has a byte for this Unicode code point.
bool canHold(char32_t codePoint);

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or
// code points past Unicode, nothing cut short.
bool validUtf8(std::string_view bytes);

}  // namespace cp1252
