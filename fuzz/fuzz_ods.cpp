// An arbitrary file through the OpenDocument spreadsheet reader of the
// import, then through the rows' conversion to cards: what comes out is
// whole UTF-8 in rows that follow each other, and a card taken is one the
// register's Save could have written.
#include "Cp1252.h"
#include "ImportCardsCheck.h"
#include "OdsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FoglioLetto sheet;
  try {
    sheet = LeggiFoglioOds(std::string(reinterpret_cast<const char*>(data), size), "");
  } catch (const ErroreImportazione&) {
    return 0;
  }
  std::size_t last = 0;
  for (const RigaImportazione& row : sheet.righe) {
    if (row.riga <= last || row.celle.empty() || row.celle.back().empty()) std::abort();
    last = row.riga;
    for (const std::string& cell : row.celle)
      if (!cp1252::validUtf8(cell)) std::abort();
  }
  CheckImportedCards(sheet.righe);
  return 0;
}
