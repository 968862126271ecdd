#include "ImportColumns.h"

#include "Cp1252.h"
#include "ExportGrid.h"
#include "ImportLimits.h"
#include "ImportRows.h"
#include "TextParts.h"

namespace {

// A Windows-1252 letter with an accent folds to the plain letter.
char plainLetter(char c) {
  struct Accented {
    unsigned char first;
    unsigned char last;
    char plain;
  };
  static constexpr Accented kAccented[] = {
      {0xC0, 0xC5, 'a'}, {0xE0, 0xE5, 'a'}, {0xC8, 0xCB, 'e'}, {0xE8, 0xEB, 'e'}, {0xCC, 0xCF, 'i'}, {0xEC, 0xEF, 'i'},
      {0xD2, 0xD6, 'o'}, {0xF2, 0xF6, 'o'}, {0xD9, 0xDC, 'u'}, {0xF9, 0xFC, 'u'}, {0xC7, 0xC7, 'c'}, {0xE7, 0xE7, 'c'},
      {0xD1, 0xD1, 'n'}, {0xF1, 0xF1, 'n'}, {0xDD, 0xDD, 'y'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'}};
  const auto byte = static_cast<unsigned char>(c);
  for (const Accented& letters : kAccented)
    if (byte >= letters.first && byte <= letters.last) return letters.plain;
  return c;
}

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
    key += plainLetter(c);
  }
  return MinuscoleAZ(key);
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
