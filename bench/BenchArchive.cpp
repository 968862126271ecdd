/*
 * Each instance owns a fresh folder made by mkdtemp, which holds the archive 2024.rsa and any
 * files named through file(). generate rewrites the archive, and the destructor removes the
 * folder, ignoring errors.
 */
#include "BenchArchive.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ArchiveGenerator.h"
#include "BenchTiming.h"

BenchArchive::BenchArchive(std::size_t cards) {
  char folderTemplate[] = "/tmp/contalia-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) throw std::runtime_error("no temporary folder");
  folder_ = folderTemplate;
  path_ = folder_ + "/2024.rsa";
  if (cards > 0) generate(cards);
}

BenchArchive::~BenchArchive() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void BenchArchive::generate(std::size_t cards) {
  GeneraArchivio(path_, cards);
  // The archive is read once so that timed passes start from a warm cache.
  plainRead(path_);  // into the page cache, as a year in use is
}
