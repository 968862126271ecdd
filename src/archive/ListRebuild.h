#pragma once

#include <cstddef>
#include <string>

#include "ReadCards.h"
#include "RowStore.h"
#include "RunningTotal.h"

// What the register shows after rebuilding its list from an archive.
struct ElencoRicostruito {
  LetturaSchede lettura;  // not opened: the list keeps its rows
  RowStore rows;          // rows in file order, each with the card it stands for
  std::string total;      // the total label's new text
  bool complete = false;  // every card listed and the total completed
};

// Rows and total of the whole archive, read in one pass; a missing archive is
// created empty. totalBefore is the total label's text before the rebuild.
// On a failure the rows so far stay (the failing card's included) and the
// total keeps the last running sum written, neither rounded nor completed.
// The rows are written in room's memory, emptied first: a list rebuilt again
// and again asks the system for no new memory.
ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore,
                                     RowStore room = RowStore());
// The same, each row handed to sink as it is written rather than kept (rows
// stays empty): the command line prints a whole year without holding it.
ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore,
                                     const RowSink& sink);
