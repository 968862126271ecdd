#pragma once

#include <string>

#include "FileIo.h"

// The password store: an INI file in the program's folder whose section
// "Accesso", key "Valore", holds the scrambled password as hexadecimal text.

// Failures to read or write the store are FileError: a store that is not a
// regular file of sensible size, or that is write-protected when written.

std::string PercorsoPassword(const std::string& folder);

// The stored value; empty when the file, the section or the key is missing.
// A store that others can read is closed to them (mode 0600).
std::string LeggiPassword(const std::string& storePath);

// Sets the value, keeping every other section and key as it stands; creates
// the file, section or key when missing. The new file replaces the old one in
// one rename and is readable and writable by its owner only. A store without
// write permission is an error and is left untouched. On any failure the
// store is as it was, and a missing one is still missing.
void ScriviPassword(const std::string& storePath, const std::string& value);

enum class EsitoInstallazione { Mantenuto, Creato, Sostituito };

struct Installazione {
  EsitoInstallazione esito;
  std::string copiaDanneggiata;  // where a replaced store was set aside
};

// The install step: the scrambled first-access word is written when there is
// no store, or when the store was read whole and holds no readable password;
// the damaged one is kept beside it as storePath + ".bak" (".bak.2", ".bak.3"
// when those are taken). A readable store keeps its password and is closed
// to others (mode 0600). A store that is busy, or cannot be read now, is
// never replaced: FileError. When the new store cannot be written, a damaged
// one set aside goes back under its name: InstallazioneNonRiuscita, which
// says what changed all the same.
Installazione CreaPasswordIniziale(const std::string& storePath);

// An install that read a damaged store and could not write the new one.
class InstallazioneNonRiuscita : public FileError {
 public:
  InstallazioneNonRiuscita(const std::string& cause, bool closed, std::string setAside);
  bool chiusoAgliAltri;          // the damaged store, open to others, was closed to them (mode 0600)
  std::string copiaDanneggiata;  // where it stays set aside when it could not go back; empty when it did
};

// Whether the typed password, upper-cased (a to z only) and trimmed, equals
// the stored one. Throws ConversionError when the stored value is not
// hexadecimal, FileError when the store cannot be read.
bool PasswordCorretta(const std::string& storePath, const std::string& typed);

enum class EsitoCambio { Fatto, VecchiaErrata, ConfermaDiversa };

// Replaces the stored password when the old one is right and the new one is
// confirmed exactly (letter case included). Throws as PasswordCorretta, and
// FileError when the store cannot be written.
EsitoCambio CambiaPassword(const std::string& storePath, const std::string& oldPassword, const std::string& newPassword,
                           const std::string& confirmation);
