#include "RowStore.h"

#include <algorithm>

#include "TextParts.h"

void RowStore::sortAlphabetically() {
  std::stable_sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) {
    return AlphabeticallyBefore({text_.data() + a.start, a.length}, {text_.data() + b.start, b.length});
  });
}

std::vector<std::string> RowStore::texts() const {
  std::vector<std::string> all;
  all.reserve(size());
  for (std::size_t row = 0; row < size(); ++row) all.emplace_back((*this)[row]);
  return all;
}
