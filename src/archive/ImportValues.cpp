/*
 * Reads the figures, dates and times of imported cells into the forms the register stores. Every
 * reader trims its text first. LeggiCifra and DecimaliDellaColonna both go through bareFigure,
 * which drops blanks, a currency and the sign, so the decimal mark a column suggests and the
 * figure each cell yields are judged on the same text. LeggiData passes its time to LeggiOra and
 * its day-first text to ConvertiData. Centesimi and TestoCentesimi convert between the register's
 * comma figure and a count of cents.
 */
#include "ImportValues.h"

#include <cstdio>

#include "DateRules.h"
#include "TextParts.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Blanks of every kind a figure may carry: space, no-break space, narrow no-break space.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i] == '\t') continue;
    // The no-break space is two bytes; ++i together with the loop's own step skips both.
    if (text.substr(i, 2) == "\xC2\xA0") {
      ++i;
      continue;
    }
    if (text.substr(i, 3) == "\xE2\x80\xAF") {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// The figure without its currency and sign; negative set when a sign says so.
std::string bareFigure(std::string_view text, bool& negative) {
  std::string figure = withoutBlanks(text);
  // Each currency is tried at both ends, in this order, and only in these spellings. Blanks are
  // already gone, so "1.234,56 €" loses "€" at its end and "EUR12" loses "EUR" at its start.
  for (const std::string_view currency : {"\xE2\x82\xAC", "EUR", "eur", "Eur"}) {
    if (startsWith(figure, currency)) figure.erase(0, currency.size());
    if (endsWith(figure, currency)) figure.erase(figure.size() - currency.size());
  }
  negative = false;
  // The typesetting minus is three bytes. Once it is replaced by '-', the test below reads it like
  // an ASCII minus.
  if (startsWith(figure, "\xE2\x88\x92")) {  // the minus sign of typesetting
    figure.replace(0, 3, "-");
  }
  // A leading sign wins. A trailing minus counts only when there is no leading sign, so "+12-"
  // keeps its '-' in the figure, and LeggiCifra then refuses it.
  if (!figure.empty() && (figure.front() == '-' || figure.front() == '+')) {
    negative = figure.front() == '-';
    figure.erase(0, 1);
  } else if (!figure.empty() && figure.back() == '-') {
    negative = true;
    figure.pop_back();
  }
  return figure;
}

// Digits in groups of three after the first, separated by `thousands`.
bool groupedDigits(std::string_view digits, char thousands, std::string& out) {
  // The first group may have any length ("1234.567" gives 1234567). Each later group needs exactly
  // three digits, checked at the next separator or, for the last group, at the end. A separator
  // that comes first, last or twice in a row fails, as do any other character and an empty text.
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] == thousands) {
      if (group == 0 || (grouped && group != 3) || i + 1 == digits.size()) return false;
      grouped = true;
      group = 0;
      continue;
    }
    if (!isDigit(digits[i])) return false;
    out += digits[i];
    ++group;
  }
  return !out.empty() && (!grouped || group == 3);
}

int number(std::string_view digits) {
  // There is no overflow check: every caller passes a text that allDigits has limited to two
  // digits.
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool allDigits(std::string_view text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return false;
  for (const char c : text)
    if (!isDigit(c)) return false;
  return true;
}

}  // namespace

