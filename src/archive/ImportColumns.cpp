/*
 * Decides which row of a file holds the headings and what each column becomes: a card field,
 * income (Entrate), ignored, or untitled. Headings are compared as keys from ChiaveIntestazione.
 * Without a --colonne map a heading is looked up among the field names and the export grid's
 * headings, then in kNomiNoti, whose preferences settle two columns naming one field; with a map
 * only the mapped headings fill fields. findHeadings serves both TrovaIntestazioni, which refuses
 * unknown or clashing headings, and IntestazioniProposte, which ignores them; IntestazioniScelte
 * builds the columns from role names instead.
 */
#include "ImportColumns.h"

#include <algorithm>
#include <optional>

#include "ComposedText.h"
#include "Cp1252.h"
#include "ExportGrid.h"
#include "ImportLimits.h"
#include "TextParts.h"

namespace {

constexpr std::size_t kRigheCercate = 30;

// A heading a bank or a card issuer writes, already a key; the higher
// preference wins when two columns name one field.
struct NomeNoto {
  const char* chiave;
  RuoloColonna ruolo;
  const char* campo;  // for RuoloColonna::Campo
  int preferenza;
};

// Compared with == to the heading's key, so each entry must already be a key. Preference 1 marks a
// fallback: with columns keyed data operazione and data valuta, the first fills Data and the
// second is ignored. The preference of non-field roles is never read.
const NomeNoto kNomiNoti[] = {
    {"data operazione", RuoloColonna::Campo, "Data", 2},
    {"data contabile", RuoloColonna::Campo, "Data", 2},
    {"data movimento", RuoloColonna::Campo, "Data", 2},
    {"data transazione", RuoloColonna::Campo, "Data", 2},
    {"data registrazione", RuoloColonna::Campo, "Data", 2},
    {"date", RuoloColonna::Campo, "Data", 2},
    {"transaction date", RuoloColonna::Campo, "Data", 2},
    {"data valuta", RuoloColonna::Campo, "Data", 1},
    {"descrizione", RuoloColonna::Campo, "Prodotto", 2},
    {"descrizione operazione", RuoloColonna::Campo, "Prodotto", 2},
    {"causale", RuoloColonna::Campo, "Prodotto", 1},
    {"dettagli", RuoloColonna::Campo, "Prodotto", 2},
    {"description", RuoloColonna::Campo, "Prodotto", 2},
    {"importo (eur)", RuoloColonna::Campo, "Importo", 2},
    {"importo eur", RuoloColonna::Campo, "Importo", 2},
    {"importo (\x80)", RuoloColonna::Campo, "Importo", 2},
    {"uscite", RuoloColonna::Campo, "Importo", 2},
    {"dare", RuoloColonna::Campo, "Importo", 2},
    {"addebiti", RuoloColonna::Campo, "Importo", 2},
    {"amount", RuoloColonna::Campo, "Importo", 2},
    {"categoria", RuoloColonna::Campo, "Tipologia", 2},
    {"category", RuoloColonna::Campo, "Tipologia", 2},
    {"orario", RuoloColonna::Campo, "Ora", 2},
    {"entrate", RuoloColonna::Entrate, nullptr, 0},
    {"avere", RuoloColonna::Entrate, nullptr, 0},
    {"accrediti", RuoloColonna::Entrate, nullptr, 0},
    {"divisa", RuoloColonna::Ignorata, nullptr, 0},
    {"valuta", RuoloColonna::Ignorata, nullptr, 0},
    {"currency", RuoloColonna::Ignorata, nullptr, 0},
    {"saldo", RuoloColonna::Ignorata, nullptr, 0},
    {"balance", RuoloColonna::Ignorata, nullptr, 0},
    {"posting date", RuoloColonna::Ignorata, nullptr, 0},
};

struct Riconoscimento {
  ColonnaImportata colonna;
  // 3 beats every kNomiNoti preference, so a column named as the field itself or as the export
  // writes it wins over a bank's name for that field.
  int preferenza = 3;  // the field's own names come first
  // False only for a heading the strict lookup did not recognise; refuseUnknown lists those.
  bool nota = true;
};

// Tolerant, a heading no field has is a column left out rather than a fault.
Riconoscimento recognise(const std::string& heading, bool tolerant = false) {
  Riconoscimento found;
  found.colonna.intestazione = Trim(heading);
  const std::string key = ChiaveIntestazione(heading);
  // An empty heading returns with nota still true, so a blank heading cell is never refused.
  if (key.empty()) return found;
  const auto& exported = IntestazioniGriglia();
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (key == ChiaveIntestazione(kFields[i].name) || key == ChiaveIntestazione(cp1252::toUtf8(exported[i + 1]))) {
      found.colonna.ruolo = RuoloColonna::Campo;
      found.colonna.campo = i;
      return found;
    }
  for (const NomeNoto& name : kNomiNoti)
    if (key == name.chiave) {
      found.colonna.ruolo = name.ruolo;
      if (name.campo) found.colonna.campo = FieldIndex(name.campo);
      found.preferenza = name.preferenza;
      return found;
    }
  if (tolerant) {
    found.colonna.ruolo = RuoloColonna::Ignorata;
    return found;
  }
  found.nota = false;
  return found;
}

std::string accepted() {
  std::string names;
  for (const FieldLayout& field : kFields) names += (names.empty() ? "" : ", ") + std::string(field.name);
  return names;
}

bool qualifies(const std::vector<Riconoscimento>& columns) {
  bool date = false;
  bool entry = false;
  for (const Riconoscimento& column : columns) {
    if (column.colonna.ruolo != RuoloColonna::Campo) continue;
    const std::string name = kFields[column.colonna.campo].name;
    date = date || name == "Data";
    // Only field columns count: a date with just an Entrate column is no heading row.
    entry = entry || name == "Prodotto" || name == "Importo" || name == "Prezzo";
  }
  return date && entry;
}

// Columns naming the same field: the preferred one fills it, a less preferred
// one is ignored; two equally preferred are a fault, or when tolerant the
// first fills it.
void settleRepeats(std::vector<Riconoscimento>& columns, bool tolerant = false) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].colonna.ruolo != RuoloColonna::Campo) continue;
    for (std::size_t d = c + 1; d < columns.size(); ++d) {
      if (columns[d].colonna.ruolo != RuoloColonna::Campo || columns[d].colonna.campo != columns[c].colonna.campo)
        continue;
      // Tolerant, the later of two equal columns is ignored, so the first in the row fills the
      // field.
      if (columns[d].preferenza == columns[c].preferenza && tolerant) {
        columns[d].colonna.ruolo = RuoloColonna::Ignorata;
        continue;
      }
      if (columns[d].preferenza == columns[c].preferenza)
        throw ErroreImportazione("l'intestazione \"" + Citazione(columns[d].colonna.intestazione) +
                                 "\" della colonna " + std::to_string(d + 1) + " ripete il campo " +
                                 kFields[columns[c].colonna.campo].name + " della colonna " + std::to_string(c + 1));
      // Otherwise the less preferred of the pair is ignored, whichever comes first: causale (1) in
      // column 2 and descrizione (2) in column 5 leave column 5 filling Prodotto.
      Riconoscimento& less = columns[d].preferenza < columns[c].preferenza ? columns[d] : columns[c];
      less.colonna.ruolo = RuoloColonna::Ignorata;
    }
  }
}

