#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextParts.h"

// What the readers of a file to import (a CSV file, a workbook) hand over:
// its rows, each with the line it starts on, so a refusal names that line.
struct RigaImportazione {
  std::size_t riga;                // 1 for the first line of the file, or the worksheet's row number
  std::vector<std::string> celle;  // UTF-8 texts, the first column first
};

// A row whose cells hold blanks at most.
inline bool RigaVuota(const RigaImportazione& row) {
  return std::all_of(row.celle.begin(), row.celle.end(),
                     [](const std::string& cell) { return TrimmedView(cell).empty(); });
}

// The rows of the sheet read from a workbook, with the names of all its
// sheets in order, so that a refusal can name the others.
struct FoglioLetto {
  std::string nome;
  std::vector<std::string> fogli;
  std::vector<RigaImportazione> righe;
};

// Which sheet to read: empty for the first, a number from 1, or a name
// (blanks at both ends and letter case aside).
using SceltaFoglio = std::string;

// A file that cannot be read as a CSV file or a workbook at all; the text
// says why, in Italian.
class ErroreImportazione : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
