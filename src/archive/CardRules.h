#pragma once

#include <cstddef>
#include <optional>

#include "DateRules.h"
#include "TSchedaSpesa.h"

// Texts are UTF-8; the windows and the command line show them as they stand.
namespace testi {
inline constexpr const char* kAccessoArchivio =
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.";
inline constexpr const char* kValoriNonValidi =
    "Attenzione: valori non validi.\r\n\r\n"
    "Inserire correttamente la quantità e il prezzo prima di premere il pulsante Calcola.";
inline constexpr const char* kSalvataggioNonApplicabile = "Salvataggio scheda non applicabile";
}  // namespace testi

// The card on screen before anything is typed: today's date, the time now,
// quantity 1, prices 0,00, every other field empty.
TSchedaSpesa SchedaPredefinita(const Momento& now);

// Why Save refuses a card, and how the refusal is shown.
struct RifiutoSalvataggio {
  std::string TSchedaSpesa::*field;  // the box that gets the focus
  bool warningBox;                   // warning box with caption, else the plain message
  const char* text;
};

// The Save checks in their order (product, date, valid date, type); the
// first that fails is returned, nullopt when the card may be saved.
std::optional<RifiutoSalvataggio> ControllaSalvataggio(const TSchedaSpesa& card, int currentYear);
