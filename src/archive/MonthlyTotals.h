#pragma once

#include <array>
#include <string>

#include "ReadCards.h"

// The statistics: the amounts of a year's cards added up by month.
struct TotaliMensili {
  LetturaSchede lettura;                   // not complete: the sums stop at the card it names
  std::array<std::string, 12> accumulati;  // each month's sum as written while adding ("0" for none)
  std::array<double, 12> arrotondati;      // each month's sum rounded to a whole euro
};

// Reads the archive once (a missing one is created empty) and adds each
// card's amount to its month when its date, read as the register reads
// dates, falls in `year`. Cards of other years and dates that cannot be read
// count nowhere. The reading stops at a counted card whose amount is not a
// number.
TotaliMensili CalcolaTotaliMensili(const std::string& archivePath, int year);
