#include "CliCommands.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "ArchiveFile.h"
#include "CardRules.h"
#include "Cp1252.h"
#include "EntryRules.h"
#include "ListRebuild.h"
#include "PeriodSummary.h"
#include "TextParts.h"

namespace {

const char* const kUsage =
    "Uso:\n"
    "  contalia-cli elenco FILE\n"
    "  contalia-cli scheda FILE N\n"
    "  contalia-cli aggiungi FILE Campo=valore ...\n"
    "  contalia-cli modifica FILE N Campo=valore ...\n"
    "  contalia-cli elimina FILE N\n"
    "  contalia-cli riepilogo FILE TIPO DAL AL   (date gg/mm/aaaa)\n"
    "Campi: Prodotto Data Ora Luogo Quantita Prezzo Importo UM Tipologia Pagatore Beneficiario Pagamento\n";

// A refused command: its message goes to stderr and the archive is untouched.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The register's own refusal of a card, shown as the register words it.
struct CardRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

ArchivioSpese openExisting(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw CommandError("archivio inesistente: " + path);
  return ArchivioSpese::ApriEsistente(path);
}

std::size_t cardNumber(const std::string& text, std::size_t count) {
  const bool digits = !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
  const std::size_t n = digits ? std::stoul(text) : 0;
  if (n < 1 || n > count)
    throw CommandError("numero di scheda non valido: " + text + " (l'archivio contiene " + std::to_string(count) +
                       " schede)");
  return n;
}

std::string numericField(const std::string& name, const std::string& value) {
  const Typing typed = DigitaNumero("", value);
  if (typed.outcome == TypingOutcome::RefusedCharacter)
    throw CommandError("valore non valido per " + name + ": " + value + " (sono ammesse solo cifre e una virgola)");
  if (typed.outcome == TypingOutcome::OverLimit) throw CommandError("valore troppo grande per " + name + ": " + value);
  if (name == "Quantita") return UscitaQuantita(typed.text);
  return UscitaImporto(typed.text);
}

// Applies Campo=valore arguments as if the texts were typed into the boxes
// and the boxes left.
void applyAssignments(TSchedaSpesa& card, const std::vector<std::string>& assignments) {
  for (const std::string& assignment : assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) throw CommandError("argomento non valido (atteso Campo=valore): " + assignment);
    const std::string name = assignment.substr(0, equals);
    const std::size_t index = FieldIndex(name);
    if (index == kFieldCount) throw CommandError("campo sconosciuto: " + name);
    const auto text = cp1252::fromUtf8(assignment.substr(equals + 1));
    if (!text) throw CommandError("il valore di " + name + " contiene caratteri che l'archivio non può contenere");
    const FieldLayout& field = kFields[index];
    if (text->size() > field.capacity)
      throw CommandError("il valore di " + name + " supera i " + std::to_string(field.capacity) + " caratteri");
    const bool numeric = name == "Quantita" || name == "Prezzo" || name == "Importo";
    card.*field.member = numeric ? numericField(name, *text) : *text;
  }
}

// The register's Save: checks in order, then the amount is recomputed.
void prepareForSave(TSchedaSpesa& card, const Momento& now, std::ostream& err) {
  if (const auto refusal = ControllaSalvataggio(card, now.anno)) throw CardRefused(refusal->text);
  const ImportoCalcolato amount = CalcolaImporto(card.Quantita, card.Prezzo, card.Importo);
  if (!amount.ok) err << DisplayText(testi::kValoriNonValidi) << "\n";
  card.Quantita = amount.quantita;
  card.Prezzo = amount.prezzo;
  card.Importo = amount.importo;
}

int elenco(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) throw CommandError("uso: contalia-cli elenco FILE");
  openExisting(args[1]).Close();
  const ElencoRicostruito list = RicostruisciElenco(args[1], "");
  for (const std::string& row : list.rows) out << cp1252::toUtf8(row) << "\n";
  out << "TOTALE: " << cp1252::toUtf8(list.total) << "\n";
  if (list.complete) return 0;
  err << "Attenzione: elenco interrotto dopo " << list.rows.size()
      << " righe: una scheda non è leggibile o il suo importo non è un numero.\n";
  return 1;
}

int scheda(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 3) throw CommandError("uso: contalia-cli scheda FILE N");
  ArchivioSpese archive = openExisting(args[1]);
  const TSchedaSpesa card = archive.ReadCard(cardNumber(args[2], archive.Count()));
  archive.Close();
  for (const auto& field : kFields) out << field.name << ": " << cp1252::toUtf8(card.*field.member) << "\n";
  return 0;
}

int aggiungi(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  if (args.size() < 2) throw CommandError("uso: contalia-cli aggiungi FILE Campo=valore ...");
  TSchedaSpesa card = SchedaPredefinita(now);
  applyAssignments(card, {args.begin() + 2, args.end()});
  prepareForSave(card, now, err);
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(args[1]);
  const std::size_t position = archive.Append(card);
  archive.Close();
  out << position << "\n";
  return 0;
}

int modifica(const std::vector<std::string>& args, std::ostream& err, const Momento& now) {
  if (args.size() < 3) throw CommandError("uso: contalia-cli modifica FILE N Campo=valore ...");
  ArchivioSpese archive = openExisting(args[1]);
  const std::size_t n = cardNumber(args[2], archive.Count());
  TSchedaSpesa card = archive.ReadCard(n);
  applyAssignments(card, {args.begin() + 3, args.end()});
  prepareForSave(card, now, err);
  archive.Overwrite(n, card);
  archive.Close();
  return 0;
}

int elimina(const std::vector<std::string>& args) {
  if (args.size() != 3) throw CommandError("uso: contalia-cli elimina FILE N");
  ArchivioSpese archive = openExisting(args[1]);
  const std::size_t n = cardNumber(args[2], archive.Count());
  archive.Close();
  EliminaScheda(args[1], folderOf(args[1]) + "Conto.tmp", std::to_string(n));
  return 0;
}

int riepilogo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  if (args.size() != 5) throw CommandError("uso: contalia-cli riepilogo FILE TIPO DAL AL");
  const auto text = [](const std::string& utf8) {
    const auto ansi = cp1252::fromUtf8(utf8);
    if (!ansi) throw CommandError("il testo " + utf8 + " contiene caratteri che l'archivio non può contenere");
    return *ansi;
  };
  const std::string type = text(args[2]);
  const std::string start = text(args[3]);
  const std::string end = text(args[4]);
  if (const auto refusal = VerificaIntervallo(start, end, now.anno)) throw CardRefused(refusal->text);
  openExisting(args[1]).Close();
  const Riepilogo summary = CostruisciRiepilogo(args[1], type, start, end, now.anno);
  for (const std::string& row : summary.rows) out << cp1252::toUtf8(row) << "\n";
  out << "Totale voci in elenco: " << summary.count << "\n";
  out << "Totale spese sostenute: " << cp1252::toUtf8(summary.total) << "\n";
  if (summary.complete) return 0;
  err << "Attenzione: riepilogo interrotto dopo " << summary.rows.size()
      << " righe: una scheda ha una data o un importo non leggibile.\n";
  return 1;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now) {
  if (args.empty()) {
    err << kUsage;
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
    err << "Errore: comando sconosciuto: " << command << "\n" << kUsage;
  } catch (const CardRefused& e) {
    err << DisplayText(e.what()) << "\n";
  } catch (const CommandError& e) {
    err << "Errore: " << e.what() << "\n";
  } catch (const ArchiveError& e) {
    err << "Errore: impossibile accedere all'archivio: " << e.what() << "\n";
  }
  return 1;
}