void refuseUnknown(const std::vector<Riconoscimento>& columns) {
  std::string unknown;
  std::size_t count = 0;
  // Every unknown heading is gathered, with its 1-based column, so one error names them all.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].nota) continue;
    ++count;
    unknown += (unknown.empty() ? "" : ", ") + std::string("\"") + Citazione(columns[c].colonna.intestazione) +
               "\" (colonna " + std::to_string(c + 1) + ")";
  }
  if (count == 0) return;
  throw ErroreImportazione(std::string(count == 1 ? "l'intestazione " : "le intestazioni ") + unknown +
                           (count == 1 ? " non corrisponde" : " non corrispondono") +
                           " ad alcun campo della scheda (campi: " + accepted() +
                           ", oppure le intestazioni dell'esportazione e quelle delle banche come Data operazione, "
                           "Descrizione, Uscite, Categoria); indicare le colonne da importare con --colonne "
                           "\"Data=...;Prodotto=...;Importo=...\", le altre saranno ignorate");
}

Intestazioni headingsAt(std::size_t row, const std::vector<Riconoscimento>& columns, bool explicitMap) {
  Intestazioni found;
  found.indice = row;
  found.mappaEsplicita = explicitMap;
  for (const Riconoscimento& column : columns) found.colonne.push_back(column.colonna);
  return found;
}

