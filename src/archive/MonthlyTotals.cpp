#include "MonthlyTotals.h"

#include <cerrno>

#include "ArchiveFile.h"
#include "DateRules.h"
#include "NumberText.h"

TotaliMensili CalcolaTotaliMensili(const std::string& archivePath, int year) {
  TotaliMensili totals;
  totals.accumulati.fill("0");
  std::array<double, 12> sums{};
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
  TSchedaSpesa card;
  while (archive.ReadNext(card)) {
    // The window's year stands for the current year, so 05/03/24 and 5/3 are read as the register saved them.
    const auto date = ConvertiData(card.Data, year);
    if (!date || date->anno != year) continue;
    const auto amount = TestoInNumero(card.Importo);
    if (!amount)
      FailFile("importo non leggibile nella scheda " + std::to_string(archive.Position()) + " di", archivePath, EINVAL);
    const std::size_t month = static_cast<std::size_t>(date->mese - 1);
    sums[month] += *amount;
    totals.accumulati[month] = NumeroInTesto(sums[month]);
  }
  archive.Close();
  for (std::size_t month = 0; month < 12; ++month) totals.arrotondati[month] = Arrotonda(sums[month], 0);
  return totals;
}
