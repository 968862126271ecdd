/*
 * Runs the command-line tool: RunCli picks a command function by the first argument. Each command
 * checks its argument count, converts texts between UTF-8 and the archive's code page, and calls
 * the archive core. Failures travel as exceptions (CommandError, CardRefused, CardChanged,
 * ArchiveError) back to RunCli, which prints them to err and returns 1. A command returns 0 on
 * success, or 1 when its reading of the archive stopped early. Listings stream through RowPrinter,
 * which buffers rows in large blocks, and each total is printed after the rows are flushed.
 */
#include "CliCommands.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "ArchiveFile.h"
#include "ArchiveSearch.h"
#include "CardRules.h"
#include "CliSupport.h"
#include "Cp1252.h"
#include "DateRules.h"
#include "ExportGrid.h"
#include "FieldEntry.h"
#include "FileIo.h"
#include "ImportCommand.h"
#include "ListRebuild.h"
#include "ListRows.h"
#include "MonthlyTotals.h"
#include "NumberText.h"
#include "OfficeFiles.h"
#include "Paths.h"
#include "PeriodSummary.h"
#include "SaveCard.h"
#include "TextParts.h"
#include "Texts.h"

namespace {

// The name of a card's field, as Campo=valore takes it.
std::string nameOf(std::string TSchedaSpesa::*member) {
  // Called only with members taken from kCampiRicerca, which are matched against kFields by member
  // pointer.
  const auto field = std::find_if(std::begin(kFields), std::end(kFields),
                                  [member](const FieldLayout& layout) { return layout.member == member; });
  return field->name;
}

// "Prodotto Data Luogo ...": the fields the search takes, as the core lists them.
std::string searchableNames() {
  std::string names;
  for (const auto member : kCampiRicerca) names += (names.empty() ? "" : " ") + nameOf(member);
  return names;
}

std::string usage() {
  std::string fields;
  // The field list in the help text comes from kFields, so it follows the table's record order.
  for (const FieldLayout& field : kFields) fields += std::string(" ") + field.name;
  return "Uso:\n"
         "  contalia-cli elenco FILE\n"
         "  contalia-cli scheda FILE N\n"
         "  contalia-cli aggiungi FILE Campo=valore ...\n"
         "  contalia-cli modifica FILE N [--se-riga RIGA] Campo=valore ...\n"
         "  contalia-cli elimina FILE N [--se-riga RIGA]\n"
         "  contalia-cli riepilogo FILE TIPO DAL AL   (date gg/mm/aaaa)\n"
         "  contalia-cli statistiche FILE [ANNO]   (l'anno, se non indicato, dal nome del file)\n"
         "  contalia-cli esporta FILE OUT.xlsx|OUT.docx [--sovrascrivi]\n"
         "  contalia-cli importa FILE DATI.csv|DATI.txt|DATI.xlsx|DATI.ods [opzioni]   (contalia-cli importa per le "
         "opzioni)\n"
         "  contalia-cli modifiche FILE   (le modifiche recenti, la più nuova per prima)\n"
         "  contalia-cli annulla FILE [N]   (annulla la modifica N, o la più recente)\n"
         "  contalia-cli cerca FILE Campo=testo ...  (" +
         searchableNames() + ")\nCampi:" + fields +
         "\n"
         "--se-riga RIGA: modifica o elimina la scheda N solo se la sua riga di elenco è ancora RIGA\n";
}

// The register's own refusal of a card, shown as the register words it.
struct CardRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes "--se-riga RIGA" out of the arguments: the row the card must still show.
SchedaAttesa expectedRow(std::vector<std::string>& args) {
  // Only the first --se-riga is taken, and it is erased with its value so later counts and
  // positions leave them out. For example, "modifica F 3 --se-riga R Prezzo=2" is left with four
  // arguments.
  SchedaAttesa expected;
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != "--se-riga") continue;
    if (it + 1 == args.end()) throw CommandError("--se-riga richiede il testo della riga");
    // Converted to the archive's code page so it can be compared with the stored row, which is
    // kept in that code page.
    const auto row = cp1252::fromVisibleUtf8(*(it + 1));
    if (!row)
      throw CommandError(
          "il testo di --se-riga non è UTF-8 valido o contiene caratteri che l'archivio non può contenere");
    expected.row = *row;
    args.erase(it, it + 2);
    break;
  }
  return expected;
}

