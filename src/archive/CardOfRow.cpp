#include "CardOfRow.h"

#include "ArchiveFile.h"
#include "ReadCards.h"
#include "TextParts.h"

std::optional<SchedaDiRiga> SchedaDellaRiga(const std::string& archivePath, std::size_t k, const std::string& rowText,
                                            FormaRiga rowOf) {
  const std::string wanted = Trim(rowText);
  {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
    if (k >= 1 && k <= archive.Count()) {
      const TSchedaSpesa card = archive.ReadCard(k);
      if (Trim(rowOf(card)) == wanted) return SchedaDiRiga{card, k};
    }
    archive.Close();
  }
  // Cards only move toward the start (a delete closes the gap), so at equal
  // distance the earlier card is the likelier one.
  std::optional<SchedaDiRiga> nearest;
  const auto distance = [k](std::size_t position) { return position > k ? position - k : k - position; };
  const LetturaSchede reading = LeggiSchede(archivePath, [&](const TSchedaSpesa& card, std::size_t position) {
    if (Trim(rowOf(card)) == wanted && (!nearest || distance(position) < distance(nearest->posizione)))
      nearest = SchedaDiRiga{card, position};
    return true;
  });
  if (!reading.complete) throw ArchiveError(reading.error);
  return nearest;
}
