#pragma once

#include <optional>
#include <string>
#include <vector>

// What the register shows after rebuilding its list from an archive.
struct ElencoRicostruito {
  bool listReplaced;              // false: the archive could not be opened, the list keeps its rows
  std::vector<std::string> rows;  // rows in file order; row i stands for card i + 1
  std::string total;              // the total label's new text
  bool complete;                  // false: stopped at a failure, which nobody reports
};

// Rows and total of the whole archive, read in one pass; a missing archive is
// created empty. totalBefore is the total label's text before the rebuild.
// On a failure the rows so far stay (the failing card's included) and the
// total keeps the last running sum written, neither rounded nor completed.
ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore);

// Rounds a running total to cents and completes it to two decimals.
// Nullopt when the text is not a number.
std::optional<std::string> TotaleFinale(const std::string& runningTotal);
