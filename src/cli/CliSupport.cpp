/*
 * Helpers the command-line commands share: whether a path exists, opening an archive that must
 * already be there, counting its cards, and the year in an archive's file name.
 */
#include "CliSupport.h"

#include <sys/stat.h>

#include <cctype>

#include "Paths.h"

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link whose target is gone still counts as present.
  return ::lstat(path.c_str(), &info) == 0;
}

ArchivioSpese OpenExisting(const std::string& path, Accesso accesso) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw CommandError("archivio inesistente: " + path);
  return ArchivioSpese::ApriEsistente(path, accesso);
}

std::size_t CardsIn(const std::string& path) {
  ArchivioSpese archive = OpenExisting(path, Accesso::Lettura);
  const std::size_t count = archive.Count();
  archive.Close();
  return count;
}

std::string YearOfArchive(const std::string& path) {
  std::string year = FileNameOf(path);
  if (year.size() > 4 && year.compare(year.size() - 4, 4, ".rsa") == 0) year.resize(year.size() - 4);
  // "2024.rsa" becomes "2024" and passes; "conti.rsa" or "2024b" gives an empty string.
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) return {};
  return year;
}
