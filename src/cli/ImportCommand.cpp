/*
 * Carries out the import command. parse turns the arguments into a Richiesta. Importa then opens
 * the data file along with the choices remembered in the archive's folder, fills the options the
 * command line leaves open, and rates every row against the keys already in the archive. Any
 * rejected row refuses the whole import; otherwise --prova lists the rows and stops, while a real
 * run frees the rows and writes the cards in one call. Every refusal leaves as a CommandError, so
 * nothing is written after one.
 */
#include "ImportCommand.h"

#include "ArchiveFile.h"
#include "CliSupport.h"
#include "Cp1252.h"
#include "FileIo.h"
#include "ImportCards.h"
#include "ImportChoices.h"
#include "ImportFile.h"
#include "ImportValues.h"
#include "ListRows.h"
#include "Paths.h"
#include "SheetChoice.h"

namespace {

// Appended to the errors about a missing value, an unknown option or a wrong count of files.
const char* const kUsage =
    "uso: contalia-cli importa FILE DATI.csv|DATI.txt|DATI.xlsx|DATI.ods [opzioni]\n"
    "  --prova                       elenca ogni riga e cosa ne sarebbe, senza modificare l'archivio\n"
    "  --foglio N|NOME               il foglio da leggere (altrimenti il primo)\n"
    "  --colonne \"Data=...;Prodotto=...;Importo=...\"   le colonne da importare, per intestazione; le altre "
    "sono ignorate\n"
    "  --tipologia TESTO             la tipologia delle righe che non ne hanno\n"
    "  --decimali virgola|punto      il separatore dei decimali, quando il file non lo lascia capire\n"
    "  --segno uscite-positive|uscite-negative   il segno delle spese, quando non è quello dei più\n"
    "  --salta-altri-anni            lascia fuori le righe di altri anni invece di fermarsi\n"
    "  --anche-doppioni              importa anche le righe già presenti nell'archivio";

struct Richiesta {
  std::string archivio;
  std::string dati;
  SceltaFoglio foglio;
  bool prova = false;
  OpzioniImportazione opzioni;
};

// Reads from index 1, skipping args[0]. Options may come before, between or after the two file
// names, which are told apart only by not starting with "--".
Richiesta parse(const std::vector<std::string>& args) {
  Richiesta request;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Takes the option's value by advancing i, so the loop does not read it again as a file name;
    // an option given last, with no value, is refused.
    const auto value = [&]() -> const std::string& {
      if (i + 1 == args.size()) throw CommandError(option + " richiede un valore\n" + kUsage);
      return args[++i];
    };
    if (option == "--prova") {
      request.prova = true;
    } else if (option == "--foglio") {
      request.foglio = value();
    } else if (option == "--colonne") {
      request.opzioni.colonne = LeggiMappaColonne(value());
    } else if (option == "--tipologia") {
      request.opzioni.tipologia = value();
    } else if (option == "--decimali") {
      const std::string& mark = value();
      if (mark != "virgola" && mark != "punto") throw CommandError("--decimali vuole virgola oppure punto");
      request.opzioni.decimali = mark == "virgola" ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
    } else if (option == "--segno") {
      const std::string& sign = value();
      if (sign != "uscite-positive" && sign != "uscite-negative")
        throw CommandError("--segno vuole uscite-positive oppure uscite-negative");
      request.opzioni.segno = sign == "uscite-positive" ? SegnoUscite::Positive : SegnoUscite::Negative;
    } else if (option == "--salta-altri-anni") {
      request.opzioni.saltaAltriAnni = true;
    } else if (option == "--anche-doppioni") {
      request.opzioni.ancheDoppioni = true;
    } else if (option.rfind("--", 0) == 0) {
      throw CommandError("opzione sconosciuta: " + option + "\n" + kUsage);
    } else {
      files.push_back(option);
    }
  }
  // Exactly two file names are needed: the archive first, then the data, as the usage line says.
  if (files.size() != 2) throw CommandError(kUsage);
  request.archivio = files[0];
  request.dati = files[1];
  const std::string year = YearOfArchive(request.archivio);
  // The year comes from the archive's name: "2025.rsa" gives 2025, and a name with no four-digit
  // year gives 0.
  request.opzioni.anno = year.empty() ? 0 : std::stoi(year);
  return request;
}

