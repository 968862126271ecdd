#include "MonthlyTotals.h"

#include "DateRules.h"
#include "NumberText.h"

TotaliMensili CalcolaTotaliMensili(const std::string& archivePath, int year) {
  TotaliMensili totals;
  totals.accumulati.fill("0");
  std::array<double, 12> sums{};
  std::array<bool, 12> counted{};
  totals.lettura = LeggiRecord(archivePath, [&](const RecordView& card, std::size_t) {
    // The window's year stands for the current year, so 05/03/24 and 5/3 are read as the register saved them.
    const auto date = ConvertiData(card[Campo::Data], year);
    if (!date || date->anno != year) return true;
    const auto amount = TestoInNumero(card[Campo::Importo]);
    if (!amount) return false;
    const std::size_t month = static_cast<std::size_t>(date->mese - 1);
    sums[month] += *amount;
    counted[month] = true;
    return true;
  });
  // Only the last value of each month is ever shown: written once, at the end.
  for (std::size_t month = 0; month < 12; ++month)
    if (counted[month]) totals.accumulati[month] = NumeroInTesto(sums[month]);
  for (std::size_t month = 0; month < 12; ++month) totals.arrotondati[month] = Arrotonda(sums[month], 0);
  return totals;
}
