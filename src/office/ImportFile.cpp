/*
 * Reads a file for import by its extension and, for workbooks, tries the remembered sheet choices,
 * so a file whose first sheet lacks known headings can be read at a sheet that has them.
 */
#include "ImportFile.h"

#include "CsvRows.h"
#include "FileIo.h"
#include "OdsReader.h"
#include "Paths.h"
#include "SheetChoice.h"
#include "WorkbookReader.h"

FoglioLetto LeggiFileDaImportare(const std::string& path, const SceltaFoglio& sheet) {
  const std::string extension = ExtensionOf(path);
  if (extension != ".xlsx" && extension != ".ods" && extension != ".csv" && extension != ".txt")
    throw ErroreImportazione("il file da importare deve terminare con .csv, .txt, .xlsx o .ods");
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileError& failure) {
    // A FileError is rewrapped so callers need only catch ErroreImportazione.
    throw ErroreImportazione(std::string("impossibile leggere il file da importare: ") + failure.what());
  }
  if (extension == ".xlsx") return LeggiCartella(bytes, sheet);
  if (extension == ".ods") return LeggiFoglioOds(bytes, sheet);
  FoglioLetto read;
  // CSV and text files have no sheets: fogli and nome stay empty.
  read.righe = RigheCsv(bytes);
  return read;
}

FileDaImportare ApriFileDaImportare(const std::string& path, const SceltaFoglio& sheet, const ScelteRicordate& memory) {
  FileDaImportare file{LeggiFileDaImportare(path, sheet), std::nullopt};
  file.ricordate = memory.Trova(file.foglio.righe);
  // The search runs only when nothing matched, no sheet was chosen, and the workbook has at least
  // two sheets.
  if (file.ricordate || !sheet.empty() || file.foglio.fogli.size() < 2) return file;
  for (const ScelteImportazione& choice : memory.Tutte()) {
    // A choice without a sheet, or naming the sheet just read, cannot give anything new.
    if (choice.foglio.empty() || choice.foglio == file.foglio.nome) continue;
    bool present = false;
    for (std::size_t i = 0; i < file.foglio.fogli.size(); ++i)
      present = present || FoglioScelto(i, file.foglio.fogli[i], choice.foglio);
    if (!present) continue;
    // Each candidate rereads the whole file; the first sheet whose rows match remembered choices
    // wins, else the first read is returned.
    FoglioLetto other = LeggiFileDaImportare(path, choice.foglio);
    if (auto found = memory.Trova(other.righe)) return {std::move(other), std::move(found)};
  }
  return file;
}
