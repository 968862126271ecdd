/*
 * Picks a workbook sheet from the user's choice: the first sheet when the choice is blank,
 * otherwise by its 1-based number, or by name compared through ChiaveIntestazione.
 */
#include "SheetChoice.h"

#include "ImportColumns.h"
#include "ImportLimits.h"
#include "TextParts.h"

std::string ElencoFogli(const std::vector<std::string>& names) {
  std::string list;
  // Sheets "A" and "B" give: 1 "A", 2 "B".
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (list.empty() ? "" : ", ") + std::to_string(i + 1) + " \"" + Citazione(names[i]) + "\"";
  return list;
}

bool FoglioScelto(std::size_t index, const std::string& name, const SceltaFoglio& choice) {
  const std::string wanted = Trim(choice);
  if (wanted.empty()) return index == 0;
  // Only up to four digits count as a number, which keeps stoul in range. A choice that does not
  // match as a number still gets the name match below.
  if (wanted.size() <= 4 && wanted.find_first_not_of("0123456789") == std::string::npos &&
      std::stoul(wanted) == index + 1)
    return true;
  return ChiaveIntestazione(name) == ChiaveIntestazione(wanted);
}

std::size_t IndiceFoglio(const std::vector<std::string>& names, const SceltaFoglio& choice) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (FoglioScelto(i, names[i], choice)) return i;
  throw ErroreImportazione("non c'è un foglio \"" + Citazione(Trim(choice)) +
                           "\"; i fogli sono: " + ElencoFogli(names));
}
