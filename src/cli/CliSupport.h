#pragma once

#include <stdexcept>
#include <string>

// What the companion's commands share.

// A refused command: its message goes to stderr and the archive is untouched.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file name's extension in lower case ("anno.XLSX" -> ".xlsx"); empty when it has none.
std::string ExtensionOf(const std::string& name);

// The year an archive's name gives ("…/2024.rsa" -> "2024"); empty when it gives none.
std::string YearOfArchive(const std::string& path);