std::optional<CifraLetta> LeggiCifra(std::string_view text, SeparatoreDecimale decimali) {
  CifraLetta read;
  const std::string figure = bareFigure(TrimmedView(text), read.negativa);
  // Only the chosen mark can be a decimal mark; the other character can only be a thousands
  // separator, and only inside the whole part.
  const char mark = decimali == SeparatoreDecimale::Virgola ? ',' : '.';
  const char thousands = decimali == SeparatoreDecimale::Virgola ? '.' : ',';
  const std::size_t at = figure.find(mark);
  // A second decimal mark refuses the figure, so "1,2,3" with a comma mark is not a figure.
  if (at != std::string::npos && figure.find(mark, at + 1) != std::string::npos) return std::nullopt;
  const std::string_view whole = std::string_view(figure).substr(0, at);
  const std::string_view decimals =
      at == std::string::npos ? std::string_view() : std::string_view(figure).substr(at + 1);
  std::string digits;
  // A figure that starts with its mark, such as ",50", reads as "0,50". A lone "," still fails,
  // because its decimals are empty. An empty figure fails in groupedDigits.
  if (whole.empty() && at != std::string::npos)
    digits = "0";
  else if (!groupedDigits(whole, thousands, digits))
    return std::nullopt;
  // Decimals are 1 to 15 plain digits with no grouping; with a comma mark, "1,5." fails here.
  if (at != std::string::npos && !allDigits(decimals, 1, 15)) return std::nullopt;
  while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
  // Decimals are kept as written, trailing zeros included, and the output mark is always a comma:
  // "1,234.50" read with a point gives "1234,50".
  read.testo = digits + (at == std::string::npos ? "" : "," + std::string(decimals));
  return read;
}

// Each value votes for one mark. When both separators appear, the later one is the mark. When one
// separator repeats, it is the thousands separator, so the vote goes to the other. A single
// separator with exactly three characters after it is only ambiguous; otherwise that separator is
// the mark. So "1.234" alone gives Ambiguo, adding "12.50" gives Punto, and adding "1,5" as well
// gives Contraddittorio.
IndizioDecimali DecimaliDellaColonna(const std::vector<std::string_view>& values) {
  bool comma = false;
  bool point = false;
  bool ambiguous = false;
  for (const std::string_view value : values) {
    bool negative = false;
    const std::string figure = bareFigure(TrimmedView(value), negative);
    const std::size_t lastComma = figure.rfind(',');
    const std::size_t lastPoint = figure.rfind('.');
    if (lastComma == std::string::npos && lastPoint == std::string::npos) continue;
    if (lastComma != std::string::npos && lastPoint != std::string::npos) {
      (lastComma > lastPoint ? comma : point) = true;
      continue;
    }
    const char separator = lastComma != std::string::npos ? ',' : '.';
    const std::size_t at = separator == ',' ? lastComma : lastPoint;
    // The separator repeats when its first occurrence is not its last.
    const bool repeated = figure.find(separator) != at;
    const std::size_t after = figure.size() - at - 1;
    bool& decimalIsThis = separator == ',' ? comma : point;
    bool& decimalIsOther = separator == ',' ? point : comma;
    if (repeated)
      decimalIsOther = true;  // only thousands repeat
    else if (after == 3)
      ambiguous = true;
    else
      decimalIsThis = true;
  }
  if (comma && point) return IndizioDecimali::Contraddittorio;
  if (comma) return IndizioDecimali::Virgola;
  if (point) return IndizioDecimali::Punto;
  return ambiguous ? IndizioDecimali::Ambiguo : IndizioDecimali::Nessuno;
}

// Hours take one or two digits and minutes exactly two. Seconds, present after a second colon,
// take one or two digits; when absent they count as "0" so the checks pass. number(seconds) is
// only range-checked and never passed on.
std::optional<std::string> LeggiOra(std::string_view text) {
  text = TrimmedView(text);
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(':', first + 1);
  const std::string_view hours = text.substr(0, first);
  const std::string_view minutes =
      text.substr(first + 1, second == std::string_view::npos ? text.npos : second - first - 1);
  const std::string_view seconds = second == std::string_view::npos ? std::string_view("0") : text.substr(second + 1);
  if (!allDigits(hours, 1, 2) || !allDigits(minutes, 2, 2) || !allDigits(seconds, 1, 2)) return std::nullopt;
  if (number(hours) > 23 || number(minutes) > 59 || number(seconds) > 59) return std::nullopt;
  return TestoOra(Momento{0, 0, 0, number(hours), number(minutes), 0});
}

