#include "ListRebuild.h"

#include "ListRows.h"

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore) {
  RowStore rows;
  ElencoRicostruito result = RicostruisciElenco(
      archivePath, totalBefore, [&rows](std::size_t card, std::string_view row) { rows.add(row, card); });
  result.rows = std::move(rows);
  return result;
}

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore,
                                     const RowSink& sink) {
  ElencoRicostruito result;
  SommaProgressiva sum(totalBefore);
  std::string row;
  // The failing card's row stays: the total stops at the sum written before it.
  result.lettura = LeggiRecord(archivePath, [&](const RecordView& card, std::size_t position) {
    row.clear();
    AggiungiRigaElenco(card, row);
    sink(position, row);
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
