/*
 * Prepares and writes one card. PreparaScheda runs the card checks, recomputes the amount from the
 * quantity and price, and refuses an amount the archive cannot hold. SalvaScheda then opens the
 * archive for writing and either appends the card or overwrites the card at the given position.
 */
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
  // An amount containing 'E' is refused even when it parses as a number, and so is one longer than
  // the Importo field.
  return TestoInNumero(amount) && amount.find('E') == std::string::npos &&
         amount.size() <= kFields[IndiceCampo(&TSchedaSpesa::Importo)].capacity;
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
  // scheda is set at each stage, so a refusal still reports the boxes as far as they had been
  // computed.
  result.scheda = card;
  if ((result.rifiuto = ControllaSalvataggio(card, currentYear))) return result;
  const ImportoCalcolato amount = CalcolaImporto(card.Quantita, card.Prezzo);
  // An amount that cannot be computed does not refuse the card. The quantity and price
  // CalcolaImporto returns are written into the card all the same.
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
  // An empty position means a new card. Otherwise, a position that cannot be read reaches
  // Overwrite as 0.
  result.nuova = position.empty();
  if (result.nuova)
    archive.Append(result.scheda);
  else
    archive.Overwrite(NumeroScheda(position).value_or(0), result.scheda, expected);
  result.posizione = archive.Position();
  archive.Close();
  return result;
}
