#include "CellFormats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "DateRules.h"
#include "NumberText.h"

namespace {

constexpr long long kSecondsInDay = 86400;
constexpr double kLastSerial = 2958466;  // 1 January 10000

// Days since 1 January 1970 of a civil date, and back (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
  long long year;
  unsigned month;
  unsigned day;
};

Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

// The date of a whole serial. The 1900 system counts a 29 February 1900
// that never was (serial 60), as the spreadsheets it comes from do.
Civil dateOf(long long serial, bool from1904) {
  if (from1904) return civilFromDays(daysFromCivil(1904, 1, 1) + serial);
  if (serial == 60) return {1900, 2, 29};
  return civilFromDays(daysFromCivil(1899, 12, serial < 60 ? 31 : 30) + serial);
}

}  // namespace

TipoNumero TipoFormatoPredefinito(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return TipoNumero::Data;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return TipoNumero::Ora;
  if (id == 22) return TipoNumero::DataOra;
  return TipoNumero::Numero;
}

TipoNumero TipoCodiceFormato(const std::string& code) {
  bool date = false;
  bool time = false;
  char lastLetter = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    if (c == ';') break;  // the first section is the one for numbers like these
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string::npos) break;
      // Elapsed hours, minutes or seconds: [h]:mm.
      const char inside = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i + 1])));
      if (inside == 'h' || inside == 'm' || inside == 's') {
        time = true;
        lastLetter = inside;
      }
      i = close;
    } else if (c == 'd' || c == 'y') {
      date = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    } else if (c == 'm') {
      // Minutes right after hours or right before seconds; months otherwise.
      const std::size_t runEnd = std::min(code.find_first_not_of("mM", i), code.size());
      const std::size_t next = code.find_first_not_of(":. ", runEnd);
      const bool beforeSeconds =
          next != std::string::npos && std::tolower(static_cast<unsigned char>(code[next])) == 's';
      date = date || !(lastLetter == 'h' || beforeSeconds);
      i = runEnd - 1;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) lastLetter = c;
  }
  if (date && time) return TipoNumero::DataOra;
  if (date) return TipoNumero::Data;
  return time ? TipoNumero::Ora : TipoNumero::Numero;
}

std::string TestoNumero(double value, TipoNumero kind, bool from1904) {
  if (kind == TipoNumero::Numero || !(value >= 0) || value >= kLastSerial) return NumeroInTesto(value);
  // To the second, then the minutes shown as a spreadsheet shows them: cut, not rounded.
  const long long seconds = std::llround(value * kSecondsInDay);
  const Civil date = dateOf(seconds / kSecondsInDay, from1904);
  const long long inDay = seconds % kSecondsInDay;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(inDay / 3600), static_cast<int>(inDay % 3600 / 60));
  const std::string day =
      TestoGiorno(static_cast<int>(date.day), static_cast<int>(date.month), static_cast<int>(date.year));
  if (kind == TipoNumero::Data) return day;
  if (kind == TipoNumero::Ora) return time;
  return day + " " + time;
}
