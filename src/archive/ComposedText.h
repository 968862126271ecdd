#pragma once

#include <string>
#include <string_view>

// UTF-8 text with every letter followed by a combining accent (as some
// systems write "à": "a" then U+0300) joined into the one character that
// carries it, where Windows-1252 has one: the Unicode composed form (NFC)
// for every letter a card can hold. Anything else passes unchanged.
std::string ComponiAccenti(std::string_view utf8);
