/*
 * Prints a list's rows after asking for confirmation. Each copy is laid out by ImpaginaStampa and
 * played on a canvas from the platform's print session. When the session puts all copies in one
 * job, a single canvas spans them, and each further copy starts on a new page. Otherwise each copy
 * is its own job, ended before the next one begins. A runtime_error raised while printing goes to
 * the platform's error report.
 */
#include "PrintedListFrame.h"

#include <stdexcept>

#include "AnsiText.h"
#include "Platform.h"

void StampaElenco(Platform& platform, const ImpostazioniStampa& settings) {
  if (settings.rows.empty()) {
    platform.message("Operazione di stampa non applicabile: la lista non contiene nessuna voce.");
    return;
  }
  if (!platform.question("Conferma operazione di stampa", fromAnsi(settings.question), true)) return;
  const std::unique_ptr<PrintSession> session = platform.printDialog();
  if (!session) return;
  try {
    std::unique_ptr<PrintCanvas> canvas;
    for (int copy = 0; copy < session->copies(); ++copy) {
      if (!canvas)
        canvas = session->beginJob(settings.landscape);
      else
        canvas->newPage();
      BusyCursor busy(platform);
      const std::string stamp = TimbroStampa(platform.now());
      for (const OperazioneStampa& op : ImpaginaStampa(settings, canvas->pageHeight(), canvas->verticalDpi(), stamp)) {
        if (op.newPage)
          canvas->newPage();
        else
          canvas->print(op.size, op.x, op.y, fromAnsi(op.text));
      }
      if (!session->copiesInOneJob()) {
        canvas->end();
        canvas.reset();
      }
    }
    // Ends the single shared job. After separate jobs the canvas has already been reset, so
    // nothing is left to end.
    if (canvas) canvas->end();
  } catch (const std::runtime_error& failure) {
    platform.unhandledError(QString::fromUtf8(failure.what()));
  }
}
