#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ImportCards.h"
#include "ImportRows.h"

// What the user chose for a bank's files, remembered by their headings, so
// that the next statement of the same bank is read the same way.
struct ScelteImportazione {
  std::vector<std::string> intestazioni;  // the heading row's cells, as the file writes them
  std::vector<std::string> colonne;       // each column's role, as NomeRuolo names it
  SceltaFoglio foglio;                    // the sheet's name; empty for a CSV file
  std::string tipologia;                  // the type of rows without one (UTF-8)
  SegnoUscite segno = SegnoUscite::Indovina;
  std::optional<SeparatoreDecimale> decimali;
};

// The file in the program folder, beside the archives, that keeps them.
inline constexpr const char* kFileScelte = "importazioni.txt";
// The banks kept, the most recently used first.
inline constexpr std::size_t kScelteRicordate = 100;

// The remembered choices, and the folder the last file was chosen in.
class ScelteRicordate {
 public:
  // The folder's file as it can be read: a missing file, or one that is no
  // regular file (a link is never followed), or larger than 1 MiB, gives
  // nothing; a damaged line is skipped.
  static ScelteRicordate Leggi(const std::string& folder);
  // Writes the file whole in one step (WriteNewFile); FileError on failure,
  // the old file then as it was.
  void Scrivi(const std::string& folder) const;

  // The choices for rows whose heading row is among their first 30, with
  // the index of that row; a row matches when its cells are the remembered
  // headings (ChiaveIntestazione, empty cells at the end aside).
  std::optional<std::pair<std::size_t, ScelteImportazione>> Trova(const std::vector<RigaImportazione>& rows) const;
  // The choices first, replacing those for the same headings.
  void Ricorda(ScelteImportazione choice);
  const std::vector<ScelteImportazione>& Tutte() const { return scelte_; }

  std::string cartella;  // where the last file was chosen; empty when none

 private:
  std::vector<ScelteImportazione> scelte_;
};

// The options the choices give, for the rows they were found in at `indice`
// (IntestazioniScelte); ErroreImportazione as that.
OpzioniImportazione OpzioniDa(const ScelteImportazione& choice, const std::vector<RigaImportazione>& rows,
                              std::size_t indice);
