#include "ArchiveSearch.h"

#include <algorithm>

#include "ListRows.h"
#include "TextParts.h"

namespace {

bool filled(const std::string& criterion) { return !Trim(criterion).empty(); }

std::size_t fieldIndexOf(std::string TSchedaSpesa::*member) {
  std::size_t i = 0;
  while (kFields[i].member != member) ++i;
  return i;
}

}  // namespace

std::size_t CriteriCompilati(const CriteriRicerca& criteria) {
  return static_cast<std::size_t>(std::count_if(criteria.begin(), criteria.end(), filled));
}

EsitoRicerca CercaSchede(const std::string& archivePath, const CriteriRicerca& criteria) {
  // Only filled criteria take part: one made of blanks alone would otherwise
  // let a card lacking a filled criterion through.
  std::vector<std::pair<std::size_t, std::string>> wanted;
  for (std::size_t i = 0; i < kCriteriRicerca; ++i)
    if (filled(criteria[i])) wanted.emplace_back(fieldIndexOf(kCampiRicerca[i]), MinuscoleAZ(criteria[i]));

  EsitoRicerca result;
  result.lettura = LeggiRecord(archivePath, [&](const RecordView& card, std::size_t position) {
    const bool found = std::all_of(wanted.begin(), wanted.end(), [&card](const auto& criterion) {
      return ContainsLowerAZ(card.field(criterion.first), criterion.second);
    });
    if (found) result.rows.add(position, [&card](std::string& out) { AggiungiRigaRiepilogo(card, out); });
    return true;
  });
  result.rows.sortAlphabetically();
  return result;
}

std::optional<std::size_t> TrovaSuccessiva(const RowStore& rows, std::optional<std::size_t> selected,
                                           const std::string& text, const std::string& lastText) {
  const std::string wanted = MinuscoleAZ(text);
  if (rows.empty() || wanted.empty()) return std::nullopt;
  const std::size_t count = rows.size();
  const bool again = MinuscoleAZ(lastText) == wanted;
  const std::size_t start = again ? selected.value_or(0) % count : 0;
  // A new text tests the first row first; the same text tests the selected row last.
  for (std::size_t step = again ? 1 : 0; step <= count; ++step) {
    const std::size_t row = (start + step) % count;
    if (ContainsLowerAZ(rows[row], wanted)) return row;
  }
  return std::nullopt;
}
