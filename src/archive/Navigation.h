#pragma once

#include <cstddef>
#include <string>

#include "TSchedaSpesa.h"

// The four arrows of the register window.
enum class Freccia { Prima, Precedente, Successiva, Ultima };

struct PassoNavigazione {
  enum Azione { Niente, ArchivioVuoto, Carica } azione;
  std::size_t scheda;  // the card to load, with Carica
};

// What an arrow does, from the position on screen (empty for a new card) and
// the number of cards: from a new card both Previous and Next give card 1;
// Previous on card 1 and Next on the last card do nothing.
PassoNavigazione PassoFreccia(Freccia freccia, const std::string& posizione, std::size_t count);

struct SchedaDellaFreccia {
  PassoNavigazione passo;
  TSchedaSpesa scheda;  // the card to load, with Carica
};

// An arrow on the archive: its step (PassoFreccia) and, to load, the card
// read, under a shared lock (a missing archive is created empty). Throws
// ArchiveError when the archive cannot be read.
SchedaDellaFreccia ApplicaFreccia(const std::string& archivePath, Freccia freccia, const std::string& posizione);
