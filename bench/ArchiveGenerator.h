#pragma once

#include <cstddef>
#include <string>

// Writes an archive of n realistic cards (the same cards for the same seed).
void GeneraArchivio(const std::string& path, std::size_t n, unsigned seed = 2024);
