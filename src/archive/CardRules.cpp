/*
 * Builds the card shown before anything is typed and runs the Save checks on a card. The current
 * moment and year come in as arguments, so the caller decides what today is.
 */
#include "CardRules.h"

#include "TextParts.h"

TSchedaSpesa SchedaPredefinita(const Momento& now) {
  TSchedaSpesa card;
  // The date and time are taken from the given moment, not read from the clock.
  card.Data = TestoData(now);
  card.Ora = TestoOra(now);
  card.Quantita = "1";
  card.Prezzo = "0,00";
  card.Importo = "0,00";
  return card;
}

// The order matters. A date made only of blanks is reported as missing, with the warning box,
// before DataValida ever sees it. Only a filled date reaches the validity check, which shows the
// plain message.
std::optional<RifiutoSalvataggio> ControllaSalvataggio(const TSchedaSpesa& card, int currentYear) {
  if (Trim(card.Prodotto).empty())
    return RifiutoSalvataggio{&TSchedaSpesa::Prodotto, true,
                              "Per salvare la scheda è necessario indicare una descrizione del prodotto o servizio."};
  if (Trim(card.Data).empty())
    return RifiutoSalvataggio{&TSchedaSpesa::Data, true,
                              "Per salvare la scheda è necessario indicare la data della spesa."};
  if (!DataValida(card.Data, currentYear))
    return RifiutoSalvataggio{&TSchedaSpesa::Data, false,
                              "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è "
                              "necessario indicare una data valida nel formato gg/mm/anno."};
  if (Trim(card.Tipologia).empty())
    return RifiutoSalvataggio{&TSchedaSpesa::Tipologia, true,
                              "Per salvare la scheda è necessario indicare la tipologia di spesa."};
  return std::nullopt;
}
