/*
 * Turns an arrow press into a step with PassoFreccia, which looks only at the position text and
 * the card count; ApplicaFreccia opens the archive for reading, takes its count, loads the chosen
 * card when the step is Carica, then closes.
 */
#include "Navigation.h"

#include "ArchiveFile.h"
#include "TextParts.h"

PassoNavigazione PassoFreccia(Freccia freccia, const std::string& posizione, std::size_t count) {
  const std::string trimmed = Trim(posizione);
  const std::size_t k = NumeroScheda(trimmed).value_or(0);  // 0: a new card
  // Tested before the empty-archive case, so Previous on card 1 does nothing even when the archive
  // has no cards.
  if (freccia == Freccia::Precedente && trimmed == "1") return {PassoNavigazione::Niente, 0};
  if (count == 0) return {PassoNavigazione::ArchivioVuoto, 0};
  switch (freccia) {
    case Freccia::Prima:
      return {PassoNavigazione::Carica, 1};
    case Freccia::Ultima:
      return {PassoNavigazione::Carica, count};
    case Freccia::Precedente:
      // From a new card (k = 0) Previous loads card 1; from card 5 it loads card 4.
      return {PassoNavigazione::Carica, k == 0 ? 1 : k - 1};
    case Freccia::Successiva:
      return k < count ? PassoNavigazione{PassoNavigazione::Carica, k + 1}
                       : PassoNavigazione{PassoNavigazione::Niente, 0};
  }
  return {PassoNavigazione::Niente, 0};
}

SchedaDellaFreccia ApplicaFreccia(const std::string& archivePath, Freccia freccia, const std::string& posizione) {
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
  SchedaDellaFreccia result{PassoFreccia(freccia, posizione, archive.Count()), {}};
  if (result.passo.azione == PassoNavigazione::Carica) result.scheda = archive.ReadCard(result.passo.scheda);
  archive.Close();
  return result;
}
