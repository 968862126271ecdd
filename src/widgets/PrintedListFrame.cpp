/*
 * Prints a list after two checks: an empty list only gets a message, and a refused confirmation or
 * a cancelled print dialog ends quietly. The pages come from ImpaginaStampa as a sequence of
 * operations, each one either a new page or a text drawn at a size and position.
 */
#include "PrintedListFrame.h"

#include <stdexcept>

#include "AnsiText.h"
#include "Platform.h"
#include "PrintCopies.h"

void StampaElenco(Platform& platform, const ImpostazioniStampa& settings) {
  if (settings.rows.empty()) {
    platform.message("Operazione di stampa non applicabile: la lista non contiene nessuna voce.");
    return;
  }
  if (!platform.question("Conferma operazione di stampa", fromAnsi(settings.question), true)) return;
  const std::unique_ptr<PrintSession> session = platform.printDialog();
  if (!session) return;
  try {
    printCopies(*session, settings.landscape, QString(), [&](PrintCanvas& canvas) {
      // Set up inside the drawing callback, so the busy cursor lasts while pages are laid out and
      // drawn.
      BusyCursor busy(platform);
      const std::string stamp = TimbroStampa(platform.now());
      for (const OperazioneStampa& op : ImpaginaStampa(settings, canvas.pageHeight(), canvas.verticalDpi(), stamp)) {
        if (op.newPage)
          canvas.newPage();
        else
          canvas.print(op.size, op.x, op.y, fromAnsi(op.text));
      }
    });
  } catch (const std::runtime_error& failure) {
    // Only std::runtime_error is caught; its text is passed on as UTF-8.
    platform.unhandledError(QString::fromUtf8(failure.what()));
  }
}