std::vector<Riconoscimento> mapped(const std::vector<std::string>& headings, const MappaColonne& mappa) {
  std::vector<Riconoscimento> columns;
  for (const std::string& heading : headings) {
    Riconoscimento column;
    column.colonna.intestazione = Trim(heading);
    const std::string key = ChiaveIntestazione(heading);
    // With a map, a heading it does not name is ignored rather than refused, and an empty one is
    // untitled.
    column.colonna.ruolo = key.empty() ? RuoloColonna::SenzaTitolo : RuoloColonna::Ignorata;
    // The loop does not stop at a match, so when two pairs name one heading the later pair's field
    // is kept; mapped columns keep preference 3, so two headings mapped to one field are refused
    // by settleRepeats.
    for (const auto& [field, named] : mappa)
      if (!key.empty() && key == ChiaveIntestazione(named)) {
        column.colonna.ruolo = RuoloColonna::Campo;
        column.colonna.campo = FieldIndex(field);
      }
    columns.push_back(column);
  }
  return columns;
}

Intestazioni findHeadings(const std::vector<RigaImportazione>& rows, const MappaColonne& mappa, bool tolerant) {
  std::optional<std::size_t> firstFilled;
  // Only the first 30 rows are searched, blank ones skipped; the first with a date column and a
  // product, amount or price column is the heading row.
  for (std::size_t r = 0; r < rows.size() && r < kRigheCercate; ++r) {
    if (RigaVuota(rows[r])) continue;
    if (!firstFilled) firstFilled = r;
    std::vector<Riconoscimento> columns;
    if (mappa.empty()) {
      for (const std::string& heading : rows[r].celle) columns.push_back(recognise(heading, tolerant));
    } else {
      columns = mapped(rows[r].celle, mappa);
    }
    if (!qualifies(columns)) continue;
    // Tolerant, recognise never leaves nota false, so this refuses only in the strict search.
    if (mappa.empty()) refuseUnknown(columns);
    settleRepeats(columns, tolerant);
    return headingsAt(r, columns, !mappa.empty());
  }
  if (!firstFilled)
    throw ErroreImportazione("il file è vuoto: la prima riga deve riportare le intestazioni delle colonne");
  // The row most like a heading row says which of its headings are unknown.
  std::size_t likeliest = *firstFilled;
  std::size_t mostKnown = 0;
  // A map skips this search and leaves the first filled row; the strict > keeps the earliest row
  // on a tie.
  for (std::size_t r = *firstFilled; mappa.empty() && r < rows.size() && r < kRigheCercate; ++r) {
    std::size_t known = 0;
    for (const std::string& heading : rows[r].celle) known += recognise(heading).colonna.ruolo == RuoloColonna::Campo;
    if (known > mostKnown) {
      mostKnown = known;
      likeliest = r;
    }
  }
  // Tolerant, the likeliest row is proposed even though it did not qualify, for the user to
  // complete.
  if (tolerant) {
    std::vector<Riconoscimento> columns;
    for (const std::string& heading : rows[likeliest].celle) columns.push_back(recognise(heading, true));
    settleRepeats(columns, true);
    return headingsAt(likeliest, columns, false);
  }
  // Strict, a likeliest row knowing some field turns its unknown headings into a sharper refusal;
  // without any, the general refusal below follows.
  if (mostKnown > 0) {
    std::vector<Riconoscimento> columns;
    for (const std::string& heading : rows[likeliest].celle) columns.push_back(recognise(heading));
    refuseUnknown(columns);
  }
  throw ErroreImportazione(
      "nessuna delle prime 30 righe riporta le intestazioni di una colonna di date e di una di descrizione o "
      "importo (Data, Prodotto, Importo, o Data operazione, Descrizione, Uscite...)" +
      std::string(mappa.empty() ? "; indicarle con --colonne \"Data=...;Prodotto=...;Importo=...\""
                                : ": le intestazioni date con --colonne non sono state trovate"));
}

}  // namespace

std::size_t Intestazioni::colonnaDi(std::size_t campo) const {
  for (std::size_t c = 0; c < colonne.size(); ++c)
    if (colonne[c].ruolo == RuoloColonna::Campo && colonne[c].campo == campo) return c;
  // colonne.size() means no column fills that field.
  return colonne.size();
}