std::size_t cardNumber(const std::string& text, std::size_t count) {
  // A text NumeroScheda rejects becomes 0 and so falls below 1; an empty archive, with count 0,
  // refuses every number.
  const std::size_t n = NumeroScheda(text).value_or(0);
  if (n < 1 || n > count)
    throw CommandError("numero di scheda non valido: " + text + " (l'archivio contiene " + std::to_string(count) +
                       " schede)");
  return n;
}

// One Campo=valore argument: the field it names and its text in the archive's code page.
struct Assignment {
  std::size_t field;  // kFieldCount: no field of that name
  std::string name;
  std::string text;
};

Assignment parseAssignment(const std::string& argument) {
  // The split is at the first '=', so a value may itself hold '=': "Luogo=a=b" gives field Luogo
  // and text "a=b". An unknown name is not refused here but comes back as kFieldCount for the
  // caller to handle.
  const auto equals = argument.find('=');
  if (equals == std::string::npos) throw CommandError("argomento non valido (atteso Campo=valore): " + argument);
  const std::string name = argument.substr(0, equals);
  const auto text = cp1252::fromUtf8(argument.substr(equals + 1));
  if (!text) throw CommandError("il valore di " + name + " " + testi::kFuoriCodifica);
  return {FieldIndex(name), name, *text};
}

// Applies Campo=valore arguments as if the texts were typed into the boxes
// and the boxes left.
void applyAssignments(TSchedaSpesa& card, const std::vector<std::string>& assignments) {
  for (const std::string& argument : assignments) {
    // Arguments are typed in their given order, and the first refusal throws, so a partly edited
    // card never reaches the save.
    const auto [index, name, text] = parseAssignment(argument);
    if (index == kFieldCount) throw CommandError("campo sconosciuto: " + name);
    if (const auto refusal = DigitaCampo(card, index, text)) throw CommandError(*refusal);
  }
}

// A reading that stopped early says so, and the command fails.
int reportReading(const LetturaSchede& reading, const char* incompleteText, std::ostream& err) {
  if (reading.complete) return 0;
  err << DisplayText(SpiegaLettura(reading, incompleteText)) << "\n";
  // Rows already printed stay on out, while the explanation and any underlying error go to err;
  // the 1 makes the command fail.
  if (!reading.error.empty()) err << reading.error << "\n";
  return 1;
}

// The register's Save of the card as the boxes hold it.
std::size_t save(const std::string& path, const TSchedaSpesa& card, const std::string& position, const Momento& now,
                 const SchedaAttesa& expected, std::ostream& err) {
  const EsitoSalvataggio saved = SalvaScheda(path, card, position, now.anno, expected);
  // A refusal is thrown as CardRefused so that RunCli prints the register's own words without the
  // "Errore:" prefix.
  if (saved.rifiuto) throw CardRefused(saved.rifiuto->text);
  // Invalid values are only a warning on err: nothing is thrown, and the position SalvaScheda
  // reported is still returned.
  if (saved.valoriNonValidi) err << DisplayText(testi::kValoriNonValidi) << "\n";
  return saved.posizione;
}

// A listing's rows, one a line, each after its card's position when asked;
// written a large block at a time, as a year can hold a hundred thousand.
class RowPrinter {
 public:
  // The extra 4096 bytes of reserve leave room for the row that pushes the block past kBlock
  // before print flushes it.
  RowPrinter(std::ostream& out, bool withCard) : out_(out), withCard_(withCard) { block_.reserve(kBlock + 4096); }
  RowPrinter(const RowPrinter&) = delete;
  RowPrinter& operator=(const RowPrinter&) = delete;
  // Flushing in the destructor covers printers used as temporaries, as cerca does.
  ~RowPrinter() { flush(); }

