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
  result.lettura = LeggiRecord(
      archivePath,
      [&](const RecordView& card, std::size_t position) {
        const bool found = std::all_of(wanted.begin(), wanted.end(), [&card](const auto& criterion) {
          return ContainsLowerAZ(card.field(criterion.first), criterion.second);
        });
        if (found) result.rows.add(position, [&card](std::string& out) { AggiungiRigaRiepilogo(card, out); });
        return true;
      },
      [&result](std::size_t cards) { result.rows.reserve(cards, cards * kRigaRiepilogoMassima); });
  result.rows.sortAlphabetically();
  return result;
}

namespace {

// The first row, in row order, that holds wanted wholly within the text from
// offset from to offset to.
std::optional<std::size_t> firstRowHolding(const RowStore& rows, std::size_t from, std::size_t to,
                                           std::string_view wanted) {
  const std::string_view all = rows.text();
  while (from < to) {
    const std::size_t found = FindLowerAZ(all.substr(from, to - from), wanted);
    if (found == std::string_view::npos) return std::nullopt;
    const std::size_t at = from + found;
    const std::size_t row = rows.rowAt(at);
    if (at + wanted.size() <= rows.startOf(row) + rows[row].size()) return row;
    from = at + 1;  // it runs on into the next row
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> TrovaSuccessiva(const RowStore& rows, std::optional<std::size_t> selected,
                                           const std::string& text, const std::string& lastText) {
  const std::string wanted = MinuscoleAZ(text);
  if (rows.empty() || wanted.empty()) return std::nullopt;
  const std::size_t count = rows.size();
  // A new text tests the first row first; the same text tests the selected row last.
  const std::size_t first = MinuscoleAZ(lastText) == wanted ? (selected.value_or(0) % count + 1) % count : 0;
  const std::size_t split = rows.startOf(first);
  if (const auto row = firstRowHolding(rows, split, rows.text().size(), wanted)) return row;
  return firstRowHolding(rows, 0, split, wanted);
}
