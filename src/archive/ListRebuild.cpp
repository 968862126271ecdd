/*
 * Rebuilds the register list and its total from an archive in one read. A shared template reads
 * each card, hands it to a per-row action, and adds its amount to a running sum. One overload
 * keeps the rows in a reusable store, sized once from the card count. The other writes each row
 * into one reused buffer and passes it to a sink.
 */
#include "ListRebuild.h"

#include "ListRows.h"

namespace {

// list(card, position) lists each card; counted, when given, is told their number first.
template <typename List>
ElencoRicostruito rebuild(const std::string& archivePath, const std::string& totalBefore, List list,
                          const std::function<void(std::size_t cards)>& counted = nullptr) {
  ElencoRicostruito result;
  SommaProgressiva sum(totalBefore);
  // The failing card's row stays: the total stops at the sum written before it.
  result.lettura = LeggiRecord(
      archivePath,
      [&](const RecordView& card, std::size_t position) {
        list(card, position);
        return sum.Aggiungi(card[Campo::Importo]);
      },
      counted);
  result.total = sum.Parziale();
  // An incomplete read returns the partial sum with complete left false.
  if (!result.lettura.complete) return result;
  // Even after a whole read, Finale may give nothing; then the partial sum stays and complete
  // stays false.
  if (const auto total = sum.Finale()) {
    result.total = *total;
    result.complete = true;
  }
  return result;
}

}  // namespace

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore, RowStore room) {
  RowStore rows = std::move(room);
  rows.clear();
  ElencoRicostruito result = rebuild(
      archivePath, totalBefore,
      [&rows](const RecordView& card, std::size_t position) {
        rows.add(position, [&card](std::string& out) { AggiungiRigaElenco(card, out); });
      },
      [&rows](std::size_t cards) { rows.reserve(cards, cards * kRigaElencoMassima); });
  result.rows = std::move(rows);
  return result;
}

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore,
                                     const RowSink& sink) {
  std::string row;
  return rebuild(archivePath, totalBefore, [&](const RecordView& card, std::size_t position) {
    // The buffer is reused, so it is emptied before each row is appended.
    row.clear();
    AggiungiRigaElenco(card, row);
    sink(position, row);
  });
}
