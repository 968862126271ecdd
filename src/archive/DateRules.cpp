/*
 * Reads typed dates against a given current year, and writes dates and times in the program's
 * dd/mm/yyyy and hh:nn forms. It also maps Italian month names to their numbers. ConvertiData goes
 * through scanNumbers, completeYear and daysIn, in that order. The reading allocates nothing,
 * since it runs for every card.
 */
#include "DateRules.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "TextParts.h"

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be between 1 and 12. ConvertiData checks this before calling.
int daysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

struct Number {
  int value;
  int digits;
};

struct Numbers {
  std::array<Number, 3> at;
  std::size_t count = 0;
};

// Splits "d / m / y" into its numbers; nullopt on anything else. Read for
// every card of a summary, so nothing is allocated.
std::optional<Numbers> scanNumbers(std::string_view text) {
  Numbers numbers;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  while (true) {
    skipBlanks();
    Number n{0, 0};
    // Reading stops at a fifth digit, so an over-long number is refused by the next check instead
    // of growing the value.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n.digits < 5) {
      n.value = n.value * 10 + (text[i] - '0');
      ++n.digits;
      ++i;
    }
    if (n.digits == 0 || n.digits > 4) return std::nullopt;
    numbers.at[numbers.count++] = n;
    skipBlanks();
    if (i == text.size()) break;
    // A fourth number fails, and so does any character between numbers other than '/'. "5/3/"
    // fails because no digits follow the last '/'.
    if (text[i] != '/' || numbers.count == 3) return std::nullopt;
    ++i;
  }
  if (numbers.count < 2) return std::nullopt;
  return numbers;
}

// For example, with current year 2080 and short year 20: 2000 + 20 = 2020, which is below 2030, so
// the result is 2120.
int completeYear(int shortYear, int currentYear) {
  int year = currentYear / 100 * 100 + shortYear;
  if (year < currentYear - 50) year += 100;
  if (year > currentYear + 49) year -= 100;
  return year;
}

std::string twoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

}  // namespace

Momento Adesso() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a caller-owned tm. tm_year counts from 1900 and tm_mon starts at 0, hence
  // the + 1900 and + 1.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool DataCalendario::operator<(const DataCalendario& other) const {
  // std::tie compares year, then month, then day.
  return std::tie(anno, mese, giorno) < std::tie(other.anno, other.mese, other.giorno);
}

bool DataCalendario::operator==(const DataCalendario& other) const {
  return anno == other.anno && mese == other.mese && giorno == other.giorno;
}

std::optional<DataCalendario> ConvertiData(std::string_view text, int currentYear) {
  const auto numbers = scanNumbers(text);
  if (!numbers) return std::nullopt;
  // The first number is the day and the second the month. The year stays currentYear when only two
  // numbers were typed.
  DataCalendario date{currentYear, numbers->at[1].value, numbers->at[0].value};
  if (numbers->count == 3) {
    const Number year = numbers->at[2];
    // Three or four digits are taken as written: "0099" is the year 99, and "0000" fails the year
    // check below.
    date.anno = year.digits <= 2 ? completeYear(year.value, currentYear) : year.value;
  }
  if (date.anno < 1 || date.mese < 1 || date.mese > 12) return std::nullopt;
  // 29/02/2023 fails here; 29/02/2024 passes.
  if (date.giorno < 1 || date.giorno > daysIn(date.mese, date.anno)) return std::nullopt;
  return date;
}

bool DataValida(std::string_view text, int currentYear) { return ConvertiData(text, currentYear).has_value(); }

std::string TestoGiorno(int giorno, int mese, int anno) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", giorno, mese, anno);
  return buffer;
}

std::string TestoDataIso(std::string_view iso) {
  const auto digits = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return -1;
      value = value * 10 + (iso[i] - '0');
    }
    return value;
  };
  const int year = digits(0, 4);
  const int month = digits(5, 2);
  const int day = digits(8, 2);
  // The digit checks come first. Once all three succeed, the text has at least ten characters, so
  // reading positions 4 and 7 stays inside it.
  if (year < 0 || month < 0 || day < 0 || iso[4] != '-' || iso[7] != '-') return std::string(iso);
  std::string date = TestoGiorno(day, month, year);
  // For example, "2024-03-05T10:30:00" gives "05/03/2024 10:30", while "2024-03-05T00:00:00" gives
  // just "05/03/2024".
  if (iso.size() >= 16 && iso[10] == 'T' && iso.substr(11, 5) != "00:00") date += " " + std::string(iso.substr(11, 5));
  return date;
}

std::string TestoData(const Momento& m) { return TestoGiorno(m.giorno, m.mese, m.anno); }

std::string TestoOra(const Momento& m) { return twoDigits(m.ora) + ":" + twoDigits(m.minuto); }

std::string TestoOraLunga(const Momento& m) { return TestoOra(m) + ":" + twoDigits(m.secondo); }

// Characters are counted, not digits.
bool AnnoDigitato(std::string_view yearText) { return yearText.size() >= 4; }

const char* const kNomiMesi[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                   "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

std::string NumeroMese(const std::string& name) {
  for (int i = 0; i < 12; ++i)
    if (Trim(name) == kNomiMesi[i]) return (i < 9 ? "0" : "") + std::to_string(i + 1);
  return {};
}
