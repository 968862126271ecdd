#pragma once

#include <string>
#include <vector>

#include "DateRules.h"
#include "ImportRows.h"
#include "TSchedaSpesa.h"

struct SchedeImportate {
  std::vector<TSchedaSpesa> schede;  // a card for every row, in file order; none when a row was refused
  std::vector<std::string> rifiuti;  // "riga 4: why" (UTF-8) for the first kRifiutiElencati refused rows, in file order
  std::size_t righeRifiutate = 0;    // all of them
};

// The refusal of a file with refused rows: how many, then the rows listed
// one a line, then "e altre N righe" for those not listed.
std::string ElencoRifiuti(const SchedeImportate& imported);

// The cards of a file to import: its first row holds the headings
// (CampiDelleColonne), every other row not blank is a card. Each starts as
// the register's new card (SchedaPredefinita: a field without a column keeps
// its default), takes its cells as if they were typed into its boxes
// (DigitaCampo) and is checked and completed by Save's own PreparaScheda. An
// amount given in the file must be the one Save computes; a row with an
// amount and no unit price takes the amount divided by the quantity as its
// price. A column without a heading is ignored when it is the first (the
// export's card positions) or holds nothing. ErroreImportazione for a file
// without headings, a heading no field has, or text in a column without one.
SchedeImportate SchedeDaImportare(const std::vector<RigaImportazione>& rows, const Momento& now);
