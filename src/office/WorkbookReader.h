#pragma once

#include <string>
#include <vector>

#include "ImportRows.h"

// The rows of the first worksheet of an Office Open XML workbook (.xlsx),
// from the file's bytes, for the import. Qt-free, beside the export's
// writer. Each cell gives its text: shared and inline strings as they are;
// a number as Italian decimal text (30.5 -> "30,5"), or as dd/mm/yyyy,
// hh:nn or both when its number format shows a date or a time (CellFormats);
// a truth value as VERO or FALSO; a formula its last value. Each row carries
// the worksheet's row number; rows without cells are left out. Bytes that
// are not such a workbook are an ErroreImportazione saying why, in Italian.
std::vector<RigaImportazione> RigheCartella(const std::string& bytes);

// The same, of the sheet chosen (SceltaFoglio); a sheet that is not there
// is an ErroreImportazione naming the sheets there are.
FoglioLetto LeggiCartella(const std::string& bytes, const SceltaFoglio& sheet);
