#pragma once

#include <string>

#include "ExportGrid.h"

// The export's document, written into the new file fd: see EsportaGriglia.
void WriteDocument(int fd, const RigheEsportazione& rows, bool asTemplate, const std::string& path);
