#pragma once

#include <string>

#include "ExportGrid.h"

// The export's workbook, written into the new file fd (reopenPath opens it
// again by name, for the library): see EsportaGriglia.
void WriteWorkbook(int fd, const std::string& reopenPath, const RigheEsportazione& rows, bool asTemplate,
                   const std::string& path);
