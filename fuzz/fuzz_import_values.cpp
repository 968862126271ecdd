// Arbitrary texts through the import's readers of figures, dates and times:
// what they accept comes out in the one form the register stores.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "DateRules.h"
#include "ImportValues.h"

namespace {

// Empty text is not digits, so a figure such as ",5" or "5," fails the check below.
bool digits(std::string_view text) { return !text.empty() && text.find_first_not_of("0123456789") == text.npos; }

void checkFigure(std::string_view text, SeparatoreDecimale mark) {
  const auto figure = LeggiCifra(text, mark);
  if (!figure) return;
  const std::string_view read = figure->testo;
  const std::size_t comma = read.find(',');
  // An accepted figure is digits with at most one comma followed by digits, as in "12,50".
  if (!digits(read.substr(0, comma)) || (comma != read.npos && !digits(read.substr(comma + 1)))) std::abort();
  // A leading zero may only stand alone or before the comma: "0" and "0,5" pass, "05" aborts.
  if (read.size() > 1 && read[0] == '0' && read[1] != ',') std::abort();
}

void checkDate(std::string_view text) {
  const auto date = LeggiData(text, 2024);
  if (!date) return;
  // The stored date is ten characters with slashes at positions 2 and 5, and both it and the date
  // as written must be valid in 2024.
  if (date->data.size() != 10 || date->data[2] != '/' || date->data[5] != '/' || !DataValida(date->data, 2024) ||
      !DataValida(date->comeScritta, 2024))
    std::abort();
  // A time kept with the date must read back unchanged.
  if (!date->ora.empty() && LeggiOra(date->ora) != date->ora) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  // With start running up to the input's size, a trailing newline yields a final empty line and
  // empty input yields one empty line; a missing newline makes find return npos, which min turns
  // into the size.
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string_view line : lines) {
    checkFigure(line, SeparatoreDecimale::Virgola);
    checkFigure(line, SeparatoreDecimale::Punto);
    checkDate(line);
    // An accepted time is five characters with the colon at position 2.
    if (const auto time = LeggiOra(line); time && (time->size() != 5 || (*time)[2] != ':')) std::abort();
    // Cents must be non-negative and read back unchanged from their own text.
    if (const auto cents = Centesimi(line); cents && (*cents < 0 || Centesimi(TestoCentesimi(*cents)) != cents))
      std::abort();
  }
  const IndizioDecimali hint = DecimaliDellaColonna(lines);
  // The column's hint must be no greater than Contraddittorio.
  if (hint > IndizioDecimali::Contraddittorio) std::abort();
  return 0;
}
