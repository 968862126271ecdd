#pragma once

#include <cstdlib>
#include <vector>

#include "EntryRules.h"
#include "ImportCards.h"
#include "TextParts.h"

// The rows of a file to import become cards all or none, and every card is
// one Save could have written: each field within its capacity and without
// control characters, a valid date, the amount quantity x unit price.
inline void CheckImportedCards(const std::vector<RigaImportazione>& rows) {
  const Momento now{2024, 3, 5, 9, 7, 0};
  SchedeImportate imported;
  try {
    imported = SchedeDaImportare(rows, now);
  } catch (const ErroreImportazione&) {
    return;
  }
  if (!imported.schede.empty() && !imported.rifiuti.empty()) std::abort();
  for (const TSchedaSpesa& card : imported.schede) {
    for (const FieldLayout& field : kFields)
      if ((card.*field.member).size() > field.capacity || HasControlCharacter(card.*field.member)) std::abort();
    if (Trim(card.Prodotto).empty() || Trim(card.Tipologia).empty() || !DataValida(card.Data, now.anno)) std::abort();
    if (CalcolaImporto(card.Quantita, card.Prezzo).importo != card.Importo) std::abort();
  }
}
