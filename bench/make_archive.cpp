// Writes an archive of N generated cards: make_archive FILE N
#include <cstdlib>
#include <iostream>

#include "ArchiveGenerator.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "uso: make_archive FILE N\n";
    return 1;
  }
  GeneraArchivio(argv[1], std::strtoul(argv[2], nullptr, 10));
  return 0;
}