// The first blank or 'T' splits the date from its time. A time that does not read refuses the
// whole date. "00:00" leaves ora empty, so "05/03/2024 00:00" reads like "05/03/2024".
std::optional<DataLetta> LeggiData(std::string_view text, int currentYear) {
  text = TrimmedView(text);
  const std::size_t split = text.find_first_of(" T");
  const std::string_view datePart = text.substr(0, split);
  DataLetta read;
  if (split != std::string_view::npos) {
    const auto time = LeggiOra(text.substr(split + 1));
    if (!time) return std::nullopt;
    if (*time != "00:00") read.ora = *time;
  }
  std::string dayFirst;
  // Only digits and slashes count: just this form is kept as written in comeScritta. "2024-03-05"
  // and "5.3.24" keep the normalised date there instead.
  const bool registerForm = datePart.find_first_not_of("0123456789/") == std::string_view::npos;
  // The ISO order is rewritten day first, taking the month from between the two dashes:
  // "2024-03-05" gives "05/03/2024".
  if (datePart.size() >= 8 && allDigits(datePart.substr(0, 4), 4, 4) && datePart[4] == '-') {
    const std::size_t dash = datePart.find('-', 5);
    if (dash == std::string_view::npos) return std::nullopt;
    dayFirst = std::string(datePart.substr(dash + 1)) + "/" + std::string(datePart.substr(5, dash - 5)) + "/" +
               std::string(datePart.substr(0, 4));
  } else {
    // Otherwise the first of '/', '.' and '-' found becomes '/'. Mixed separators leave the others
    // in place, and the digit check below refuses them: "05/03.2024" fails.
    const char separator = datePart.find('/') != std::string_view::npos   ? '/'
                           : datePart.find('.') != std::string_view::npos ? '.'
                                                                          : '-';
    dayFirst = std::string(datePart);
    for (char& c : dayFirst)
      if (c == separator) c = '/';
  }
  // Day, month and year, all three: an import never supplies a year itself.
  std::size_t parts = 0;
  for (const char c : dayFirst) parts += c == '/';
  if (parts != 2) return std::nullopt;
  for (const char c : dayFirst)
    if (c != '/' && !isDigit(c)) return std::nullopt;
  // ConvertiData can refuse the text. A date it returns outside the years 1000 to 9999 is refused
  // here.
  const auto date = ConvertiData(dayFirst, currentYear);
  if (!date || date->anno < 1000 || date->anno > 9999) return std::nullopt;
  read.data = TestoGiorno(date->giorno, date->mese, date->anno);
  read.comeScritta = registerForm ? std::string(datePart) : read.data;
  return read;
}

// Takes only the register's form: no sign, no thousands separator, a comma mark. A whole part of
// at most 15 digits keeps cents*100 far below the long long limit. ",5" reads as 50 cents, and
// "12,5" as 1250 because one decimal digit is multiplied by 10.
std::optional<long long> Centesimi(std::string_view figure) {
  figure = TrimmedView(figure);
  const std::size_t comma = figure.find(',');
  const std::string_view whole = figure.substr(0, comma);
  const std::string_view decimals = comma == std::string_view::npos ? std::string_view() : figure.substr(comma + 1);
  if (!(whole.empty() ? comma != std::string_view::npos : allDigits(whole, 1, 15)) || decimals.size() > 2 ||
      (!decimals.empty() && !allDigits(decimals, 1, 2)))
    return std::nullopt;
  long long cents = 0;
  for (const char c : whole) cents = cents * 10 + (c - '0');
  cents *= 100;
  if (!decimals.empty()) cents += number(decimals) * (decimals.size() == 1 ? 10 : 1);
  return cents;
}

// 123456 gives "1234,56" and 5 gives "0,05". %02lld pads the cents to two digits.
std::string TestoCentesimi(long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld,%02lld", cents / 100, cents % 100);
  return text;
}
