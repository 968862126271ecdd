#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "TSchedaSpesa.h"

// How a list writes a card's row: RigaElenco or RigaRiepilogo.
using FormaRiga = std::string (*)(const TSchedaSpesa&);

// A card found for a list row, with its position in the file.
struct SchedaDiRiga {
  TSchedaSpesa scheda;
  std::size_t posizione = 0;
};

// Picking a row of a list: card k, when its row (written by rowOf) still
// reads rowText, blanks at both ends aside. When the file changed under the
// list (another station deleted a card above it), the card nearest k whose
// row reads so. nullopt when no card's row does any more; throws
// ArchiveError when the archive cannot be read.
std::optional<SchedaDiRiga> SchedaDellaRiga(const std::string& archivePath, std::size_t k, const std::string& rowText,
                                            FormaRiga rowOf);
