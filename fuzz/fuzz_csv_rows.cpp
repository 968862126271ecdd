// An arbitrary file through the CSV reader of the import, then through the
// rows' conversion to cards: what comes out is whole UTF-8, and a card taken
// is one the register's Save could have written.
#include "Cp1252.h"
#include "CsvRows.h"
#include "ImportCardsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<RigaImportazione> rows;
  try {
    rows = RigheCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ErroreImportazione&) {
    return 0;
  }
  std::size_t line = 0;
  for (const RigaImportazione& row : rows) {
    if (row.riga <= line || row.celle.empty()) std::abort();
    line = row.riga;
    for (const std::string& cell : row.celle)
      if (!cp1252::validUtf8(cell)) std::abort();
  }
  CheckImportedCards(rows);
  return 0;
}