// The remembered choices of the file's bank, where the command line does not say otherwise.
void applyRemembered(const FileDaImportare& file, OpzioniImportazione& options, std::ostream& out) {
  // Remembered choices apply only when the file's headings matched a stored choice, and not at all
  // when --colonne was given.
  if (!file.ricordate || !options.colonne.empty()) return;
  const auto& [row, choice] = *file.ricordate;
  const OpzioniImportazione remembered = OpzioniDa(choice, file.foglio.righe, row);
  // The headings always come from memory. Each other option is taken from memory only while the
  // command line left it unset: a blank tipologia, the Indovina sign, no decimal mark.
  options.intestazioni = remembered.intestazioni;
  if (Trim(options.tipologia).empty()) options.tipologia = remembered.tipologia;
  if (options.segno == SegnoUscite::Indovina) options.segno = remembered.segno;
  if (!options.decimali) options.decimali = remembered.decimali;
  out << "Scelte ricordate per queste intestazioni (" << kFileScelte << ")\n";
}

std::string positionsOf(std::size_t first, std::size_t count) {
  // For first 41 and count 3 this gives ", posizioni da 41 a 43"; for count 1 it gives just ",
  // posizione 41".
  if (count == 0) return "";
  if (count == 1) return ", posizione " + std::to_string(first);
  return ", posizioni da " + std::to_string(first) + " a " + std::to_string(first + count - 1);
}

const char* nameOf(EsitoRiga outcome) {
  switch (outcome) {
    case EsitoRiga::DaImportare:
      return "da importare";
    case EsitoRiga::Doppione:
      return "già presente";
    case EsitoRiga::Entrata:
      return "entrata";
    case EsitoRiga::Rimborso:
      return "rimborso";
    case EsitoRiga::AltroAnno:
      return "altro anno";
    case EsitoRiga::Riepilogo:
      return "riga di saldo o totale";
    case EsitoRiga::Rifiutata:
      return "rifiutata";
  }
  // Reached only by a value outside the listed cases.
  return "";
}

// What was read and what was left out, before the outcome line.
void report(const FoglioLetto& sheet, const SchedeImportate& imported, const OpzioniImportazione& options,
            std::ostream& out) {
  if (sheet.fogli.size() > 1) out << "Foglio letto: " << sheet.nome << "\n";
  out << "Intestazioni alla riga " << imported.rigaIntestazioni << "\n";
  if (!imported.colonneIgnorate.empty()) {
    out << "Colonne ignorate:";
    for (std::size_t i = 0; i < imported.colonneIgnorate.size(); ++i)
      out << (i == 0 ? " " : ", ") << imported.colonneIgnorate[i];
    out << "\n";
  }
  const struct {
    EsitoRiga esito;
    const char* testo;
  } leftOut[] = {{EsitoRiga::Riepilogo, "Righe di saldo o totale non importate"},
                 {EsitoRiga::Entrata, "Entrate non importate"},
                 {EsitoRiga::Rimborso, "Rimborsi non importati"},
                 {EsitoRiga::Doppione, "Già presenti nell'archivio, non importate (--anche-doppioni per importarle)"},
                 {EsitoRiga::AltroAnno, "Di altri anni, non importate"}};
  for (const auto& [esito, testo] : leftOut) {
    // Rows of other years are reported as left out only with --salta-altri-anni.
    if (esito == EsitoRiga::AltroAnno && !options.saltaAltriAnni) continue;
    // A count of zero skips the line.
    if (const std::size_t count = imported.quante(esito))
      out << testo << ": " << count << ", " << imported.righeCon(esito) << "\n";
  }
  std::vector<std::size_t> cut;
  for (const RigaValutata& row : imported.righe)
    if (row.tagliata && row.esito == EsitoRiga::DaImportare) cut.push_back(row.riga);
  if (!cut.empty()) {
    out << "Testi tagliati alla lunghezza del campo: " << cut.size() << ", righe";
    for (std::size_t i = 0; i < cut.size(); ++i) out << (i == 0 ? " " : ", ") << cut[i];
    out << "\n";
  }
}

