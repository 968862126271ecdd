#include "ImportColumns.h"

#include "Cp1252.h"
#include "ExportGrid.h"
#include "ImportLimits.h"
#include "ImportRows.h"
#include "TextParts.h"

namespace {

// The heading as it is compared: trimmed, blanks inside reduced to one,
// accents and letter case aside.
std::string keyOf(const std::string& utf8) {
  const std::string text = Trim(cp1252::fromUtf8(utf8).value_or(utf8));
  std::string key;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 32) {
      if (!key.empty() && key.back() != ' ') key += ' ';
      continue;
    }
    key += BaseLetter(c);
  }
  return key;
}

std::size_t fieldOf(const std::string& key) {
  const auto& exported = IntestazioniGriglia();
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (key == keyOf(kFields[i].name) || key == keyOf(cp1252::toUtf8(exported[i + 1]))) return i;
  return kColonnaSenzaCampo;
}

std::string accepted() {
  std::string names;
  for (const FieldLayout& field : kFields) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

}  // namespace

std::vector<std::size_t> CampiDelleColonne(const std::vector<std::string>& headings) {
  std::vector<std::size_t> fields;
  std::vector<std::size_t> columnOf(kFieldCount, 0);
  for (std::size_t c = 0; c < headings.size(); ++c) {
    const std::string key = keyOf(headings[c]);
    const std::size_t field = key.empty() ? kColonnaSenzaCampo : fieldOf(key);
    const std::string named =
        "l'intestazione \"" + Citazione(Trim(headings[c])) + "\" della colonna " + std::to_string(c + 1);
    if (!key.empty() && field == kColonnaSenzaCampo)
      throw ErroreImportazione(named + " non corrisponde ad alcun campo della scheda (campi: " + accepted() +
                               ", oppure le intestazioni dell'esportazione)");
    if (field != kColonnaSenzaCampo && columnOf[field] != 0)
      throw ErroreImportazione(named + " ripete il campo " + kFields[field].name + " della colonna " +
                               std::to_string(columnOf[field]));
    if (field != kColonnaSenzaCampo) columnOf[field] = c + 1;
    fields.push_back(field);
  }
  return fields;
}
