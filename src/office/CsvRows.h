#pragma once

#include <string_view>
#include <vector>

#include "ImportRows.h"

// The rows of a CSV file, from its bytes. The separator is the one the
// first line holds most of, outside quotes: semicolon (what Italian
// spreadsheets write), tab or comma, in that order on a tie. A field that
// begins with a double quote runs to the closing quote and may hold
// separators, line breaks and doubled quotes. Lines end with LF, CR LF or
// CR; the line break after the last row makes no row of its own. UTF-8
// with or without a byte order mark, or UTF-16 after its byte order mark
// (what a spreadsheet saves as "Unicode text"); a file that is not UTF-8 is read as
// Windows-1252, and one that mixes both is refused, naming the first line of
// each. The texts come out in UTF-8, each cell cut past kTestoCellaMassimo
// bytes. A quote left open at the end is an ErroreImportazione naming the
// line it opened on; so are a row longer than kRigaCsvMassima and more
// cells than kCelleMassime.
std::vector<RigaImportazione> RigheCsv(std::string_view bytes);