  void print(std::size_t card, std::string_view row) {
    // With withCard_ set, each line reads like "7\t<row>\n": the card's position, a tab, then the
    // row.
    if (withCard_) block_.append(std::to_string(card)) += '\t';
    cp1252::appendVisibleUtf8(block_, row);
    block_ += '\n';
    if (block_.size() >= kBlock) flush();
  }
  void print(const RowStore& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) print(rows.card(row), rows[row]);
  }
  RowSink sink() {
    return [this](std::size_t card, std::string_view row) { print(card, row); };
  }
  void flush() {
    out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::ostream& out_;
  bool withCard_;
  std::string block_;
};

int elenco(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) throw CommandError("uso: contalia-cli elenco FILE");
  CardsIn(args[1]);
  RowPrinter printer(out, false);
  const ElencoRicostruito list = RicostruisciElenco(args[1], "", printer.sink());
  // Flushed here so that all the rows come before the TOTALE line on out.
  printer.flush();
  out << "TOTALE: " << cp1252::toUtf8(list.total) << "\n";
  return reportReading(list.lettura, testi::kElencoIncompleto, err);
}

int scheda(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 3) throw CommandError("uso: contalia-cli scheda FILE N");
  ArchivioSpese archive = OpenExisting(args[1], Accesso::Lettura);
  // cardNumber holds N within 1 to Count() before the read, and the archive is closed before
  // anything is printed.
  const TSchedaSpesa card = archive.ReadCard(cardNumber(args[2], archive.Count()));
  archive.Close();
  for (const auto& field : kFields) out << field.name << ": " << cp1252::toVisibleUtf8(card.*field.member) << "\n";
  return 0;
}

int aggiungi(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  if (args.size() < 2) throw CommandError("uso: contalia-cli aggiungi FILE Campo=valore ...");
  // Fields the arguments do not name keep SchedaPredefinita's values. The save gets an empty
  // position and a default SchedaAttesa, and the position it returns is printed.
  TSchedaSpesa card = SchedaPredefinita(now);
  applyAssignments(card, {args.begin() + 2, args.end()});
  out << save(args[1], card, "", now, {}, err) << "\n";
  return 0;
}

int modifica(std::vector<std::string> args, std::ostream& err, const Momento& now) {
  // --se-riga is taken out before the count check, so it may stand anywhere after the command
  // name.
  SchedaAttesa expected = expectedRow(args);
  if (args.size() < 3) throw CommandError("uso: contalia-cli modifica FILE N [--se-riga RIGA] Campo=valore ...");
  ArchivioSpese archive = OpenExisting(args[1], Accesso::Lettura);
  const std::size_t n = cardNumber(args[2], archive.Count());
  TSchedaSpesa card = archive.ReadCard(n);
  archive.Close();
  // The other fields keep the texts just read, so they must still be there when written.
  if (expected.row && *expected.row != RigaElenco(card)) throw CardChanged("riga diversa");
  // expected carries the card exactly as it was read, copied before the assignments change it.
  expected.card = card;
  applyAssignments(card, {args.begin() + 3, args.end()});
  save(args[1], card, std::to_string(n), now, expected, err);
  return 0;
}

int elimina(std::vector<std::string> args) {
  const SchedaAttesa expected = expectedRow(args);
  if (args.size() != 3) throw CommandError("uso: contalia-cli elimina FILE N [--se-riga RIGA]");
  // CardsIn supplies the count that bounds N; any row check travels in expected.
  EliminaScheda(args[1], cardNumber(args[2], CardsIn(args[1])), expected);
  return 0;
}

// The journal, newest first: number, moment, station, what.
int modifiche(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) throw CommandError("uso: contalia-cli modifiche FILE");
  // The archive is opened and closed at once, so anything OpenExisting throws happens before the
  // journal is read.
  OpenExisting(args[1], Accesso::Lettura).Close();
  const LetturaGiornale journal = LeggiModifiche(args[1]);
  for (auto it = journal.voci.rbegin(); it != journal.voci.rend(); ++it)
    out << it->numero << "\t" << MomentoModifica(it->quando) << "\t" << it->postazione << "\t"
        << cp1252::toVisibleUtf8(DescriviModifica(*it)) << "\n";
  // Unreadable stretches of the journal are only reported, and the command still returns 0.
  if (journal.illeggibili > 0)
    err << "Attenzione: " << journal.illeggibili
        << (journal.illeggibili == 1 ? " tratto illeggibile" : " tratti illeggibili")
        << " del giornale delle modifiche non sono elencati\n";
  return 0;
}

