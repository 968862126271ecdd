#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ImportChoices.h"
#include "ImportRows.h"

// The sheet of a file to import as its reader gives it, by the file's
// extension: .csv and .txt as CSV text, .xlsx and .ods as workbooks (the
// chosen sheet, else the first). ErroreImportazione for another extension,
// or a file that cannot be read.
FoglioLetto LeggiFileDaImportare(const std::string& path, const SceltaFoglio& sheet);

// A file to import with the choices remembered for its headings, if any.
struct FileDaImportare {
  FoglioLetto foglio;
  std::optional<std::pair<std::size_t, ScelteImportazione>> ricordate;  // the heading row's index, the choices
};

// As LeggiFileDaImportare; with no sheet chosen, a workbook whose first
// sheet has no remembered headings is read at a remembered sheet that has.
FileDaImportare ApriFileDaImportare(const std::string& path, const SceltaFoglio& sheet, const ScelteRicordate& memory);
