#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "ExportGrid.h"

// What the workbook and the document writers share.

// Appends Windows-1252 text as UTF-8 without the characters XML 1.0 forbids
// (control characters of a damaged archive); escaped when it goes straight
// into markup.
void AppendXmlText(std::string& out, std::string_view ansi, bool escaped);

// A card's position as the grid shows it, written into digits.
std::string_view PositionText(std::size_t position, char (&digits)[24]);

// One walk over the rows, the cards numbered from 1; returns how many there
// were. A walk that stops early fails the export (OfficeFileError): the file
// would look like the whole year.
std::size_t WalkRows(const RigheEsportazione& rows,
                     const std::function<void(std::size_t position, const CampiScheda& fields)>& take);

// An unnamed file in the folder of temporary files, gone when it is closed;
// path names the export it serves, for the message of a failure.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& path);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const;
  // A path that opens this very file.
  std::string reopenPath() const;
  // The file, read from its start, for whoever closes it.
  FILE* release();

 private:
  FILE* file_;
};