int annulla(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2 && args.size() != 3) throw CommandError("uso: contalia-cli annulla FILE [N]");
  // 0 stands for no number given and is passed to AnnullaModifica as it is.
  std::uint64_t numero = 0;
  if (args.size() == 3) {
    const auto n = NumeroScheda(args[2]);
    if (!n) throw CommandError("il numero della modifica deve essere un intero positivo: " + args[2]);
    numero = *n;
  }
  OpenExisting(args[1], Accesso::Lettura).Close();
  try {
    const VoceGiornale undo = AnnullaModifica(args[1], numero);
    out << "Modifica " << undo.annullata << " annullata (modifica " << undo.numero
        << "): " << cp1252::toVisibleUtf8(DescriviModifica(undo)) << "\n";
  } catch (const ModificaNonAnnullabile& refused) {
    // Rethrown as a CommandError so it prints with the "Errore:" prefix.
    throw CommandError(refused.what());
  }
  return 0;
}

int riepilogo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  if (args.size() != 5) throw CommandError("uso: contalia-cli riepilogo FILE TIPO DAL AL");
  // TIPO, DAL and AL must each fit the archive's code page before the dates are checked at all.
  const auto text = [](const std::string& utf8) {
    const auto ansi = cp1252::fromUtf8(utf8);
    if (!ansi) throw CommandError("il testo " + utf8 + " contiene caratteri che l'archivio non può contenere");
    return *ansi;
  };
  const std::string type = text(args[2]);
  const std::string start = text(args[3]);
  const std::string end = text(args[4]);
  // A bad interval is refused in the register's words before the archive is read.
  if (const auto refusal = VerificaIntervallo(start, end, now.anno)) throw CardRefused(refusal->text);
  CardsIn(args[1]);
  RowPrinter printer(out, false);
  const Riepilogo summary = CostruisciRiepilogo(args[1], type, start, end, now.anno, printer.sink());
  printer.flush();
  out << "Totale voci in elenco: " << summary.count << "\n";
  out << "Totale spese sostenute: " << cp1252::toUtf8(summary.total) << "\n";
  return reportReading(summary.lettura, testi::kElencoIncompleto, err);
}

int cerca(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) throw CommandError("uso: contalia-cli cerca FILE Campo=testo ...");
  CriteriRicerca criteria{};
  for (auto it = args.begin() + 2; it != args.end(); ++it) {
    const Assignment criterion = parseAssignment(*it);
    const auto searchable = std::find(kCampiRicerca.begin(), kCampiRicerca.end(),
                                      criterion.field < kFieldCount ? kFields[criterion.field].member : nullptr);
    if (searchable == kCampiRicerca.end())
      throw CommandError("campo non ricercabile: " + criterion.name + " (campi ammessi: " + searchableNames() + ")");
    // The slot is the field's position in kCampiRicerca, not in kFields; a field given twice keeps
    // its last text.
    criteria[static_cast<std::size_t>(searchable - kCampiRicerca.begin())] = criterion.text;
  }
  CardsIn(args[1]);
  const EsitoRicerca found = CercaSchede(args[1], criteria);
  // A temporary printer: its destructor writes the rows at the end of this statement, before the
  // count line below.
  RowPrinter(out, true).print(found.rows);
  out << "Totale voci: " << found.rows.size() << "\n";
  return reportReading(found.lettura, testi::kElencoIncompleto, err);
}

int statistiche(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && args.size() != 3) throw CommandError("uso: contalia-cli statistiche FILE [ANNO]");
  const std::string year = args.size() == 3 ? args[2] : YearOfArchive(args[1]);
  // Exactly four digits are required, so std::stoi cannot throw. When the year came from the file
  // name, the message quotes the file instead of the year.
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos)
    throw CommandError("anno non valido: " + (args.size() == 3 ? year : args[1]) + " (quattro cifre)");
  CardsIn(args[1]);
  const TotaliMensili totals = CalcolaTotaliMensili(args[1], std::stoi(year));
  // An incomplete reading prints no months at all, unlike the listings, which keep the rows
  // already read.
  if (!totals.lettura.complete) return reportReading(totals.lettura, testi::kGraficoIncompleto, err);
  for (std::size_t m = 0; m < 12; ++m) out << kNomiMesi[m] << ": " << NumeroInTesto(totals.arrotondati[m]) << "\n";
  return 0;
}

