#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Checksum.h"

// The cells given to a worksheet, (row, column, text) in the order given,
// folded into a digest to compare with what the written file holds, each
// text as the library writes it.
class CellDigest {
 public:
  void add(std::size_t row, std::size_t column, std::string_view text);
  bool operator==(const CellDigest& other) const { return hash_ == other.hash_ && cells_ == other.cells_; }

 private:
  std::uint64_t hash_ = kChecksumStart;
  std::size_t cells_ = 0;
};

// Reads the package at fd back in full before it is named: every part is
// XML from its declaration to its end, and the worksheet at sheetPart holds exactly the cells of
// `written`, each an inline text. Throws OfficeFileError otherwise.
void CheckWorkbookWhole(int fd, const std::string& sheetPart, const CellDigest& written, const std::string& path);
