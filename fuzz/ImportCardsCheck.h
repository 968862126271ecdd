#pragma once

#include <cstdlib>
#include <vector>

#include "EntryRules.h"
#include "ImportCards.h"
#include "ImportValues.h"
#include "TextParts.h"

// The rows of a file to import become cards all or none, and every card is
// one Save could have written: each field within its capacity and without
// control characters, a valid date of the archive's year, the amount
// quantity x unit price (as the register or a spreadsheet rounds it).
inline void CheckImportedCards(const std::vector<RigaImportazione>& rows) {
  const Momento now{2024, 3, 5, 9, 7, 0};
  OpzioniImportazione options;
  options.anno = 2024;
  options.tipologia = "Prova";
  SchedeImportate imported;
  try {
    imported = SchedeDaImportare(rows, options, {}, now);
  } catch (const ErroreImportazione&) {
    return;
  }
  if (imported.schede.size() != imported.quante(EsitoRiga::DaImportare)) std::abort();
  for (const TSchedaSpesa& card : imported.schede) {
    for (const FieldLayout& field : kFields)
      if ((card.*field.member).size() > field.capacity || HasControlCharacter(card.*field.member)) std::abort();
    if (Trim(card.Prodotto).empty() || Trim(card.Tipologia).empty() || !DataValida(card.Data, now.anno)) std::abort();
    const auto computed = Centesimi(CalcolaImporto(card.Quantita, card.Prezzo).importo);
    const auto stored = Centesimi(card.Importo);
    if (!computed || !stored || *computed - *stored > 1 || *stored - *computed > 1) std::abort();
  }
}
