// Install step: gives a new installation its first password store, and
// leaves an existing one alone. first_password_store PROGRAM_FOLDER
#include <iostream>

#include "PasswordStore.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "uso: first_password_store CARTELLA_PROGRAMMA\n";
    return 1;
  }
  try {
    if (CreaPasswordIniziale(PercorsoPassword(argv[1]))) std::cout << "Archivio password iniziale creato.\n";
  } catch (const StoreError& e) {
    std::cerr << "Errore: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
