// Install step: gives a new installation its first password store, replaces
// a store that holds no readable password (keeping it as .bak), and leaves a
// readable one alone. first_password_store PROGRAM_FOLDER
#include <iostream>

#include "PasswordStore.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "uso: first_password_store CARTELLA_PROGRAMMA\n";
    return 1;
  }
  try {
    const std::string store = PercorsoPassword(argv[1]);
    switch (CreaPasswordIniziale(store)) {
      case EsitoInstallazione::Creato:
        std::cout << "Archivio password iniziale creato.\n";
        break;
      case EsitoInstallazione::Sostituito:
        std::cout << "Archivio password danneggiato sostituito; quello vecchio è in " << store << ".bak\n";
        break;
      case EsitoInstallazione::Mantenuto:
        break;
    }
  } catch (const FileError& e) {
    std::cerr << "Errore: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
