#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The period summary: the cards of one expense type between two dates.

// "Gennaio" .. "Dicembre".
extern const char* const kNomiMesi[12];

// The two-digit number of a month name ("Marzo" -> "03"); empty if unknown.
std::string NumeroMese(const std::string& name);

// day + "/" + month number + "/" + year, each trimmed: 05, Marzo, 2024 -> 05/03/2024.
std::string DataDaElenchi(const std::string& day, const std::string& monthName, const std::string& year);

// Why an interval is refused; the message names the dates as built.
struct RifiutoIntervallo {
  enum Campo { Inizio, Fine, Ordine } campo;  // Inizio and Fine: the day list gets the focus
  std::string text;                           // UTF-8
};

std::optional<RifiutoIntervallo> VerificaIntervallo(const std::string& start, const std::string& end, int currentYear);

// Lower-cases A to Z only: accented and other letters must match exactly.
std::string MinuscoleAZ(std::string text);

struct Riepilogo {
  std::vector<std::string> rows;   // the wide rows of the listed cards, in file order
  std::vector<std::size_t> cards;  // the card each row stands for
  std::string count;               // "0" unless the listing completed
  std::string total;               // completed to two decimals, or the last running sum on a failure
  bool complete;                   // false: stopped early
  std::size_t unreadableCard;      // the card whose date or amount could not be read; 0 for any other failure
};

// Lists the cards of archivePath whose date lies in [start, end] and whose
// type contains the filter (trimmed, A-Z lower-cased on both sides). A missing
// archive is created empty. A card whose date or amount cannot be read ends
// the listing there.
Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear);
