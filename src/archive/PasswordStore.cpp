#include "PasswordStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <utility>
#include <vector>

#include "Crypt.h"
#include "LockedFile.h"
#include "Paths.h"
#include "TextParts.h"

namespace {

const char* const kSection = "Accesso";
const char* const kKey = "Valore";
const char* const kFirstAccessWord = "nuagifosydbukl";

bool sameName(std::string a, std::string b) { return MaiuscoleAZ(Trim(a)) == MaiuscoleAZ(Trim(b)); }

std::vector<std::string> linesOf(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream stream(content);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool isSection(const std::string& line, std::string* name) {
  const std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return false;
  *name = trimmed.substr(1, trimmed.size() - 2);
  return true;
}

bool isKey(const std::string& line, const char* key, std::string* value) {
  const auto equals = line.find('=');
  if (equals == std::string::npos || !sameName(line.substr(0, equals), key)) return false;
  *value = Trim(line.substr(equals + 1));
  return true;
}

constexpr off_t kLargestStore = 64 * 1024;

std::string readContent(const LockedFile& store) {
  const off_t size = store.Size();
  if (size > kLargestStore) FailFile("archivio password danneggiato (troppo grande):", store.path(), EFBIG);
  std::string content(static_cast<std::size_t>(size), '\0');
  content.resize(ReadFully(store.fd(), content.data(), content.size(), 0, store.path()));
  return content;
}

// The scramble hides the password only from the eye: a store others can
// read gives it away, so it is closed to them whenever it is read.
// Whether it was open to others and is now closed to them.
bool tighten(const LockedFile& store) {
  struct stat info {};
  return ::fstat(store.fd(), &info) == 0 && (info.st_mode & 077) != 0 && info.st_uid == ::geteuid() &&
         ::fchmod(store.fd(), info.st_mode & 0700) == 0;
}

LockedFile openForReading(const std::string& path) {
  OpenOptions options;
  options.writable = false;
  return LockedFile::Open(path, options);
}

std::string readAll(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return {};
  LockedFile store = openForReading(path);
  const std::string content = readContent(store);
  tighten(store);
  store.Close(false);
  return content;
}

std::string valueIn(const std::string& content) {
  std::string section;
  std::string value;
  bool inSection = false;
  for (const std::string& line : linesOf(content)) {
    if (isSection(line, &section))
      inSection = sameName(section, kSection);
    else if (inSection && isKey(line, kKey, &value))
      return value;
  }
  return {};
}

bool holdsReadablePassword(const std::string& content) {
  const std::string value = valueIn(content);
  if (Trim(value).empty()) return false;
  try {
    static_cast<void>(Decodifica(value));
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// Moves a damaged store aside under the first free name of storePath + ".bak",
// ".bak.2", ".bak.3"...: an earlier damaged one is never overwritten.
std::string setAside(const std::string& storePath) {
  for (int n = 1;; ++n) {
    const std::string backup = storePath + ".bak" + (n == 1 ? "" : "." + std::to_string(n));
    const int error = RenameNoReplace(AT_FDCWD, storePath, AT_FDCWD, backup);
    if (error == 0) return backup;
    if (error != EEXIST) FailFile("impossibile mettere da parte", storePath, error);
  }
}

}  // namespace

InstallazioneNonRiuscita::InstallazioneNonRiuscita(const std::string& cause, bool closed, std::string setAside)
    : FileError(cause), chiusoAgliAltri(closed), copiaDanneggiata(std::move(setAside)) {}

std::string PercorsoPassword(const std::string& folder) { return JoinPath(folder, "bfvve691.hgm"); }

std::string LeggiPassword(const std::string& storePath) { return valueIn(readAll(storePath)); }

void ScriviPassword(const std::string& storePath, const std::string& value) {
  OpenOptions options;
  options.lock = LockKind::Exclusive;
  options.create = true;
  options.createMode = 0600;
  LockedFile store = LockedFile::Open(storePath, options);
  const std::string content = readContent(store);
  const std::string eol = content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines = linesOf(content);
  const std::string keyLine = std::string(kKey) + "=" + value;

  // Where the section starts, where it ends, and its key if it has one.
  const int count = static_cast<int>(lines.size());
  std::string name;
  std::string old;
  int sectionAt = 0;
  while (sectionAt < count && !(isSection(lines[sectionAt], &name) && sameName(name, kSection))) ++sectionAt;
  int sectionEnd = sectionAt + 1;
  while (sectionEnd < count && !isSection(lines[sectionEnd], &name)) ++sectionEnd;
  int keyAt = sectionAt + 1;
  while (keyAt < sectionEnd && !isKey(lines[keyAt], kKey, &old)) ++keyAt;
  if (sectionAt == count) {
    sectionAt = -1;
    keyAt = -1;
  } else if (keyAt == sectionEnd) {
    keyAt = -1;
  }
  if (keyAt >= 0) {
    lines[static_cast<std::size_t>(keyAt)] = keyLine;
  } else if (sectionAt >= 0) {
    int insertAt = sectionEnd;
    while (insertAt > sectionAt + 1 && Trim(lines[static_cast<std::size_t>(insertAt - 1)]).empty()) --insertAt;
    lines.insert(lines.begin() + insertAt, keyLine);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(kSection) + "]");
    lines.push_back(keyLine);
  }
  std::string written;
  for (const std::string& line : lines) written += line + eol;
  try {
    store.Replace(
        [&](int temp, const std::string& tempPath) { WriteFully(temp, written.data(), written.size(), 0, tempPath); },
        0600);
  } catch (const FileError&) {
    // A store this call made stays missing: left empty, it would pass for a damaged one.
    store.RemoveCreated();
    throw;
  }
}

Installazione CreaPasswordIniziale(const std::string& storePath) {
  const std::string first = Codifica(MaiuscoleAZ(kFirstAccessWord));
  struct stat info {};
  if (::lstat(storePath.c_str(), &info) != 0) {
    if (errno != ENOENT) FailFile("impossibile esaminare", storePath, errno);
    ScriviPassword(storePath, first);
    return {EsitoInstallazione::Creato, {}};
  }
  // Read whole under the lock, or not judged at all: a store that is busy or
  // cannot be read now throws, and is left as it is.
  LockedFile store = openForReading(storePath);
  const std::string content = readContent(store);
  const bool closedToOthers = tighten(store);
  if (holdsReadablePassword(content)) {
    store.Close(false);
    return {EsitoInstallazione::Mantenuto, {}};
  }
  // Set aside while still locked, so a password changed meanwhile is not the one moved.
  const std::string backup = setAside(storePath);
  store.Close(false);
  try {
    ScriviPassword(storePath, first);
  } catch (const FileError& failure) {
    // The damaged store goes back under its name: a failed install leaves the folder as it was.
    const bool back = RenameNoReplace(AT_FDCWD, backup, AT_FDCWD, storePath) == 0;
    throw InstallazioneNonRiuscita(failure.what(), closedToOthers, back ? std::string() : backup);
  }
  return {EsitoInstallazione::Sostituito, backup};
}

bool PasswordCorretta(const std::string& storePath, const std::string& typed) {
  return Trim(Decodifica(LeggiPassword(storePath))) == Trim(MaiuscoleAZ(typed));
}

EsitoCambio CambiaPassword(const std::string& storePath, const std::string& oldPassword, const std::string& newPassword,
                           const std::string& confirmation) {
  if (!PasswordCorretta(storePath, oldPassword)) return EsitoCambio::VecchiaErrata;
  if (Trim(newPassword) != Trim(confirmation)) return EsitoCambio::ConfermaDiversa;
  ScriviPassword(storePath, Codifica(Trim(MaiuscoleAZ(newPassword))));
  return EsitoCambio::Fatto;
}
