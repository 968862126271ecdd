/*
 * Sends an export to the workbook or document writer inside WriteNewFile and turns a FileError
 * into an OfficeFileError, so callers see one error type.
 */
#include "OfficeFiles.h"

#include "DocumentFile.h"
#include "FileIo.h"
#include "WorkbookFile.h"

void EsportaGriglia(const std::string& path, const RigheEsportazione& rows, FormatoEsportazione format,
                    ExistingName existing) {
  try {
    WriteNewFile(path, existing, [&](int fd, const std::string& reopenPath) {
      if (format.tipo == TipoFileUfficio::Cartella)
        WriteWorkbook(fd, reopenPath, rows, format.modello, path);
      else
        WriteDocument(fd, rows, format.modello, path);
    });
  } catch (const FileError& failure) {
    throw OfficeFileError(failure.what());
  }
}