std::size_t Intestazioni::colonnaEntrate() const {
  for (std::size_t c = 0; c < colonne.size(); ++c)
    if (colonne[c].ruolo == RuoloColonna::Entrate) return c;
  return colonne.size();
}

std::string ChiaveIntestazione(const std::string& utf8) {
  const std::string composed = ComponiAccenti(utf8);
  const std::string text = Trim(cp1252::fromUtf8(composed).value_or(composed));
  std::string key;
  for (const char c : text) {
    // Every byte up to 32 collapses with its neighbours into one space, none at the start: Data,
    // two spaces and a tab, operazione gives the two words joined by one space.
    if (static_cast<unsigned char>(c) <= 32) {
      if (!key.empty() && key.back() != ' ') key += ' ';
      continue;
    }
    key += BaseLetter(c);
  }
  return key;
}

MappaColonne LeggiMappaColonne(const std::string& text) {
  MappaColonne mappa;
  std::size_t start = 0;
  // <= lets the text after the last ';' be read even when empty; blank pieces are skipped, so
  // Data=A;;Importo=B; gives two pairs.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string pair = text.substr(start, end - start);
    start = end + 1;
    if (TrimmedView(pair).empty()) continue;
    // Only the first = splits, so a heading may itself contain one; an unknown field (FieldIndex
    // gives kFieldCount), a missing = or an empty heading refuses the whole map. Order and
    // repeated fields are kept as written.
    const std::size_t equals = pair.find('=');
    const std::string field = Trim(pair.substr(0, equals));
    if (equals == std::string::npos || FieldIndex(field) == kFieldCount || Trim(pair.substr(equals + 1)).empty())
      throw ErroreImportazione("--colonne: \"" + Citazione(pair) +
                               "\" non è nella forma Campo=Intestazione (campi: " + accepted() + ")");
    mappa.emplace_back(field, Trim(pair.substr(equals + 1)));
  }
  return mappa;
}

Intestazioni TrovaIntestazioni(const std::vector<RigaImportazione>& rows, const MappaColonne& mappa) {
  return findHeadings(rows, mappa, false);
}

// Tolerant and without a map, so only a file with no filled row among its first 30 is refused.
Intestazioni IntestazioniProposte(const std::vector<RigaImportazione>& rows) { return findHeadings(rows, {}, true); }

std::string NomeRuolo(const ColonnaImportata& column) {
  if (column.ruolo == RuoloColonna::Campo) return kFields[column.campo].name;
  // Ignorata and SenzaTitolo both give an empty name, which ColonnaDaNome reads back as Ignorata.
  return column.ruolo == RuoloColonna::Entrate ? "Entrate" : "";
}

ColonnaImportata ColonnaDaNome(const std::string& name, const std::string& heading) {
  ColonnaImportata column;
  column.intestazione = Trim(heading);
  column.ruolo = RuoloColonna::Ignorata;
  if (name == "Entrate") {
    column.ruolo = RuoloColonna::Entrate;
  } else if (!name.empty() && FieldIndex(name) < kFieldCount) {
    column.ruolo = RuoloColonna::Campo;
    column.campo = FieldIndex(name);
  }
  return column;
}

Intestazioni IntestazioniScelte(const std::vector<RigaImportazione>& rows, std::size_t indice,
                                const std::vector<std::string>& names) {
  Intestazioni chosen;
  chosen.indice = indice;
  chosen.mappaEsplicita = true;
  // at throws std::out_of_range for an indice past the rows.
  const std::vector<std::string>& headings = rows.at(indice).celle;
  for (std::size_t c = 0; c < headings.size(); ++c)
    chosen.colonne.push_back(ColonnaDaNome(c < names.size() ? names[c] : "", headings[c]));
  // No preference applies to chosen columns: any two filling one field are refused, numbered from
  // 1.
  for (std::size_t c = 0; c < chosen.colonne.size(); ++c)
    for (std::size_t d = c + 1; d < chosen.colonne.size(); ++d)
      if (chosen.colonne[c].ruolo == RuoloColonna::Campo && chosen.colonne[d].ruolo == RuoloColonna::Campo &&
          chosen.colonne[c].campo == chosen.colonne[d].campo)
        throw ErroreImportazione("le colonne " + std::to_string(c + 1) + " e " + std::to_string(d + 1) +
                                 " riempiono entrambe il campo " + kFields[chosen.colonne[c].campo].name);
  return chosen;
}