// --prova: every row as the list shows it, and what becomes of it; the
// rows above the headings too.
void listRows(const FoglioLetto& sheet, const SchedeImportate& imported, std::ostream& out) {
  for (const RigaImportazione& row : sheet.righe) {
    // Stops past the heading row, which relies on the rows coming in ascending order; empty rows
    // up to it are not printed.
    if (row.riga > imported.rigaIntestazioni) break;
    if (!RigaVuota(row))
      out << "riga " << row.riga << ": "
          << (row.riga == imported.rigaIntestazioni ? "intestazioni" : "sopra le intestazioni, non importata") << "\n";
  }
  long long total = 0;
  for (const RigaValutata& row : imported.righe) {
    out << "riga " << row.riga << ": " << nameOf(row.esito);
    // Reasons are printed only for rejected and other-year rows; rejected and summary rows have no
    // card text to show.
    const bool why = row.esito == EsitoRiga::Rifiutata || row.esito == EsitoRiga::AltroAnno;
    for (std::size_t i = 0; i < row.motivi.size() && why; ++i) out << (i == 0 ? ": " : "; ") << row.motivi[i];
    if (row.esito != EsitoRiga::Rifiutata && row.esito != EsitoRiga::Riepilogo)
      out << "\t" << cp1252::toVisibleUtf8(RigaElenco(imported.schedaDi(row)));
    out << "\n";
    // The total is in cents and counts only rows to import; an amount Centesimi cannot read adds
    // 0.
    if (row.esito == EsitoRiga::DaImportare) total += Centesimi(imported.schedaDi(row).Importo).value_or(0);
  }
  out << "Totale delle schede da importare: " << TestoCentesimi(total) << "\n";
}

}  // namespace

int Importa(std::vector<std::string> args, std::ostream& out, const Momento& now) {
  const Richiesta request = parse(args);
  // Checked before the file is opened, so a sheet given for a .csv or .txt file is refused at
  // once.
  if (!request.foglio.empty() && ExtensionOf(request.dati) != ".xlsx" && ExtensionOf(request.dati) != ".ods")
    throw CommandError("--foglio vale solo per le cartelle di lavoro (.xlsx, .ods)");
  FileDaImportare file;
  try {
    file = ApriFileDaImportare(request.dati, request.foglio, ScelteRicordate::Leggi(FolderOf(request.archivio)));
  } catch (const ErroreImportazione& refused) {
    throw CommandError(request.dati + ": " + refused.what());
  }
  const FoglioLetto& sheet = file.foglio;
  OpzioniImportazione options = request.opzioni;
  SchedeImportate imported;
  try {
    applyRemembered(file, options, out);
    imported = SchedeDaImportare(
        sheet.righe, options,
        Exists(request.archivio) ? ChiaviPresenti(request.archivio, now.anno) : std::unordered_set<std::string>(), now);
  } catch (const ErroreImportazione& refused) {
    std::string message = request.dati + ": " + refused.what();
    // The data may be on another sheet than the first.
    if (sheet.fogli.size() > 1 && request.foglio.empty())
      message += "\nè stato letto il primo foglio; la cartella ha i fogli " + ElencoFogli(sheet.fogli) +
                 ": sceglierne un altro con --foglio N oppure --foglio NOME";
    throw CommandError(message);
  }
  // The listing comes before the refusal check, so --prova shows every rejected row with its
  // reasons even when the import is then refused.
  if (request.prova) listRows(sheet, imported, out);
  const std::size_t bad = imported.righeRifiutate;
  if (bad > 0) {
    std::string message = "importazione non eseguita: " + std::to_string(bad) +
                          (bad == 1 ? " riga non valida" : " righe non valide") + " in " + request.dati +
                          ", nessuna scheda è stata importata\n" + ElencoRifiuti(imported);
    // Reads the flag as typed on the command line.
    if (imported.quante(EsitoRiga::AltroAnno) > 0 && !request.opzioni.saltaAltriAnni)
      message += "\n(--salta-altri-anni per lasciare fuori le righe di altri anni)";
    throw CommandError(message);
  }
  report(sheet, imported, options, out);
  const std::size_t count = imported.schede.size();
  if (request.prova) {
    // The first new position follows the cards already there: with 40 cards and 5 to import it
    // prints "da 41 a 45"; with no archive it starts at 1.
    out << "Verifica superata: schede da importare: " << count
        << positionsOf((Exists(request.archivio) ? CardsIn(request.archivio) : 0) + 1, count)
        << "; l'archivio non è stato modificato\n";
    return 0;
  }
  // The file's rows and their outcomes go before the write, which needs the cards alone.
  std::vector<RigaImportazione>().swap(file.foglio.righe);
  std::vector<RigaValutata>().swap(imported.righe);
  const SchedeAggiunte added =
      AggiungiSchedeNuove(request.archivio, imported.schede, std::vector<bool>(count, options.ancheDoppioni), now.anno);
  out << "Schede importate: " << added.aggiunte << positionsOf(added.prima, added.aggiunte) << "\n";
  // Cards found to be already present only at write time are counted here and not imported.
  if (added.giaPresenti > 0)
    out << "Già presenti nell'archivio, aggiunte da un'altra postazione nel frattempo, non importate: "
        << added.giaPresenti << "\n";
  return 0;
}
