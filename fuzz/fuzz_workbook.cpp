// An arbitrary file through the workbook reader of the import, then through
// the rows' conversion to cards: what comes out is whole UTF-8 in rows that
// follow each other, and a card taken is one the register's Save could have
// written.
#include "Cp1252.h"
#include "ImportCardsCheck.h"
#include "WorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<RigaImportazione> rows;
  try {
    rows = RigheCartella(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const ErroreImportazione&) {
    return 0;
  }
  for (const RigaImportazione& row : rows) {
    if (row.riga == 0 || row.celle.empty() || row.celle.back().empty()) std::abort();
    for (const std::string& cell : row.celle)
      if (!cp1252::validUtf8(cell)) std::abort();
  }
  CheckImportedCards(rows);
  return 0;
}
