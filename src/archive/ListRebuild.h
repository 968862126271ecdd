#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ReadCards.h"
#include "RunningTotal.h"

// What the register shows after rebuilding its list from an archive.
struct ElencoRicostruito {
  LetturaSchede lettura;           // not opened: the list keeps its rows
  std::vector<std::string> rows;   // rows in file order
  std::vector<std::size_t> cards;  // the card each row stands for
  std::string total;               // the total label's new text
  bool complete = false;           // every card listed and the total completed
};

// Rows and total of the whole archive, read in one pass; a missing archive is
// created empty. totalBefore is the total label's text before the rebuild.
// On a failure the rows so far stay (the failing card's included) and the
// total keeps the last running sum written, neither rounded nor completed.
ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore);
