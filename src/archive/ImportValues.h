#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the cells of a file to import write figures, dates and times, as
// banks, card issuers and spreadsheets write them; read into the forms the
// register stores. Texts are UTF-8.

enum class SeparatoreDecimale { Virgola, Punto };

// A figure as written: a sign (before, or a minus after), a currency symbol
// or "EUR", blanks, thousands separators in groups of three, and the given
// decimal mark. The figure comes out as the register writes it: digits, a
// comma and the decimals as given ("-1.234,56 €" -> negative "1234,56").
struct CifraLetta {
  bool negativa = false;
  std::string testo;
};
std::optional<CifraLetta> LeggiCifra(std::string_view text, SeparatoreDecimale decimali);

// What a column's figures show of their decimal mark, all of them weighed:
// "12.50" and "1,234.56" show a point, "1,5" and "1.234,56" a comma; "1.234"
// alone could be either.
enum class IndizioDecimali { Nessuno, Virgola, Punto, Ambiguo, Contraddittorio };
IndizioDecimali DecimaliDellaColonna(const std::vector<std::string_view>& values);

// A date as dd/mm/yyyy, and the time written after it (hh:mm; empty when
// none, or midnight, which is how a date-only cell carries no time). Takes
// dd/mm/yyyy, d/m/yy, dd.mm.yyyy, dd-mm-yyyy and yyyy-mm-dd, a time after a
// blank or a "T"; two-digit years as the register reads them.
struct DataLetta {
  std::string data;
  std::string ora;
  // The date as written, when the register takes it as it stands (5/3/24,
  // 05/03/2024): kept so, an exported year imports back byte for byte.
  std::string comeScritta;
};
std::optional<DataLetta> LeggiData(std::string_view text, int currentYear);

// hh:mm or hh:mm:ss as hh:mm (seconds dropped).
std::optional<std::string> LeggiOra(std::string_view text);

// Money in cents, from a figure as the register writes it ("12,5" -> 1250);
// nullopt past two decimals or for anything else.
std::optional<long long> Centesimi(std::string_view figure);

// Cents as the register writes an amount: "1234,56".
std::string TestoCentesimi(long long cents);
