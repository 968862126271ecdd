/*
 * Sorts a store's rows, maps text offsets back to rows, and copies the rows out as strings.
 */
#include "RowStore.h"

#include <algorithm>

#include "TextParts.h"

void RowStore::sortAlphabetically() {
  std::stable_sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) {
    return AlphabeticallyBefore({text_.data() + a.start, a.length}, {text_.data() + b.start, b.length});
  });
  // The text is rebuilt in the new row order, because rowAt's binary search needs row starts that
  // ascend with the row index.
  std::string ordered;
  ordered.reserve(text_.size());
  for (Row& row : rows_) {
    const std::size_t start = ordered.size();
    ordered.append(text_, row.start, row.length);
    row.start = start;
  }
  text_.swap(ordered);
}

std::size_t RowStore::rowAt(std::size_t offset) const {
  const auto after = std::upper_bound(rows_.begin(), rows_.end(), offset,
                                      [](std::size_t at, const Row& row) { return at < row.start; });
  // Returns the last row starting at or before offset. With starts 0, 5 and 9, offset 6 gives row
  // 1.
  return static_cast<std::size_t>(after - rows_.begin()) - 1;
}

std::vector<std::string> RowStore::texts() const {
  std::vector<std::string> all;
  all.reserve(size());
  for (std::size_t row = 0; row < size(); ++row) all.emplace_back((*this)[row]);
  return all;
}
