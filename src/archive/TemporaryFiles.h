#pragma once

#include <string>

// The temporary files the program makes beside a file it replaces:
// "Conto-<file name>-XXXXXX.tmp", six random letters or digits.

// A fresh name for a temporary file of fileName (without its folder).
std::string TemporaryNameOf(const std::string& fileName);

// Whether name is a temporary file made for fileName.
bool IsTemporaryOf(const std::string& name, const std::string& fileName);

// Removes the temporaries of fileName that killed runs left in folder; only
// those, never through a link.
void RemoveTemporariesOf(const std::string& folder, const std::string& fileName);
