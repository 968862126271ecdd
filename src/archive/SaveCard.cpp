#include "SaveCard.h"

#include <utility>

#include "EntryRules.h"
#include "ListRows.h"
#include "NumberText.h"
#include "ReadCards.h"
#include "TextParts.h"

namespace {

// An amount the lists and totals can read back: a number, no exponent, and whole in its field.
bool ordinaryAmount(const std::string& amount) {
  return TestoInNumero(amount) && amount.find('E') == std::string::npos && amount.size() <= kFields[6].capacity;
}

const RifiutoSalvataggio kImportoTroppoGrande{
    &TSchedaSpesa::Quantita, true,
    "L'importo totale risultante (quantità × prezzo unitario) è troppo grande per essere registrato.\r\n\r\n"
    "Per salvare la scheda è necessario ridurre la quantità o il prezzo unitario."};

}  // namespace

std::optional<RifiutoSalvataggio> RifiutoImporto(const std::string& amount) {
  if (ordinaryAmount(amount)) return std::nullopt;
  return kImportoTroppoGrande;
}

EsitoSalvataggio PreparaScheda(TSchedaSpesa card, int currentYear) {
  EsitoSalvataggio result;
  result.scheda = card;
  if ((result.rifiuto = ControllaSalvataggio(card, currentYear))) return result;
  const ImportoCalcolato amount = CalcolaImporto(card.Quantita, card.Prezzo);
  result.valoriNonValidi = !amount.ok;
  card.Quantita = amount.quantita;
  card.Prezzo = amount.prezzo;
  result.scheda = card;  // a refused amount never reaches the box
  if ((result.rifiuto = RifiutoImporto(amount.importo))) return result;
  card.Importo = amount.importo;
  result.scheda = card;
  return result;
}

EsitoSalvataggio SalvaScheda(const std::string& archivePath, TSchedaSpesa card, const std::string& positionText,
                             int currentYear, const SchedaAttesa& expected) {
  EsitoSalvataggio result = PreparaScheda(std::move(card), currentYear);
  if (result.rifiuto) return result;
  const std::string position = Trim(positionText);
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Scrittura);
  result.nuova = position.empty();
  if (result.nuova)
    archive.Append(result.scheda);
  else
    archive.Overwrite(NumeroScheda(position).value_or(0), result.scheda, expected);
  result.posizione = archive.Position();
  archive.Close();
  return result;
}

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
