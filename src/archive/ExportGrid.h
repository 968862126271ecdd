#pragma once

#include <array>
#include <string>
#include <vector>

#include "ReadCards.h"

// The year's grid of the export: a heading row, then one row per card with
// its position and its twelve fields, trimmed. Texts are Windows-1252.
constexpr std::size_t kColonneGriglia = 13;
using RigaGriglia = std::array<std::string, kColonneGriglia>;

// The heading row: an empty corner, then each field's heading, which begins
// with a blank.
RigaGriglia IntestazioniGriglia();

struct GrigliaEsportazione {
  LetturaSchede lettura{true, true, 0, {}};  // not complete: the rows read so far are kept
  std::vector<RigaGriglia> cards;            // the card rows, in file order
};

// Reads the archive once (a missing one is created empty).
GrigliaEsportazione CaricaGriglia(const std::string& archivePath);

// The grid as the office files take it, in UTF-8, the heading row first:
// for the workbook every cell trimmed (so the headings lose their blank), for
// the document every cell as the grid shows it.
std::vector<std::vector<std::string>> TestiGriglia(const GrigliaEsportazione& grid, bool trimmed);
