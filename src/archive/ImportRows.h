#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// What the readers of a file to import (a CSV file, a workbook) hand over:
// its rows, each with the line it starts on, so a refusal names that line.
struct RigaImportazione {
  std::size_t riga;                // 1 for the first line of the file, or the worksheet's row number
  std::vector<std::string> celle;  // UTF-8 texts, the first column first
};

// A file that cannot be read as a CSV file or a workbook at all; the text
// says why, in Italian.
class ErroreImportazione : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
