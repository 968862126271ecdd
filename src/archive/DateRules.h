#pragma once

#include <optional>
#include <string>
#include <string_view>

// A moment of the local clock. "Now" reaches the rules only as a value, so
// callers (and tests) decide what today is.
struct Momento {
  int anno;
  int mese;
  int giorno;
  int ora;
  int minuto;
  int secondo;
};

// The system's local time.
Momento Adesso();

struct DataCalendario {
  int anno;
  int mese;
  int giorno;
  bool operator<(const DataCalendario& other) const;
  bool operator==(const DataCalendario& other) const;
};

// Reads day/month/year separated by "/", blanks skipped. Two numbers are day
// and month of currentYear. A one- or two-digit year is placed in the hundred
// years from currentYear - 50 to currentYear + 49 (in 2026: 76 is 1976, 75 is
// 2075). The day must exist in that month and year.
std::optional<DataCalendario> ConvertiData(std::string_view text, int currentYear);

bool DataValida(std::string_view text, int currentYear);

// A year box names a year once four characters are typed.
bool AnnoDigitato(std::string_view yearText);

// "Gennaio" .. "Dicembre".
extern const char* const kNomiMesi[12];

// The two-digit number of a month name ("Marzo" -> "03"); empty if unknown.
std::string NumeroMese(const std::string& name);

// dd/mm/yyyy: the one way the program writes a date.
std::string TestoGiorno(int giorno, int mese, int anno);

// A date of the ISO form office files hold (2024-03-05, 2024-03-05T10:30:00)
// as dd/mm/yyyy, with " hh:nn" after it unless the time is midnight; any
// other text as it is.
std::string TestoDataIso(std::string_view iso);

std::string TestoData(const Momento& m);      // dd/mm/yyyy
std::string TestoOra(const Momento& m);       // hh:nn
std::string TestoOraLunga(const Momento& m);  // hh:nn:ss
