#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ImportRows.h"

// The index of the sheet chosen among a workbook's sheet names: the first
// for an empty choice, the N-th for a number N from 1, otherwise the one of
// that name (blanks at both ends and letter case aside). A choice no sheet
// answers is an ErroreImportazione naming the sheets there are.
std::size_t IndiceFoglio(const std::vector<std::string>& names, const SceltaFoglio& choice);

// Whether the sheet at index (from 0), of that name, is the one chosen: for
// a reader that meets the sheets one at a time.
bool FoglioScelto(std::size_t index, const std::string& name, const SceltaFoglio& choice);

// "Entrate, Uscite 2024": the names, quoted to a readable length.
std::string ElencoFogli(const std::vector<std::string>& names);
