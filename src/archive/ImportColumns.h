#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TSchedaSpesa.h"

// A column without a heading fills no field.
constexpr std::size_t kColonnaSenzaCampo = kFieldCount;

// Which field each column of a file to import fills, from the headings of
// its first row (UTF-8): a field's name (Prodotto, Data, ..., Pagamento) or
// its heading in the export (Prodotto o servizio, Quantità, ...), blanks at
// both ends, letter case and accents aside. One entry per heading: the
// field's index, or kColonnaSenzaCampo for an empty heading. A heading no
// field has, and a field named twice, are an ErroreImportazione that names
// the heading.
std::vector<std::size_t> CampiDelleColonne(const std::vector<std::string>& headings);
