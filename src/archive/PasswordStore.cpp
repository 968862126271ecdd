#include "PasswordStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <sstream>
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

std::string readAll(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return {};
  OpenOptions options;
  options.writable = false;
  LockedFile store = LockedFile::Open(path, options);
  const std::string content = readContent(store);
  store.Close(false);
  return content;
}

}  // namespace

std::string PercorsoPassword(const std::string& folder) { return JoinPath(folder, "bfvve691.hgm"); }

std::string LeggiPassword(const std::string& storePath) {
  std::string section;
  std::string value;
  bool inSection = false;
  for (const std::string& line : linesOf(readAll(storePath))) {
    if (isSection(line, &section))
      inSection = sameName(section, kSection);
    else if (inSection && isKey(line, kKey, &value))
      return value;
  }
  return {};
}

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
  store.Replace(
      [&](int temp, const std::string& tempPath) { WriteFully(temp, written.data(), written.size(), 0, tempPath); },
      0600);
}

EsitoInstallazione CreaPasswordIniziale(const std::string& storePath) {
  struct stat info {};
  const bool exists = ::lstat(storePath.c_str(), &info) == 0;
  if (exists) {
    try {
      if (!Trim(LeggiPassword(storePath)).empty()) {
        static_cast<void>(Decodifica(LeggiPassword(storePath)));
        return EsitoInstallazione::Mantenuto;
      }
    } catch (const std::exception&) {
      // damaged: set aside below
    }
    if (::rename(storePath.c_str(), (storePath + ".bak").c_str()) != 0)
      FailFile("impossibile mettere da parte", storePath, errno);
  }
  ScriviPassword(storePath, Codifica(MaiuscoleAZ(kFirstAccessWord)));
  return exists ? EsitoInstallazione::Sostituito : EsitoInstallazione::Creato;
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
