#pragma once

#include <cstddef>
#include <optional>

#include "DateRules.h"
#include "TSchedaSpesa.h"
#include "Texts.h"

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