// The kind of office file an output name asks for, by its extension in any letter case.
std::optional<TipoFileUfficio> officeKindOf(const std::string& out) {
  const std::string extension = ExtensionOf(out);
  if (extension == ".xlsx") return TipoFileUfficio::Cartella;
  if (extension == ".docx") return TipoFileUfficio::Documento;
  return std::nullopt;
}

int esporta(std::vector<std::string> args) {
  // Only the first --sovrascrivi is removed, and it may stand anywhere among the arguments.
  const auto overwrite = std::find(args.begin(), args.end(), "--sovrascrivi");
  const bool replace = overwrite != args.end();
  if (replace) args.erase(overwrite);
  if (args.size() != 3) throw CommandError("uso: contalia-cli esporta FILE OUT.xlsx|OUT.docx [--sovrascrivi]");
  const std::string& out = args[2];
  const auto kind = officeKindOf(out);
  if (!kind) throw CommandError("il file da scrivere deve terminare con .xlsx o .docx: " + out);
  const ExistingName existing = replace ? ExistingName::Replace : ExistingName::Refuse;
  // Said at once, before a long read; the write itself refuses a name made meanwhile.
  const auto check = [&out](ExistingName allowed, const std::string& hint) {
    try {
      CheckNewFileName(out, allowed);
    } catch (const FileError& refused) {
      throw CommandError(refused.what() + hint);
    }
  };
  // The first check allows replacing, so it catches every fault except an existing file. Only
  // without --sovrascrivi is an existing name then refused as well, with the hint added.
  check(ExistingName::Replace, "");
  if (!replace) check(ExistingName::Refuse, " (--sovrascrivi per sostituirlo)");
  CardsIn(args[1]);
  // The archive is read at each walk of the export, never held whole.
  try {
    EsportaGriglia(out, RigheArchivio(args[1]), {*kind, false}, existing);
  } catch (const OfficeFileError& e) {
    // Office-file messages may hold paragraph runs, so they go through DisplayText like the
    // register's texts.
    throw CommandError(DisplayText(e.what()));
  }
  return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  // With no arguments only the usage is printed, and the tool fails.
  if (args.empty()) {
    err << usage();
    return 1;
  }
  try {
    const std::string& command = args[0];
    if (command == "elenco") return elenco(args, out, err);
    if (command == "scheda") return scheda(args, out);
    if (command == "aggiungi") return aggiungi(args, out, err, now);
    if (command == "modifica") return modifica(args, err, now);
    if (command == "elimina") return elimina(args);
    if (command == "riepilogo") return riepilogo(args, out, err, now);
    if (command == "cerca") return cerca(args, out, err);
    if (command == "statistiche") return statistiche(args, out, err);
    if (command == "esporta") return esporta(args);
    if (command == "modifiche") return modifiche(args, out, err);
    if (command == "annulla") return annulla(args, out);
    if (command == "importa") return Importa(args, out, now);
    // An unknown command falls through to the final return 1, after printing the usage.
    err << "Errore: comando sconosciuto: " << command << "\n" << usage();
  } catch (const CardRefused& e) {
    // Register refusals print as written, without the "Errore:" prefix that the other failures
    // get.
    err << DisplayText(e.what()) << "\n";
  } catch (const CommandError& e) {
    err << "Errore: " << e.what() << "\n";
  } catch (const CardChanged&) {
    err << "Errore: la scheda " << args[2]
        << " non è più quella attesa: un altro programma ha cambiato l'archivio. Nulla è stato modificato.\n";
  } catch (const ArchiveError& e) {
    // Any ArchiveError left over from a command ends here, with its own text after the fixed
    // message.
    err << "Errore: impossibile accedere all'archivio: " << e.what() << "\n";
  }
  return 1;
}
