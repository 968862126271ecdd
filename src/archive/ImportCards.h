#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "DateRules.h"
#include "ImportColumns.h"
#include "ImportRows.h"
#include "ImportValues.h"
#include "TSchedaSpesa.h"

// Which sign the expenses of a file carry; Indovina decides from the amounts.
enum class SegnoUscite { Indovina, Positive, Negative };

struct OpzioniImportazione {
  MappaColonne colonne;                        // --colonne: overrides the headings' own names
  std::optional<Intestazioni> intestazioni;    // the columns chosen in the window or remembered: used as they are
  std::string tipologia;                       // --tipologia: the type of rows without one (UTF-8)
  std::optional<SeparatoreDecimale> decimali;  // --decimali: otherwise decided per column
  SegnoUscite segno = SegnoUscite::Indovina;   // --segno
  bool saltaAltriAnni = false;                 // --salta-altri-anni: rows of another year left out
  bool ancheDoppioni = false;                  // --anche-doppioni: duplicates imported too
  int anno = 0;                                // the archive's year; 0: any year
};

// What becomes of a row of the file.
enum class EsitoRiga {
  DaImportare,
  Doppione,   // a card of the year has its date, amount and product
  Entrata,    // income: never stored as an expense
  Rimborso,   // a refund among expenses of the other sign
  AltroAnno,  // dated in another year than the archive's
  Riepilogo,  // a balance or total line without a date
  Rifiutata   // a fault: nothing is imported
};

struct RigaValutata {
  std::size_t riga = 0;  // the file's line
  EsitoRiga esito = EsitoRiga::DaImportare;
  std::vector<std::string> motivi;  // every fault of a refused row; why it is left out otherwise
  bool tagliata = false;            // a free text was cut to its field
  TSchedaSpesa scheda;              // the card it makes, for a row left out (a card to import is in schede)
  std::size_t indiceScheda = 0;     // a row to import: its card's index in schede
};

struct SchedeImportate {
  Intestazioni intestazioni;                   // the columns as read
  SegnoUscite segno = SegnoUscite::Negative;   // the sign of the expenses, given or decided
  std::optional<SeparatoreDecimale> decimali;  // the amount's (or price's) decimal mark, given or decided
  std::size_t rigaIntestazioni = 0;            // the file's line of the headings
  std::vector<std::string> colonneIgnorate;    // headings of the columns read for nothing
  std::vector<RigaValutata> righe;             // every row after the headings that is not blank
  std::vector<TSchedaSpesa> schede;            // the cards of the rows to import, in file order; written only
                                               // when no row is refused (righeRifiutate is 0)
  std::vector<std::string> rifiuti;            // "riga 4: why; why" for the first kRifiutiElencati refused rows
  std::size_t righeRifiutate = 0;              // refused rows, and rows of other years when not left out
  std::size_t quante(EsitoRiga esito) const;
  // "righe 2–6, 9" for the rows of that outcome.
  std::string righeCon(EsitoRiga esito) const;
  // The card a row makes, whether it is to be imported or left out.
  const TSchedaSpesa& schedaDi(const RigaValutata& row) const;
};

// What makes two cards the same expense for the import: date (in any form
// the register takes), amount and product (blanks at both ends and letter
// case aside).
std::string ChiaveDoppione(const TSchedaSpesa& card, int currentYear);

// The keys of the year's cards; an archive that cannot be read whole is a FileError.
std::unordered_set<std::string> ChiaviPresenti(const std::string& archivePath, int currentYear);

// The cards of a file to import. The headings are found (TrovaIntestazioni);
// each row after them is read as banks and spreadsheets write it: dates in
// any common form (stored dd/mm/yyyy, or as written when the register takes
// that form as it stands), a time in the date cell or its own
// column (never invented: no time, no Ora), amounts with sign, currency and
// thousands separators, the decimal mark decided per column. Expenses keep
// their amount without sign; income and refunds, rows of another year,
// duplicates of the year's cards and balance lines are left out, each
// listed. Then each card is checked and completed by Save's PreparaScheda.
// Free texts longer than their field are cut, and the row marked. All rows
// or none: any refused row, or a row of another year without
// saltaAltriAnni, and no card is to be written. Only the cards to import are
// held whole, so that a large file costs little more than its cards. ErroreImportazione for a
// file that cannot be read as a whole: no headings, a column missing, a
// column whose decimal mark cannot be told.
SchedeImportate SchedeDaImportare(const std::vector<RigaImportazione>& rows, const OpzioniImportazione& options,
                                  const std::unordered_set<std::string>& present, const Momento& now);

struct SchedeAggiunte {
  std::size_t prima = 0;        // the first added card's position; 0 when none was added
  std::size_t aggiunte = 0;     // the cards added, one after the other from prima
  std::size_t giaPresenti = 0;  // left out: another station stored them since the rows were read
};

// Appends the cards as AggiungiSchede, in one write under the archive's
// exclusive lock, after reading the year again under that lock: a card that
// is now a duplicate (ChiaveDoppione) of a stored one is left out, unless
// the user chose it as a duplicate (ancheDoppione[i] for cards[i]).
SchedeAggiunte AggiungiSchedeNuove(const std::string& archivePath, const std::vector<TSchedaSpesa>& cards,
                                   const std::vector<bool>& ancheDoppione, int currentYear);

// The refusal of a file with refused rows: how many, then the rows listed
// one a line, then "e altre N righe" for those not listed.
std::string ElencoRifiuti(const SchedeImportate& imported);
