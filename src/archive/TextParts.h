#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small text routines shared by the record, the number rules and the rows.
// Texts are single-byte (Windows-1252), so one byte is one character.

// Removes characters of code 32 or below at both ends.
std::string Trim(std::string_view text);
std::string_view TrimmedView(std::string_view text);

// The first n characters, or all of the text when it is shorter.
std::string LeftPart(std::string_view text, std::size_t n);

// Upper-cases a to z only; accented letters stay as they are.
std::string MaiuscoleAZ(std::string text);

// Lower-cases A to Z only: accented and other letters must match exactly.
std::string MinuscoleAZ(std::string text);

// The letter a Windows-1252 character stands for when texts are put in
// order or compared as an Italian reader does: lower case, without its
// accent ('È' -> 'e'); any other character as it is.
char BaseLetter(char c);

// Whether a comes before b as an Italian reader orders them: letter by
// letter on BaseLetter, then by code for other characters (unsigned).
bool AlphabeticallyBefore(std::string_view a, std::string_view b);

// Where wanted, already lower-cased A to Z, first occurs in text lower-cased
// A to Z (npos: nowhere; an empty wanted at 0): the searches' test, with no
// copy of the text, sixteen places at a time.
std::size_t FindLowerAZ(std::string_view text, std::string_view wanted);
bool ContainsLowerAZ(std::string_view text, std::string_view wanted);

// Whether the text holds a control character (below 0x20, or 0x7F), which
// no box can type and no field may hold.
bool HasControlCharacter(std::string_view text);

// Message texts separate paragraphs with "\n\r\n\r" or "\r\n\r\n"; shown on
// today's desktops and terminals every such run is a plain line feed, and no
// other control character is shown.
std::string DisplayText(std::string_view text);
