#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// The office files of the export, written without any office program: an
// Office Open XML workbook and a word-processor document. Texts are UTF-8;
// characters XML cannot carry (control characters of a damaged archive) are
// dropped. Qt-free, so the command-line companion writes the same files.

using GrigliaTesti = std::vector<std::vector<std::string>>;  // rows of cells

class OfficeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One worksheet named sheetName holding the grid from A1, every cell text
// (never a number), row 1 bold, columns as wide as their longest text, A1
// the active cell. As a template (.xltx) the office program opens it as a
// new, untitled workbook.
void ScriviCartella(const std::string& path, const GrigliaTesti& grid, const std::string& sheetName, bool asTemplate);

// One table of the grid's rows and columns with single-line borders, texts
// unchanged. As a template (.dotx) it opens as a new, untitled document.
void ScriviDocumento(const std::string& path, const GrigliaTesti& grid, bool asTemplate);

// The text without the characters XML 1.0 forbids.
std::string TestoPerXml(const std::string& utf8);
