/*
 * Joins and splits slash-separated paths as plain strings, without touching the file system.
 */
#include "Paths.h"

#include <cctype>

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Adds a separator only when folder lacks one, so "a" or "a/" with "b" both give "a/b".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A leading dot, or one right after a slash, starts the name rather than an extension: ".ini"
  // has none.
  if (dot == std::string::npos || dot == 0 || name[dot - 1] == '/') return {};
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
