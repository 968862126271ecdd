#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a change of the year was, as the user names it.
enum class TipoModifica : std::uint8_t { Nuova = 1, Modificata = 2, Eliminata = 3, Importazione = 4, Annullamento = 5 };
// What it did to the file: cards put in at a position, taken out there, or one replaced.
enum class Effetto : std::uint8_t { Inserite = 1, Rimosse = 2, Sostituita = 3 };

// One change of the year, whole: the cards before and after as their
// records (Windows-1252, kRecordSize bytes each, one after the other).
struct VoceGiornale {
  std::uint64_t numero = 0;  // from 1, one more than the entry before it
  std::int64_t quando = 0;   // seconds since 1970
  std::string postazione;    // "host, user"
  TipoModifica tipo = TipoModifica::Nuova;
  std::uint64_t annullata = 0;  // the entry an Annullamento took back
  Effetto effetto = Effetto::Inserite;
  std::size_t posizione = 0;    // the first card touched, from 1
  std::size_t schedePrima = 0;  // the year's cards before the change
  std::string prima;            // records taken out, or the one replaced
  std::string dopo;             // records put in, or the replacement

  std::size_t quanteSchede() const;  // the cards touched
  std::size_t schedeDopo() const;    // the year's cards after the change
};

// The journal is bounded: the newest entries within these are kept.
inline constexpr std::size_t kVociTenute = 500;
inline constexpr std::uint64_t kByteTenuti = 20u << 20;

// The journal beside an archive: "2024.rsa" -> "2024.rsa.giornale".
std::string NomeGiornale(const std::string& archivePath);

// The entry as the list of changes shows it, in the archive's code page:
// "scheda 3 eliminata: " and the card's row as the register lists it.
std::string DescriviModifica(const VoceGiornale& entry);
// "13/12/2026 11:58", local time.
std::string MomentoModifica(std::int64_t when);

// What an open of the archive finds beside it.
enum class StatoGiornale {
  Assente,      // no journal
  InOrdine,     // its newest entry whole, and its change in the archive
  DaSistemare,  // a torn tail, or a newest entry the archive does not hold
  Estraneo      // not a regular file: left alone, and no change can be made
};

// A few reads, for every open: the journal's trailer against the archive's
// size and, for a replaced card, that card.
StatoGiornale StatoDelGiornale(const std::string& journalPath, int archiveFd, const std::string& archivePath);

// This computer and user, as an entry names the station.
std::string Postazione();

struct LetturaGiornale {
  std::vector<VoceGiornale> voci;  // oldest first
  std::size_t illeggibili = 0;     // damaged stretches skipped
};

// Every entry that can be read; a missing journal has none, and one that is
// not a regular file (a link is never followed) is read as damaged whole.
LetturaGiornale LeggiGiornale(const std::string& journalPath);

// The journal of a change about to be made, under the archive's exclusive
// lock: opened (created with the archive's permission bits, never through a
// link), its damaged tail cut, the entry appended and synced before the
// archive is touched. Every failure is a FileError and leaves the journal as
// it was.
class ScritturaGiornale {
 public:
  ScritturaGiornale(std::string journalPath, mode_t mode);
  ~ScritturaGiornale();
  ScritturaGiornale(const ScritturaGiornale&) = delete;
  ScritturaGiornale& operator=(const ScritturaGiornale&) = delete;

  // The newest whole entry, read whole, if any: the caller checks that the
  // archive holds its "after" state, and drops it otherwise (DropLast).
  std::optional<VoceGiornale> ReadLast() const;
  // An entry whose change never reached the archive goes.
  void DropLast();
  // A damaged tail cut; a journal left without entries removed.
  void Tidy();
  // Before a new entry, a journal at its bounds keeps only its newest
  // entries, four fifths of the bounds, by a safe rewrite (WriteNewFile).
  void Trim();
  // Appends the entry, numbered after the last one.
  void Write(VoceGiornale& entry);
  // The change failed: the journal goes back to its size before Write.
  void Withdraw() noexcept;
  // The change is in: the entry stays.
  void Keep() { beforeWrite_ = -1; }

 private:
  void settle();

  std::string path_;
  int fd_ = -1;
  bool last_ = false;
  std::uint64_t lastNumber_ = 0;
  off_t lastStart_ = 0;
  off_t end_ = 0;  // the end of the last whole entry
  off_t beforeWrite_ = -1;
  std::uint64_t first_ = 0;  // the number of the oldest entry
  bool created_ = false;     // this open made the journal
};
