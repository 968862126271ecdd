#pragma once

#include <stdexcept>
#include <string>

#include "ExportGrid.h"
#include "NewFile.h"

// The office files of the export, written without any office program: an
// Office Open XML workbook and a word-processor document. Qt-free, so the
// command-line companion writes the same files as the window.

class OfficeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TipoFileUfficio { Cartella, Documento };

struct FormatoEsportazione {
  TipoFileUfficio tipo;
  bool modello;  // a template (.xltx, .dotx): the office program opens it as a new, untitled file
};

// The sheet's name in every exported workbook.
inline constexpr const char* kNomeFoglio = "Archivio annuale spese";

// Every export goes through here. The workbook holds one worksheet with the
// grid from A1, every cell text (never a number), row 1 bold, columns as wide
// as their longest text up to the widest a spreadsheet allows, A1 the active
// cell; the document holds one table of the grid with single-line borders,
// texts unchanged (headings with their blank). Characters XML cannot carry
// (control characters of a damaged archive) are dropped.
// The rows stream into the file as they are walked, so an export holds no
// more than a row of them: the workbook walks them twice (the column widths,
// then the cells), the document once. A walk that stops early, or a second
// walk that finds another number of cards (another station wrote in
// between), fails the export. The file is written as WriteNewFile writes: a
// failure leaves the name as it was and no temporary file, and says in
// Italian what failed and why.
void EsportaGriglia(const std::string& path, const RigheEsportazione& rows, FormatoEsportazione format,
                    ExistingName existing);
