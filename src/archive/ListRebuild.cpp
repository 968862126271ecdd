#include "ListRebuild.h"

#include "ListRows.h"

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore) {
  ElencoRicostruito result;
  SommaProgressiva sum(totalBefore);
  // The failing card's row stays: the total stops at the sum written before it.
  result.lettura = LeggiRecord(archivePath, [&](const RecordView& card, std::size_t position) {
    result.rows.add(position, [&card](std::string& out) { AggiungiRigaElenco(card, out); });
    return sum.Aggiungi(card[Campo::Importo]);
  });
  result.total = sum.Parziale();
  if (!result.lettura.complete) return result;
  if (const auto total = sum.Finale()) {
    result.total = *total;
    result.complete = true;
  }
  return result;
}
