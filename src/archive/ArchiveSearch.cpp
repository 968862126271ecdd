#include "ArchiveSearch.h"

#include <algorithm>
#include <numeric>

#include "ListRows.h"
#include "TextParts.h"

const std::array<std::string TSchedaSpesa::*, kCriteriRicerca> kCampiRicerca = {
    &TSchedaSpesa::Prodotto, &TSchedaSpesa::Data,         &TSchedaSpesa::Luogo,
    &TSchedaSpesa::Prezzo,   &TSchedaSpesa::UM,           &TSchedaSpesa::Tipologia,
    &TSchedaSpesa::Pagatore, &TSchedaSpesa::Beneficiario, &TSchedaSpesa::Pagamento};

namespace {

bool filled(const std::string& criterion) { return !Trim(criterion).empty(); }

}  // namespace

std::size_t CriteriCompilati(const CriteriRicerca& criteria) {
  return static_cast<std::size_t>(std::count_if(criteria.begin(), criteria.end(), filled));
}

EsitoRicerca CercaSchede(const std::string& archivePath, const CriteriRicerca& criteria) {
  // Only filled criteria take part: one made of blanks alone would otherwise
  // let a card lacking a filled criterion through.
  std::vector<std::pair<std::string TSchedaSpesa::*, std::string>> wanted;
  for (std::size_t i = 0; i < kCriteriRicerca; ++i)
    if (filled(criteria[i])) wanted.emplace_back(kCampiRicerca[i], MinuscoleAZ(criteria[i]));

  std::vector<std::string> rows;
  std::vector<std::size_t> cards;
  EsitoRicerca result;
  result.lettura = LeggiSchede(archivePath, [&](const TSchedaSpesa& card, std::size_t position) {
    const bool found = std::all_of(wanted.begin(), wanted.end(), [&card](const auto& criterion) {
      return MinuscoleAZ(card.*criterion.first).find(criterion.second) != std::string::npos;
    });
    if (found) {
      rows.push_back(RigaRiepilogo(card));
      cards.push_back(position);
    }
    return true;
  });

  std::vector<std::string> keys(rows.size());
  std::transform(rows.begin(), rows.end(), keys.begin(), MinuscoleAZ);
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  result.rows.reserve(rows.size());
  result.cards.reserve(rows.size());
  for (const std::size_t i : order) {
    result.rows.push_back(std::move(rows[i]));
    result.cards.push_back(cards[i]);
  }
  return result;
}

std::optional<std::size_t> TrovaSuccessiva(const std::vector<std::string>& rows, std::optional<std::size_t> selected,
                                           const std::string& text, const std::string& lastText) {
  const std::string wanted = MinuscoleAZ(text);
  if (rows.empty() || wanted.empty()) return std::nullopt;
  const std::size_t count = rows.size();
  const bool again = MinuscoleAZ(lastText) == wanted;
  const std::size_t start = again ? selected.value_or(0) % count : 0;
  // A new text tests the first row first; the same text tests the selected row last.
  for (std::size_t step = again ? 1 : 0; step <= count; ++step) {
    const std::size_t row = (start + step) % count;
    if (MinuscoleAZ(rows[row]).find(wanted) != std::string::npos) return row;
  }
  return std::nullopt;
}
