#pragma once

#include <string>

#include "ImportRows.h"

// The rows of a sheet of an OpenDocument spreadsheet (.ods, LibreOffice's
// own format), from the file's bytes, for the import: the sheet chosen
// (SceltaFoglio), with the names of all. Each cell gives its text as the
// workbook reader gives it: a number as Italian decimal text (30.5 ->
// "30,5"), a date as dd/mm/yyyy (with hh:nn when it has a time), a time as
// hh:nn, a truth value as VERO or FALSO, a text as written (paragraphs on
// lines of their own). Repeated rows and cells count against the import's
// bounds; empty ones at the end make nothing. Rows carry their number in the
// sheet; rows without cells are left out. Anything else is an
// ErroreImportazione saying why, in Italian.
FoglioLetto LeggiFoglioOds(const std::string& bytes, const SceltaFoglio& sheet);
