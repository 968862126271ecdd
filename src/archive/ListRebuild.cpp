#include "ListRebuild.h"

#include "ArchiveFile.h"
#include "ListRows.h"

ElencoRicostruito RicostruisciElenco(const std::string& archivePath, const std::string& totalBefore) {
  ElencoRicostruito result{false, {}, {}, totalBefore, false, 0};
  SommaProgressiva sum(totalBefore);
  try {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
    result.listReplaced = true;
    TSchedaSpesa card;
    while (archive.ReadNext(card)) {
      result.rows.push_back(RigaElenco(card));
      result.cards.push_back(archive.Position());
      if (!sum.Aggiungi(card.Importo)) {
        result.unreadableCard = archive.Position();
        result.total = sum.Parziale();
        return result;
      }
    }
    archive.Close();
  } catch (const ArchiveError&) {
    result.total = sum.Parziale();
    return result;
  }
  result.total = sum.Parziale();
  if (const auto total = sum.Finale()) {
    result.total = *total;
    result.complete = true;
  }
  return result;
}
