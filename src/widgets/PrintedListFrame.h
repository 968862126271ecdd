#pragma once

#include "PrintLayout.h"

class Platform;

// Prints a list with the printed-list frame: the empty-list message, the
// confirmation, the print dialog, then every copy complete (printCopies). A
// failure of the printer is shown with its own text; copies not begun are dropped.
void StampaElenco(Platform& platform, const ImpostazioniStampa& settings);
