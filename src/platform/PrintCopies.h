#pragma once

#include <QString>
#include <functional>

#include "PrintSession.h"

// Prints the copies chosen in the print dialog, each by printCopy from the
// top of a fresh page: one job a copy, or, when the target is a file, one
// job whose consecutive pages are the copies, since each job would write the
// file anew. Failures of the printer are thrown on; copies not begun are dropped.
void printCopies(PrintSession& session, bool landscape, const QString& documentName,
                 const std::function<void(PrintCanvas&)>& printCopy);
