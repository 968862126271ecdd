/*
 * Names, recognises and clears the temporary files made beside an archive. TemporaryNameOf builds
 * names that IsTemporaryOf accepts for the same file name. RemoveTemporariesOf deletes the
 * folder's entries that IsTemporaryOf accepts.
 */
#include "TemporaryFiles.h"

#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <random>

namespace {

const char* const kTempPrefix = "Conto-";
const char* const kTempSuffix = ".tmp";
constexpr std::size_t kTempRandom = 6;
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string TemporaryNameOf(const std::string& fileName) {
  static std::mt19937 generator{std::random_device{}()};
  // sizeof also counts the array's terminating null, so the top index is 61 and only the 62
  // letters and digits are drawn.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string name = kTempPrefix + fileName + "-";
  for (std::size_t i = 0; i < kTempRandom; ++i) name += kAlphabet[pick(generator)];
  return name + kTempSuffix;
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = kTempPrefix + fileName + "-";
  const std::string suffix = kTempSuffix;
  // The exact length is checked first, which keeps the suffix comparison inside name. For "a.dat"
  // the prefix "Conto-a.dat-" has 12 characters, so only 22-character names pass.
  if (name.size() != prefix.size() + kTempRandom + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + kTempRandom; ++i)
    if (!isAlphanumeric(name[i])) return false;
  return true;
}

void RemoveTemporariesOf(const std::string& folder, const std::string& fileName) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir))
    if (IsTemporaryOf(entry->d_name, fileName)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  ::closedir(dir);
}
