#include "PasswordStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "Crypt.h"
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

std::string readAll(const std::string& path, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  *exists = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw StoreError("impossibile leggere " + path);
  return content.str();
}

void writeAtomically(const std::string& path, const std::string& content) {
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreError("impossibile scrivere " + temp + ": " + std::strerror(errno));
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < content.size()) {
    const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    ok = put > 0;
    if (ok) done += static_cast<std::size_t>(put);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw StoreError("impossibile scrivere " + path + ": " + std::strerror(error));
  }
}

}  // namespace

std::string PercorsoPassword(const std::string& folder) {
  return folder + (folder.empty() || folder.back() != '/' ? "/" : "") + "bfvve691.hgm";
}

std::string LeggiPassword(const std::string& storePath) {
  bool exists = false;
  std::string section;
  std::string value;
  bool inSection = false;
  for (const std::string& line : linesOf(readAll(storePath, &exists))) {
    if (isSection(line, &section))
      inSection = sameName(section, kSection);
    else if (inSection && isKey(line, kKey, &value))
      return value;
  }
  return {};
}

void ScriviPassword(const std::string& storePath, const std::string& value) {
  bool exists = false;
  const std::string content = readAll(storePath, &exists);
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
  writeAtomically(storePath, written);
}

bool CreaPasswordIniziale(const std::string& storePath) {
  struct stat info {};
  if (::lstat(storePath.c_str(), &info) == 0 || errno != ENOENT) return false;
  ScriviPassword(storePath, Codifica(MaiuscoleAZ(kFirstAccessWord)));
  return true;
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
