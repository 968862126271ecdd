/*
 * Loops over the session's copies, keeping one canvas open across copies only when they share a
 * job; with zero copies no job begins.
 */
#include "PrintCopies.h"

void printCopies(PrintSession& session, bool landscape, const QString& documentName,
                 const std::function<void(PrintCanvas&)>& printCopy) {
  std::unique_ptr<PrintCanvas> canvas;
  for (int copy = 0; copy < session.copies(); ++copy) {
    if (!canvas)
      canvas = session.beginJob(landscape, documentName);
    else
      canvas->newPage();
    printCopy(*canvas);
    if (!session.copiesInOneJob()) {
      canvas->end();
      canvas.reset();
    }
  }
  // Only a shared job is still open here.
  if (canvas) canvas->end();
}
