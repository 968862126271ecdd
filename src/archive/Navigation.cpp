#include "Navigation.h"

#include "TextParts.h"

namespace {

// 0 for a new card (an empty position).
std::size_t positionOf(const std::string& text) {
  std::size_t k = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    k = k * 10 + static_cast<std::size_t>(c - '0');
  }
  return k;
}

}  // namespace

PassoNavigazione PassoFreccia(Freccia freccia, const std::string& posizione, std::size_t count) {
  const std::string trimmed = Trim(posizione);
  const std::size_t k = positionOf(trimmed);
  if (freccia == Freccia::Precedente && trimmed == "1") return {PassoNavigazione::Niente, 0};
  if (count == 0) return {PassoNavigazione::ArchivioVuoto, 0};
  switch (freccia) {
    case Freccia::Prima:
      return {PassoNavigazione::Carica, 1};
    case Freccia::Ultima:
      return {PassoNavigazione::Carica, count};
    case Freccia::Precedente:
      return {PassoNavigazione::Carica, k == 0 ? 1 : k - 1};
    case Freccia::Successiva:
      return k < count ? PassoNavigazione{PassoNavigazione::Carica, k + 1}
                       : PassoNavigazione{PassoNavigazione::Niente, 0};
  }
  return {PassoNavigazione::Niente, 0};
}
