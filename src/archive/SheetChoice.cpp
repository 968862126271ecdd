#include "SheetChoice.h"

#include "ImportColumns.h"
#include "ImportLimits.h"
#include "TextParts.h"

std::string ElencoFogli(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (list.empty() ? "" : ", ") + std::to_string(i + 1) + " \"" + Citazione(names[i]) + "\"";
  return list;
}

std::size_t IndiceFoglio(const std::vector<std::string>& names, const SceltaFoglio& choice) {
  const std::string wanted = Trim(choice);
  if (wanted.empty()) return 0;
  if (wanted.size() <= 4 && wanted.find_first_not_of("0123456789") == std::string::npos) {
    const std::size_t number = std::stoul(wanted);
    if (number >= 1 && number <= names.size()) return number - 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    if (ChiaveIntestazione(names[i]) == ChiaveIntestazione(wanted)) return i;
  throw ErroreImportazione("non c'è un foglio \"" + Citazione(wanted) + "\"; i fogli sono: " + ElencoFogli(names));
}
