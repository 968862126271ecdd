#pragma once

#include <string>

// Every path the program builds goes through these, so a folder given with
// or without its trailing separator names the same files.

// folder + "/" + name, with exactly one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part of a path without its trailing separator; "." when the
// path names no folder, "/" for the root.
std::string FolderOf(const std::string& path);

// The last part of a path.
std::string FileNameOf(const std::string& path);

// A file name's extension in lower case ("anno.XLSX" -> ".xlsx"); empty when it has none.
std::string ExtensionOf(const std::string& name);
