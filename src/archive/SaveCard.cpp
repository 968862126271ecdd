#include "SaveCard.h"

#include "EntryRules.h"
#include "ListRows.h"
#include "NumberText.h"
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

EsitoSalvataggio SalvaScheda(const std::string& archivePath, TSchedaSpesa card, const std::string& positionText,
                             int currentYear, const SchedaAttesa& expected) {
  EsitoSalvataggio result;
  result.scheda = card;
  if ((result.rifiuto = ControllaSalvataggio(card, currentYear))) return result;
  const ImportoCalcolato amount = CalcolaImporto(card.Quantita, card.Prezzo);
  result.valoriNonValidi = !amount.ok;
  card.Quantita = amount.quantita;
  card.Prezzo = amount.prezzo;
  card.Importo = amount.importo;
  result.scheda = card;
  if (!ordinaryAmount(card.Importo)) {
    result.rifiuto = kImportoTroppoGrande;
    return result;
  }
  const std::string position = Trim(positionText);
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Scrittura);
  result.nuova = position.empty();
  if (result.nuova)
    archive.Append(card);
  else
    archive.Overwrite(NumeroScheda(position).value_or(0), card, expected);
  result.posizione = archive.Position();
  archive.Close();
  return result;
}

std::optional<TSchedaSpesa> SchedaDellaRiga(const std::string& archivePath, std::size_t k, const std::string& rowText,
                                            FormaRiga rowOf) {
  try {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
    if (k < 1 || k > archive.Count()) return std::nullopt;
    const TSchedaSpesa card = archive.ReadCard(k);
    archive.Close();
    if (Trim(rowOf(card)) != Trim(rowText)) return std::nullopt;
    return card;
  } catch (const ArchiveError&) {
    return std::nullopt;
  }
}
