#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Bounds on what a file to import may make the readers keep: more than any
// card can use, so that a hostile or broken file is refused (or its row is)
// quickly and in little memory, never read to its end at any cost.

// A cell's text past this many bytes is cut there: the longest field takes
// 250 characters, so nothing a card keeps is lost.
constexpr std::size_t kTestoCellaMassimo = 1024;
// The columns a worksheet has (A to XFD).
constexpr std::size_t kColonneMassime = 16384;
// Cells kept over all rows, counting the empty ones before a row's last text.
constexpr std::size_t kCelleMassime = std::size_t(1) << 21;
// Bytes of text kept over all rows.
constexpr std::size_t kTestoMassimo = std::size_t(64) << 20;
// One line of a CSV file (a row, with the line breaks inside its quotes).
constexpr std::size_t kRigaCsvMassima = std::size_t(64) << 10;
// The texts a workbook shares between its cells.
constexpr std::size_t kTestiCondivisiMassimi = kCelleMassime;
// A part of a workbook may grow this much when unpacked: far more than XML
// packs, short of the bombs that unpack to gigabytes.
constexpr std::uint64_t kParteMinimaConcessa = std::uint64_t(16) << 20;
constexpr std::uint64_t kFattoreCompressione = 50;

// A refusal lists this many rows, then says how many more there are.
constexpr std::size_t kRifiutiElencati = 100;

// Characters of a heading or a cell quoted in a message.
constexpr std::size_t kCitazioneMassima = 80;

// The UTF-8 text as a message quotes it: cut after kCitazioneMassima
// characters with "…", so that a message stays readable whatever the file holds.
std::string Citazione(std::string_view utf8);

// Cuts a UTF-8 text to at most `bytes` bytes, never inside a character.
void TroncaUtf8(std::string& utf8, std::size_t bytes);
