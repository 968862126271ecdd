#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ReadCards.h"
#include "RowStore.h"

// The period summary: the cards of one expense type between two dates.

// day + "/" + month number + "/" + year, each trimmed: 05, Marzo, 2024 -> 05/03/2024.
std::string DataDaElenchi(const std::string& day, const std::string& monthName, const std::string& year);

// Why an interval is refused; the message names the dates as built.
struct RifiutoIntervallo {
  enum Campo { Inizio, Fine, Ordine } campo;  // Inizio and Fine: the day list gets the focus
  std::string text;                           // UTF-8
};

std::optional<RifiutoIntervallo> VerificaIntervallo(const std::string& start, const std::string& end, int currentYear);

struct Riepilogo {
  LetturaSchede lettura;
  RowStore rows;            // the wide rows of the listed cards, in file order
  std::string count = "0";  // "0" unless the listing completed
  std::string total = "0";  // completed to two decimals, or the last running sum on a failure
  bool complete = false;    // every card read and the total completed
};

// Lists the cards of archivePath whose date lies in [start, end] and whose
// type contains the filter (trimmed, A-Z lower-cased on both sides). A missing
// archive is created empty. A card whose date or amount cannot be read ends
// the listing there.
Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear);
// The same, each row handed to sink as it is written rather than kept.
Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear, const RowSink& sink);
