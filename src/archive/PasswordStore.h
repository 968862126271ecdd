#pragma once

#include <stdexcept>
#include <string>

// The password store: an INI file in the program's folder whose section
// "Accesso", key "Valore", holds the scrambled password as hexadecimal text.

// Any failure to read or write the store.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string PercorsoPassword(const std::string& folder);

// The stored value; empty when the file, the section or the key is missing.
std::string LeggiPassword(const std::string& storePath);

// Sets the value, keeping every other section and key as it stands; creates
// the file, section or key when missing. The new file replaces the old one in
// one rename and is readable and writable by its owner only.
void ScriviPassword(const std::string& storePath, const std::string& value);

// The first store of an installation: the scrambled first-access word,
// written only when no store exists. Returns whether it wrote one.
bool CreaPasswordIniziale(const std::string& storePath);
