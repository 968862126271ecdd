#include "ListRebuild.h"

#include "ListRows.h"

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore) {
  ElencoRicostruito result;
  SommaProgressiva sum(totalBefore);
  // The failing card's row stays: the total stops at the sum written before it.
  result.lettura = LeggiSchede(archivePath, [&](const TSchedaSpesa& card, std::size_t position) {
    result.rows.push_back(RigaElenco(card));
    result.cards.push_back(position);
    return sum.Aggiungi(card.Importo);
  });
  result.total = sum.Parziale();
  if (!result.lettura.complete) return result;
  if (const auto total = sum.Finale()) {
    result.total = *total;
    result.complete = true;
  }
  return result;
}
