#pragma once

// Texts that more than one window or the command line show, in UTF-8.
namespace testi {

inline constexpr const char* kAccessoArchivio =
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.";

// A save that failed and could not be undone either (a disk that keeps failing).
inline constexpr const char* kSchedaForseScritta =
    "Attenzione: il salvataggio non è riuscito e il sistema non ha permesso di annullarlo: la scheda potrebbe "
    "essere stata scritta: controllare l'elenco.";

inline constexpr const char* kValoriNonValidi =
    "Attenzione: valori non validi.\r\n\r\n"
    "Inserire correttamente la quantità e il prezzo prima di premere il pulsante Calcola.";

// A value with a character that Windows-1252, the archive's code page, has no byte for.
inline constexpr const char* kFuoriCodifica = "contiene caratteri che l'archivio non può contenere";

inline constexpr const char* kSalvataggioNonApplicabile = "Salvataggio scheda non applicabile";

// Another station changed or deleted the card between showing and saving it.
inline constexpr const char* kSchedaCambiata =
    "Attenzione: la scheda visualizzata è stata modificata o eliminata da un'altra postazione dopo essere stata "
    "caricata, pertanto l'operazione non è stata eseguita.\n\r\n\r"
    "L'elenco mostra ora il contenuto attuale dell'archivio: selezionare di nuovo la scheda desiderata.";

// A list row picked after another station changed or deleted its card.
inline constexpr const char* kRigaSenzaScheda =
    "Attenzione: la scheda di questa riga è stata modificata o eliminata da un'altra postazione dopo la "
    "preparazione dell'elenco e non si trova più nell'archivio.";

// A listing stopped at a card it could not read; %1 is the card's position.
inline constexpr const char* kElencoIncompleto =
    "Attenzione: l'elenco è incompleto perché la scheda n. %1 dell'archivio non è leggibile.\n\r\n\r"
    "Le schede successive non sono elencate e il totale comprende soltanto le schede elencate.";

// An export was written but no program of the desktop opens its type; %1
// names the type, %2 is the file's full path.
inline constexpr const char* kNessunProgramma =
    "Attenzione: nessun programma di questo computer apre %1.\n\r\n\r"
    "L'archivio esportato è stato comunque salvato nel file:\n\r\n\r%2\n\r\n\r"
    "Per consultarlo, aprirlo con un programma adatto.";

// The statistics stopped at a card they could not read; %1 is its position.
inline constexpr const char* kGraficoIncompleto =
    "Attenzione: il grafico non può essere disegnato perché la scheda n. %1 dell'archivio non è leggibile.";

// The export grid stopped at a card it could not read; %1 is its position.
inline constexpr const char* kGrigliaIncompleta =
    "Attenzione: la griglia è incompleta perché la scheda n. %1 dell'archivio non è leggibile.\n\r\n\r"
    "Le schede successive non sono mostrate né possono essere esportate.";

}  // namespace testi
