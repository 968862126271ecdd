#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ImportRows.h"
#include "TSchedaSpesa.h"

// What a column of a file to import gives.
enum class RuoloColonna {
  Campo,       // fills the field `campo`
  Entrate,     // income (Entrate, Avere, Accrediti): read only for the sign
  Ignorata,    // known to carry nothing for a card (Saldo, Divisa...), or left out of an explicit mapping
  SenzaTitolo  // no heading
};

struct ColonnaImportata {
  RuoloColonna ruolo = RuoloColonna::SenzaTitolo;
  std::size_t campo = kFieldCount;
  std::string intestazione;  // as the file writes it, trimmed
};

struct Intestazioni {
  std::size_t indice = 0;  // of the heading row among the rows
  std::vector<ColonnaImportata> colonne;
  bool mappaEsplicita = false;
  // The field's column, or colonne.size() when no column fills it.
  std::size_t colonnaDi(std::size_t campo) const;
  std::size_t colonnaEntrate() const;
};

// "Campo=Intestazione" pairs of an explicit mapping (--colonne).
using MappaColonne = std::vector<std::pair<std::string, std::string>>;

// Reads "Data=Data contabile;Prodotto=Descrizione"; an ErroreImportazione
// names what is not a field.
MappaColonne LeggiMappaColonne(const std::string& text);

// A heading as it is compared: accents joined (NFC), blanks at both ends
// aside and inside reduced to one, letter case and accents aside.
std::string ChiaveIntestazione(const std::string& utf8);

// The heading row: the first row, within the first 30, whose cells name a
// date column and a product or amount column. A heading names a field by
// its name, its heading in the export, or one of the names Italian banks and
// card issuers give it (Data operazione, Descrizione, Uscite, Categoria...);
// income columns, and columns that carry nothing for a card (Data valuta
// beside another date, Divisa, Saldo...), are recognised too. With an
// explicit mapping, its headings name the fields and every other column is
// ignored. ErroreImportazione when no row qualifies, when the heading row has
// headings no field has (all of them named in one message, with the names
// accepted and the --colonne option), or names a field twice.
Intestazioni TrovaIntestazioni(const std::vector<RigaImportazione>& rows, const MappaColonne& mappa);

// The headings as a first proposal, for a user who then says what each
// column holds: as TrovaIntestazioni, but a heading no field has is left out
// (Ignorata) instead of refused, and when no row qualifies the row with most
// known headings (the first filled row when none is known) is taken.
// ErroreImportazione only for a file without a filled row in its first 30.
Intestazioni IntestazioniProposte(const std::vector<RigaImportazione>& rows);

// A column's role as the remembered choices and the window name it: the
// field's name, "Entrate", or "" for a column read for nothing.
std::string NomeRuolo(const ColonnaImportata& column);
// The role of that name for a column with that heading; "" and any unknown
// name leave the column out.
ColonnaImportata ColonnaDaNome(const std::string& name, const std::string& heading);

// The columns chosen for the heading row at `indice`, one name a column (as
// NomeRuolo); cells past the names are left out. ErroreImportazione when two
// columns fill the same field.
Intestazioni IntestazioniScelte(const std::vector<RigaImportazione>& rows, std::size_t indice,
                                const std::vector<std::string>& names);
