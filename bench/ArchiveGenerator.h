#pragma once

#include <cstddef>
#include <string>

// Writes an archive of n realistic cards (the same cards for the same seed):
// long products and beneficiaries, accented letters, the euro sign, and the
// short date forms people type.
void GeneraArchivio(const std::string& path, std::size_t n, unsigned seed = 2024);
