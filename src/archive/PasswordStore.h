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

// Whether the typed password, upper-cased (a to z only) and trimmed, equals
// the stored one. Throws ConversionError when the stored value is not
// hexadecimal, StoreError when the store cannot be read.
bool PasswordCorretta(const std::string& storePath, const std::string& typed);

enum class EsitoCambio { Fatto, VecchiaErrata, ConfermaDiversa };

// Replaces the stored password when the old one is right and the new one is
// confirmed exactly (letter case included). Throws as PasswordCorretta, and
// StoreError when the store cannot be written.
EsitoCambio CambiaPassword(const std::string& storePath, const std::string& oldPassword, const std::string& newPassword,
                           const std::string& confirmation);
