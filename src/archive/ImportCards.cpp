#include "ImportCards.h"

#include <optional>

#include "CardRules.h"
#include "Cp1252.h"
#include "EntryRules.h"
#include "FieldEntry.h"
#include "ImportColumns.h"
#include "ImportLimits.h"
#include "NumberText.h"
#include "SaveCard.h"
#include "TextParts.h"
#include "Texts.h"

namespace {

const std::size_t kPrezzo = FieldIndex("Prezzo");
const std::size_t kImporto = FieldIndex("Importo");

// A message of the register on one line: its paragraph breaks become a blank.
std::string oneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = static_cast<unsigned char>(c) <= 32;
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  return line;
}

bool blankRow(const RigaImportazione& row) {
  for (const std::string& cell : row.celle)
    if (!TrimmedView(cell).empty()) return false;
  return true;
}

// Text in a column without a heading is refused, but for the first column:
// the export puts the card positions there.
void requireHeadings(const std::vector<RigaImportazione>& rows, std::size_t headings,
                     const std::vector<std::size_t>& fields) {
  for (std::size_t r = headings + 1; r < rows.size(); ++r)
    for (std::size_t c = 1; c < rows[r].celle.size(); ++c) {
      const bool headed = c < fields.size() && fields[c] != kColonnaSenzaCampo;
      if (!headed && !TrimmedView(rows[r].celle[c]).empty())
        throw ErroreImportazione("la colonna " + std::to_string(c + 1) + " non ha intestazione, ma la riga " +
                                 std::to_string(rows[r].riga) + " vi riporta \"" + Citazione(Trim(rows[r].celle[c])) +
                                 "\"");
    }
}

// The unit price that makes the amount: amount / quantity, typed into the price box.
std::optional<std::string> priceOfAmount(TSchedaSpesa& card) {
  const double amount = TestoInNumero(card.Importo).value_or(0);
  const double quantity = TestoInNumero(card.Quantita).value_or(1);
  return DigitaCampo(card, kPrezzo, NumeroInTesto(Arrotonda(amount / quantity, 4)));
}

// The card of one row, or why the row is refused.
std::optional<std::string> cardOf(const RigaImportazione& row, const std::vector<std::size_t>& fields,
                                  const Momento& now, TSchedaSpesa& card) {
  card = SchedaPredefinita(now);
  bool amountGiven = false;
  bool priceGiven = false;
  for (std::size_t c = 0; c < fields.size() && c < row.celle.size(); ++c) {
    const std::size_t field = fields[c];
    if (field == kColonnaSenzaCampo) continue;
    const auto text = cp1252::fromUtf8(Trim(row.celle[c]));
    if (!text) return "il valore di " + std::string(kFields[field].name) + " " + testi::kFuoriCodifica;
    if (auto refusal = DigitaCampo(card, field, *text)) return refusal;
    amountGiven = amountGiven || (field == kImporto && !text->empty());
    priceGiven = priceGiven || (field == kPrezzo && !text->empty());
  }
  if (amountGiven && !priceGiven)
    if (auto refusal = priceOfAmount(card)) return refusal;
  const std::string given = card.Importo;
  const EsitoSalvataggio saved = PreparaScheda(card, now.anno);
  if (saved.rifiuto) {
    const std::string value = cp1252::toUtf8(card.*saved.rifiuto->field);
    return oneLine(saved.rifiuto->text) + (value.empty() ? "" : " (" + Citazione(value) + ")");
  }
  if (saved.valoriNonValidi) return oneLine(testi::kValoriNonValidi);
  card = saved.scheda;
  // The given amount rounded to cents as Save rounds one.
  const std::string givenInCents = CalcolaImporto("1", given).importo;
  if (amountGiven && givenInCents != card.Importo)
    return "l'importo totale " + cp1252::toUtf8(givenInCents) + " non è quantità × prezzo unitario (" +
           cp1252::toUtf8(card.Quantita) + " × " + cp1252::toUtf8(card.Prezzo) + " = " + cp1252::toUtf8(card.Importo) +
           ")";
  return std::nullopt;
}

}  // namespace

SchedeImportate SchedeDaImportare(const std::vector<RigaImportazione>& rows, const Momento& now) {
  std::size_t headings = 0;
  while (headings < rows.size() && blankRow(rows[headings])) ++headings;
  if (headings == rows.size())
    throw ErroreImportazione("il file è vuoto: la prima riga deve riportare le intestazioni delle colonne");
  const std::vector<std::size_t> fields = CampiDelleColonne(rows[headings].celle);
  requireHeadings(rows, headings, fields);
  SchedeImportate imported;
  imported.schede.reserve(rows.size() - headings - 1);
  TSchedaSpesa card;
  for (std::size_t r = headings + 1; r < rows.size(); ++r) {
    if (blankRow(rows[r])) continue;
    if (const auto refusal = cardOf(rows[r], fields, now, card)) {
      if (++imported.righeRifiutate <= kRifiutiElencati)
        imported.rifiuti.push_back("riga " + std::to_string(rows[r].riga) + ": " + *refusal);
    } else if (imported.rifiuti.empty()) {
      imported.schede.push_back(card);
    }
  }
  if (!imported.rifiuti.empty()) imported.schede.clear();
  return imported;
}

std::string ElencoRifiuti(const SchedeImportate& imported) {
  std::string list;
  for (const std::string& refusal : imported.rifiuti) list += (list.empty() ? "" : "\n") + refusal;
  const std::size_t unlisted = imported.righeRifiutate - imported.rifiuti.size();
  if (unlisted > 0) list += "\ne altre " + std::to_string(unlisted) + (unlisted == 1 ? " riga" : " righe");
  return list;
}
