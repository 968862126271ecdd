#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "RecordView.h"
#include "TSchedaSpesa.h"

// How a reading of every card of an archive ended. Every list, total, grid
// and chart reads its cards through LeggiSchede, so all of them stop, and
// say so, the same way.
struct LetturaSchede {
  bool opened = false;        // false: the archive could not be opened (or created) at all
  bool complete = false;      // every card read and taken
  std::size_t stoppedAt = 0;  // not complete: the card the reading stopped at (1 for the first), 0 if not opened
  std::string error;          // the archive failed (open, read, close): why; empty when a card was refused
};

// Reads every card of the archive once, in file order, under a lock shared
// with other readers; a missing archive is created empty. take(card,
// position) returns false for a card it cannot take (a date or an amount it
// cannot read), which ends the reading at that card. Never throws for the
// archive: a failure ends the reading and is told in the result, and the
// cards taken so far stay taken.
LetturaSchede LeggiSchede(const std::string& archivePath,
                          const std::function<bool(const TSchedaSpesa& card, std::size_t position)>& take);
// The same, each card read in place, for the passes that read every card of
// a large archive and need only some of its fields. counted, when given, is
// told the number of cards before the first is read, so that what is built
// from them can be sized once.
LetturaSchede LeggiRecord(const std::string& archivePath,
                          const std::function<bool(const RecordView& card, std::size_t position)>& take,
                          const std::function<void(std::size_t cards)>& counted = nullptr);

// What to tell the user of a reading that did not complete, in UTF-8: the
// archive message when the archive could not be opened, otherwise
// incompleteText with %1 replaced by the card the reading stopped at. Empty
// for a complete reading.
std::string SpiegaLettura(const LetturaSchede& reading, const std::string& incompleteText);
