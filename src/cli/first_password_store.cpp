// Install step: gives a new installation its first password store, replaces
// a store that holds no readable password (keeping it as .bak), and leaves a
// readable one alone. first_password_store PROGRAM_FOLDER
#include <iostream>

#include "PasswordStore.h"

int main(int argc, char* argv[]) {
  // Exactly one argument is needed, the program folder, from which the store's path is derived.
  if (argc != 2) {
    std::cerr << "uso: first_password_store CARTELLA_PROGRAMMA\n";
    return 1;
  }
  try {
    const std::string store = PercorsoPassword(argv[1]);
    const Installazione installed = CreaPasswordIniziale(store);
    switch (installed.esito) {
      case EsitoInstallazione::Creato:
        std::cout << "Archivio password iniziale creato.\n";
        break;
      case EsitoInstallazione::Sostituito:
        // The unreadable store was kept at copiaDanneggiata before being replaced.
        std::cout << "Attenzione: l'archivio password non conteneva una password leggibile ed è stato sostituito: "
                     "si accede di nuovo con la parola del primo accesso. Quello vecchio è in "
                  << installed.copiaDanneggiata << "\n";
        break;
      case EsitoInstallazione::Mantenuto:
        // A readable store is left alone and nothing is printed; the exit status is still 0.
        break;
    }
  } catch (const InstallazioneNonRiuscita& e) {
    std::cerr << "Errore: archivio password non installato: " << e.what() << "\n";
    // Which of three messages shows depends on what the failed step left: a store moved aside that
    // must get its name back, a store left in place but now limited to its owner, or a store left
    // as it was.
    if (!e.copiaDanneggiata.empty())
      std::cerr << "L'archivio password danneggiato è stato spostato in " << e.copiaDanneggiata
                << ": riportarlo al suo nome prima di avviare il programma.\n";
    else if (e.chiusoAgliAltri)
      std::cerr << "Quello presente è rimasto com'era, ma ora solo il proprietario può leggerlo e modificarlo "
                   "(permessi 0600).\n";
    else
      std::cerr << "Quello presente è rimasto com'era.\n";
    return 1;
  } catch (const FileError& e) {
    std::cerr << "Errore: archivio password non installato, quello presente è rimasto com'era: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
