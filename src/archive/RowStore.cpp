#include "RowStore.h"

#include <algorithm>

namespace {

char lowerAZ(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool lessIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(lowerAZ(a[i]));
    const auto y = static_cast<unsigned char>(lowerAZ(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

void RowStore::sortIgnoringCase() {
  std::stable_sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) {
    return lessIgnoringCase({text_.data() + a.start, a.length}, {text_.data() + b.start, b.length});
  });
}

std::vector<std::string> RowStore::texts() const {
  std::vector<std::string> all;
  all.reserve(size());
  for (std::size_t row = 0; row < size(); ++row) all.emplace_back((*this)[row]);
  return all;
}
