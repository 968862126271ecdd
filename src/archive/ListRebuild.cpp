#include "ListRebuild.h"

#include "ArchiveFile.h"
#include "ListRows.h"
#include "NumberText.h"
#include "TextParts.h"

std::optional<std::string> TotaleFinale(const std::string& runningTotal) {
  std::string total = runningTotal;
  if (!Trim(total).empty()) {
    const auto value = TestoInNumero(total);
    if (!value) return std::nullopt;
    total = NumeroInTesto(Arrotonda(*value, 2));
  }
  return CompletaDecimali(total);
}

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore) {
  ElencoRicostruito result{false, {}, totalBefore, false};
  // Only the last running sum is ever seen, so it is written out once.
  bool summed = false;
  double sum = 0;
  const auto writtenTotal = [&] { return summed ? NumeroInTesto(sum) : totalBefore; };
  try {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath);
    result.listReplaced = true;
    TSchedaSpesa card;
    while (archive.ReadNext(card)) {
      result.rows.push_back(RigaElenco(card));
      const auto amount = TestoInNumero(card.Importo);
      if (!amount) {
        result.total = writtenTotal();
        return result;
      }
      sum += *amount;
      summed = true;
    }
    archive.Close();
  } catch (const ArchiveError&) {
    result.total = writtenTotal();
    return result;
  }
  result.total = writtenTotal();
  if (const auto total = TotaleFinale(result.total)) {
    result.total = *total;
    result.complete = true;
  }
  return result;
}
