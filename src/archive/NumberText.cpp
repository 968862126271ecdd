#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "TextParts.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks [sign] digits [, digits] [E [sign] digits] and writes it to out with
// a point as separator and no leading plus, ready for from_chars: at most as
// many characters as the text has. Returns how many, or nullopt.
std::optional<std::size_t> canonicalDecimal(std::string_view text, char* out) {
  std::size_t n = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out[n++] = '-';
    ++i;
  }
  std::size_t mantissaDigits = 0;
  bool comma = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      ++mantissaDigits;
      out[n++] = c;
    } else if (c == ',' && !comma) {
      comma = true;
      out[n++] = '.';
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    out[n++] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out[n++] = text[i++];
    std::size_t exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) out[n++] = text[i];
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return n;
}

// An amount of at most 15 digits and no exponent: its digits and the power
// of ten are exact doubles, so their quotient is the correctly rounded
// value, as from_chars gives it, at a fraction of the cost. Nullopt for any
// other text.
std::optional<double> plainAmount(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = -1;  // none yet: no comma seen
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      if (++count > 15) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == ',' && decimals < 0) {
      decimals = 0;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[std::max(decimals, 0)];
  return negative ? -value : value;
}

}  // namespace

// Called for every card of a listing, so an ordinary amount costs no allocation.
std::optional<double> TestoInNumero(std::string_view text) {
  const std::string_view trimmed = TrimmedView(text);
  if (trimmed == ",") return 0.0;
  if (const auto quick = plainAmount(trimmed)) return quick;
  char small[64];
  std::string large;
  char* decimal = small;
  if (trimmed.size() > sizeof small) {
    large.resize(trimmed.size());
    decimal = large.data();
  }
  const auto length = canonicalDecimal(trimmed, decimal);
  if (!length) return std::nullopt;
  double value = 0;
  const char* end = decimal + *length;
  const auto result = std::from_chars(decimal, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string NumeroInTesto(long double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : "INF";
  std::string sign = value < 0 ? "-" : "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14Le", std::fabs(value));
  // buffer is "d.ddddddddddddde[+-]xx"
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent > 14 || exponent < -5) {
    std::string text = sign + digits.substr(0, 1);
    if (digits.size() > 1) text += "," + digits.substr(1);
    return text + "E" + std::to_string(exponent);
  }
  if (exponent < 0) return sign + "0," + std::string(-exponent - 1, '0') + digits;
  const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) return sign + digits + std::string(integerDigits - digits.size(), '0');
  return sign + digits.substr(0, integerDigits) + "," + digits.substr(integerDigits);
}

double Arrotonda(double value, int n) {
  long double factor = 1;
  for (int i = 0; i < n; ++i) factor *= 10;
  const long double scaled = static_cast<long double>(value) * factor + 0.5L;
  return static_cast<double>(std::trunc(scaled) / factor);
}

std::string CompletaDecimali(std::string text) {
  if (text.find(',') == std::string::npos) text += ",00";
  if (Trim(text).empty()) text = "0,00";
  if (Trim(text) == ",") text = "0,00";
  if (!text.empty() && text.front() == ',') text = "0" + Trim(text);
  if (!text.empty() && text.back() == ',') text = Trim(text) + "00";
  if (text.size() >= 2 && text[text.size() - 2] == ',' && isDigit(text.back())) text = Trim(text) + "0";
  return text;
}
