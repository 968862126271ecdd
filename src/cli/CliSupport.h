#pragma once

#include <stdexcept>
#include <string>

#include "ArchiveFile.h"

// What the companion's commands share.

// A refused command: its message goes to stderr and the archive is untouched.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether anything is at the path.
bool Exists(const std::string& path);

// The archive opened when it exists (CommandError "archivio inesistente" otherwise).
ArchivioSpese OpenExisting(const std::string& path, Accesso accesso);

// The cards of an existing archive (CommandError when there is none).
std::size_t CardsIn(const std::string& path);

// The year an archive's name gives ("…/2024.rsa" -> "2024"); empty when it gives none.
std::string YearOfArchive(const std::string& path);
