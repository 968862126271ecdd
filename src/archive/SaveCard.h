#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ArchiveFile.h"
#include "CardRules.h"

struct EsitoSalvataggio {
  std::optional<RifiutoSalvataggio> rifiuto;  // set: refused, nothing written
  bool valoriNonValidi = false;  // the amount could not be computed and the three boxes took their defaults
  TSchedaSpesa scheda;           // the boxes' texts after the amount was computed: the card written
  std::size_t posizione = 0;     // the card's position after a save
  bool nuova = false;            // appended rather than overwritten
};

// A computed amount the archive cannot hold whole, or read back as a
// number, is refused: by Save and by the "=" button alike.
std::optional<RifiutoSalvataggio> RifiutoImporto(const std::string& amount);

// The card Save would write, from boxes that have all been left: the checks
// in their order, then the amount recomputed. Nothing is written; rifiuto is
// set when Save would refuse the card.
EsitoSalvataggio PreparaScheda(TSchedaSpesa card, int currentYear);

// Save of a card whose boxes have all been left: PreparaScheda, then the
// card appended (empty positionText) or written over that card when it is
// still the expected one. Throws ArchiveError on a file error and
// CardChanged when the card in the file is no longer the expected one.
EsitoSalvataggio SalvaScheda(const std::string& archivePath, TSchedaSpesa card, const std::string& positionText,
                             int currentYear, const SchedaAttesa& expected);
