/*
 * Keeps a running sum of amount texts and turns it into the total that is shown.
 */
#include "RunningTotal.h"

#include "NumberText.h"
#include "TextParts.h"

bool SommaProgressiva::Aggiungi(std::string_view importo) {
  const auto amount = TestoInNumero(importo);
  if (!amount) return false;
  sum_ += *amount;
  summed_ = true;
  return true;
}

// Until an amount has been added, the constructor's text is shown rather than a formatted zero.
std::string SommaProgressiva::Parziale() const { return summed_ ? NumeroInTesto(sum_) : before_; }

std::optional<std::string> SommaProgressiva::Finale() const { return TotaleFinale(Parziale()); }

std::optional<std::string> TotaleFinale(const std::string& runningTotal) {
  std::string total = runningTotal;
  // A blank total skips rounding and is passed straight to CompletaDecimali.
  if (!Trim(total).empty()) {
    const auto value = TestoInNumero(total);
    if (!value) return std::nullopt;
    total = NumeroInTesto(Arrotonda(*value, 2));
  }
  return CompletaDecimali(total);
}
