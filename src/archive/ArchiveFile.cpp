#include "ArchiveFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "InPlaceChange.h"
#include "Journal.h"
#include "ListRows.h"
#include "Paths.h"
#include "RecordView.h"
#include "TextParts.h"

namespace {

constexpr std::size_t kCardsPerChunk = 256;

OpenOptions archiveOptions(Accesso accesso, bool create) {
  OpenOptions options;
  options.lock = accesso == Accesso::Scrittura ? LockKind::Exclusive : LockKind::Shared;
  options.create = create;
  return options;
}

off_t offsetOf(std::size_t k) { return static_cast<off_t>((k - 1) * kRecordSize); }

void requireCard(std::size_t k, std::size_t count, const std::string& path) {
  if (k < 1 || k > count) FailFile("scheda inesistente in", path, ERANGE);
}

// A card that is no longer in the file was changed too: another station deleted cards before it.
void requireStillThere(std::size_t k, std::size_t count) {
  if (k < 1 || k > count) throw CardChanged("la scheda " + std::to_string(k) + " non esiste più");
}

void requireExpected(const SchedaAttesa& expected, const TSchedaSpesa& stored, std::size_t k) {
  if (!expected.Matches(stored)) throw CardChanged("la scheda " + std::to_string(k) + " non è più quella visualizzata");
}

// The records of cards k, k+1... as the file holds them; shorter at its end.
std::string recordsAt(const LockedFile& file, std::size_t k, std::size_t cards) {
  std::string bytes(cards * kRecordSize, '\0');
  bytes.resize(ReadFully(file.fd(), bytes.data(), bytes.size(), offsetOf(k), file.path()));
  return bytes;
}

// Whether the file holds what the entry's change left: its number of cards,
// and the cards it put in or the one it replaced.
bool holdsAfter(const LockedFile& file, const VoceGiornale& entry) {
  if (static_cast<std::size_t>(file.Size()) / kRecordSize != entry.schedeDopo()) return false;
  return entry.dopo.empty() || recordsAt(file, entry.posizione, entry.quanteSchede()) == entry.dopo;
}

void settleJournal(const LockedFile& file);

// The journal's entry for one change, written ahead of it under the
// archive's exclusive lock, and withdrawn when the change fails. An entry
// the archive does not hold (a change that never reached it) goes first.
class JournaledChange {
 public:
  JournaledChange(const LockedFile& file, VoceGiornale entry)
      : journal_(openSettledJournal(file)), entry_(std::move(entry)) {
    journal_.Trim();
    entry_.quando = static_cast<std::int64_t>(std::time(nullptr));
    entry_.postazione = Postazione();
    journal_.Write(entry_);
  }
  ~JournaledChange() {
    if (!settled_) journal_.Withdraw();
  }
  JournaledChange(const JournaledChange&) = delete;
  JournaledChange& operator=(const JournaledChange&) = delete;

  void Done() {
    settled_ = true;
    journal_.Keep();
  }
  // The change may have reached the archive: the entry stays, and the next
  // change keeps it or drops it by what the archive holds.
  void Undecided() { settled_ = true; }
  const VoceGiornale& entry() const { return entry_; }

  static mode_t modeOf(const LockedFile& file) {
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) FailFile("impossibile leggere", file.path(), errno);
    return info.st_mode & 0777;
  }

 private:
  // What a stopped program left in the journal settled first, checked by
  // the few reads of StatoDelGiornale.
  static ScritturaGiornale openSettledJournal(const LockedFile& file) {
    const std::string path = NomeGiornale(file.realPath());
    if (StatoDelGiornale(path, file.fd(), file.path()) == StatoGiornale::DaSistemare) settleJournal(file);
    return ScritturaGiornale(path, modeOf(file));
  }

  ScritturaGiornale journal_;
  VoceGiornale entry_;
  bool settled_ = false;
};

// The journal's newest entry dropped when its change is not in the archive,
// a damaged tail cut, a journal without entries removed.
void settleJournal(const LockedFile& file) {
  ScritturaGiornale journal(NomeGiornale(file.realPath()), JournaledChange::modeOf(file));
  if (const auto last = journal.ReadLast(); last && !holdsAfter(file, *last)) journal.DropLast();
  journal.Tidy();
}

// Opens the archive and settles first what a stopped program left halfway:
// the archive's change, then the journal's entry for it. A reader cannot
// settle under its shared lock: it takes the exclusive one for that, then
// opens again as it asked.
LockedFile openSettled(const std::string& path, Accesso accesso, bool create) {
  LockedFile file = LockedFile::Open(path, archiveOptions(accesso, create));
  // A writer settles the journal when it writes its own entry (JournaledChange).
  const auto unsettled = [accesso](const LockedFile& open) {
    return HasChangeMarker(open.realPath()) ||
           (accesso == Accesso::Lettura &&
            StatoDelGiornale(NomeGiornale(open.realPath()), open.fd(), open.path()) == StatoGiornale::DaSistemare);
  };
  const auto settle = [&path](const LockedFile& writer) {
    if (HasChangeMarker(writer.realPath())) SettleInterruptedChange(writer.fd(), writer.realPath(), path);
    if (StatoDelGiornale(NomeGiornale(writer.realPath()), writer.fd(), writer.path()) == StatoGiornale::DaSistemare)
      settleJournal(writer);
  };
  if (!unsettled(file)) return file;
  if (accesso == Accesso::Scrittura) {
    settle(file);
    return file;
  }
  file.Close(false);
  {
    LockedFile writer = LockedFile::Open(path, archiveOptions(Accesso::Scrittura, false));
    settle(writer);
  }
  return LockedFile::Open(path, archiveOptions(accesso, create));
}

// Runs the change with its entry written ahead; returns the entry as written.
template <typename Change>
VoceGiornale withJournal(const LockedFile& file, VoceGiornale entry, Change&& change) {
  JournaledChange journaled(file, std::move(entry));
  try {
    change();
  } catch (const ChangeMayBeWritten&) {
    // A file this open made goes altogether, and its entry with it.
    if (!file.created()) journaled.Undecided();
    throw;
  }
  journaled.Done();
  return journaled.entry();
}

// Copies the file's cards into a new file, leaving out `remove` cards from
// position `from` and putting `insert` (records) in before card `at` (at the
// end when `at` is past the last card).
void rewriteCards(LockedFile& source, std::size_t from, std::size_t remove, std::size_t at, const std::string& insert) {
  const std::size_t count = static_cast<std::size_t>(source.Size()) / kRecordSize;
  const auto shortened = [&] { FailFile("archivio accorciato durante la lettura:", source.path(), EIO); };
  source.Replace([&](int temp, const std::string& tempPath) {
    std::vector<char> chunk(kCardsPerChunk * kRecordSize);
    std::vector<char> kept;
    kept.reserve(chunk.size() + insert.size());
    std::size_t written = 0;
    const auto flush = [&] {
      WriteFully(temp, kept.data(), kept.size(), static_cast<off_t>(written), tempPath);
      written += kept.size();
      kept.clear();
    };
    // The chunks the change does not reach, one run at a time, are copied
    // as they are, within the kernel where the file system can.
    off_t runStart = 0;
    std::size_t runBytes = 0;
    const auto copyRun = [&] {
      if (CopyFully({source.fd(), runStart, source.path()}, {temp, static_cast<off_t>(written), tempPath}, runBytes) !=
          runBytes)
        shortened();
      written += runBytes;
      runBytes = 0;
    };
    for (std::size_t first = 1; first <= count; first += kCardsPerChunk) {
      const std::size_t cards = std::min(kCardsPerChunk, count - first + 1);
      const std::size_t bytes = cards * kRecordSize;
      const bool changed = (at >= first && at < first + cards) || (from < first + cards && from + remove > first);
      if (!changed) {
        if (runBytes == 0) runStart = offsetOf(first);
        runBytes += bytes;
        continue;
      }
      copyRun();
      if (ReadFully(source.fd(), chunk.data(), bytes, offsetOf(first), source.path()) != bytes) shortened();
      for (std::size_t i = 0; i < cards; ++i) {
        const std::size_t k = first + i;
        if (k == at) kept.insert(kept.end(), insert.begin(), insert.end());
        if (k >= from && k < from + remove) continue;
        const char* record = chunk.data() + i * kRecordSize;
        kept.insert(kept.end(), record, record + kRecordSize);
      }
      flush();
    }
    copyRun();
    if (at > count) kept.insert(kept.end(), insert.begin(), insert.end());
    flush();
  });
}

}  // namespace

bool SchedaAttesa::Matches(const TSchedaSpesa& stored) const {
  if (card && !(*card == stored)) return false;
  return !row || *row == RigaElenco(stored);
}

std::optional<std::size_t> NumeroScheda(std::string_view text) {
  const std::string_view digits = TrimmedView(text);
  constexpr std::size_t kLongest = 9;
  if (digits.empty() || digits.size() > kLongest || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::size_t k = 0;
  for (const char c : digits) k = k * 10 + static_cast<std::size_t>(c - '0');
  if (k == 0) return std::nullopt;
  return k;
}

std::string NomeArchivio(const std::string& folder, const std::string& yearText) {
  return JoinPath(folder, Trim(yearText) + ".rsa");
}

ArchivioSpese::ArchivioSpese(LockedFile file) : file_(std::move(file)) {}

ArchivioSpese ArchivioSpese::ApriArchivio(const std::string& path, Accesso accesso) {
  return ArchivioSpese(openSettled(path, accesso, true));
}

ArchivioSpese ArchivioSpese::ApriEsistente(const std::string& path, Accesso accesso) {
  return ArchivioSpese(openSettled(path, accesso, false));
}

std::size_t ArchivioSpese::Count() const { return static_cast<std::size_t>(file_.Size()) / kRecordSize; }

TSchedaSpesa ArchivioSpese::ReadCard(std::size_t k) {
  requireCard(k, Count(), file_.path());
  RecordBytes bytes{};
  if (ReadFully(file_.fd(), bytes.data(), kRecordSize, offsetOf(k), file_.path()) != kRecordSize)
    FailFile("scheda incompleta in", file_.path(), EIO);
  position_ = k;
  return DecodeRecord(bytes.data());
}

const char* ArchivioSpese::ReadNextRecord() {
  const bool buffered = position_ >= bufferFirst_ && position_ < bufferFirst_ + bufferCards_;
  if (!buffered) {
    buffer_.resize(kCardsPerChunk * kRecordSize);
    bufferFirst_ = position_;
    bufferCards_ = ReadFully(file_.fd(), buffer_.data(), buffer_.size(), static_cast<off_t>(position_ * kRecordSize),
                             file_.path()) /
                   kRecordSize;
    if (bufferCards_ == 0) return nullptr;
  }
  return buffer_.data() + (position_++ - bufferFirst_) * kRecordSize;
}

void ArchivioSpese::Overwrite(std::size_t k, const TSchedaSpesa& card, const SchedaAttesa& expected) {
  requireStillThere(k, Count());
  RecordBytes before{};
  if (ReadFully(file_.fd(), before.data(), kRecordSize, offsetOf(k), file_.path()) != kRecordSize)
    FailFile("scheda incompleta in", file_.path(), EIO);
  requireExpected(expected, DecodeRecord(before.data()), k);
  bufferCards_ = 0;
  const RecordBytes bytes = EncodeRecord(card);
  VoceGiornale entry;
  entry.tipo = TipoModifica::Modificata;
  entry.effetto = Effetto::Sostituita;
  entry.posizione = k;
  entry.schedePrima = Count();
  entry.prima.assign(before.data(), before.size());
  entry.dopo.assign(bytes.data(), bytes.size());
  withJournal(file_, std::move(entry), [&] {
    WriteInPlace(file_.fd(), file_.realPath(), file_.path(), offsetOf(k), bytes.data(), bytes.size());
  });
  position_ = k;
}

std::size_t ArchivioSpese::Append(const TSchedaSpesa& card) { return AppendAll({card}, TipoModifica::Nuova); }

std::size_t ArchivioSpese::AppendAll(const std::vector<TSchedaSpesa>& cards, TipoModifica kind) {
  const off_t sizeBefore = file_.Size();
  const std::size_t first = static_cast<std::size_t>(sizeBefore) / kRecordSize + 1;
  if (cards.empty()) return first;
  // The records are made a chunk at a time, each time they are asked for:
  // a large import never holds a second copy of the year.
  const auto records = [&cards](const PezzoScritto& take) {
    std::vector<char> chunk;
    chunk.reserve(kCardsPerChunk * kRecordSize);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const RecordBytes bytes = EncodeRecord(cards[i]);
      chunk.insert(chunk.end(), bytes.begin(), bytes.end());
      if (chunk.size() == chunk.capacity() || i + 1 == cards.size()) {
        take(std::string_view(chunk.data(), chunk.size()));
        chunk.clear();
      }
    }
  };
  bufferCards_ = 0;
  VoceGiornale entry;
  entry.tipo = kind;
  entry.effetto = Effetto::Inserite;
  entry.posizione = first;
  entry.schedePrima = first - 1;
  records([&entry](std::string_view chunk) { entry.dopo.append(chunk); });
  // An incomplete record at the end is written over.
  try {
    withJournal(file_, std::move(entry), [&] {
      WriteInPlace(file_.fd(), file_.realPath(), file_.path(), offsetOf(first), cards.size() * kRecordSize, records);
    });
  } catch (const ChangeMayBeWritten& error) {
    if (!file_.created()) throw;
    // A file this open created goes altogether, so nothing is left to put back.
    ::unlink(ChangeMarkerPath(file_.realPath()).c_str());
    file_.RemoveCreated();
    throw FileError(error.cause);
  } catch (const FileError&) {
    if (file_.created()) file_.RemoveCreated();
    throw;
  }
  position_ = first + cards.size() - 1;
  return first;
}

void ArchivioSpese::Close() { file_.Close(false); }

std::size_t AggiungiSchede(const std::string& archivePath, const std::vector<TSchedaSpesa>& cards) {
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Scrittura);
  const std::size_t first = archive.AppendAll(cards);
  archive.Close();
  return first;
}

void EliminaScheda(const std::string& archivePath, std::size_t k, const SchedaAttesa& expected) {
  LockedFile source = openSettled(archivePath, Accesso::Scrittura, false);
  const std::size_t count = static_cast<std::size_t>(source.Size()) / kRecordSize;
  requireStillThere(k, count);
  RecordBytes stored{};
  if (ReadFully(source.fd(), stored.data(), kRecordSize, offsetOf(k), archivePath) != kRecordSize)
    FailFile("scheda incompleta in", archivePath, EIO);
  requireExpected(expected, DecodeRecord(stored.data()), k);
  VoceGiornale entry;
  entry.tipo = TipoModifica::Eliminata;
  entry.effetto = Effetto::Rimosse;
  entry.posizione = k;
  entry.schedePrima = count;
  entry.prima.assign(stored.data(), stored.size());
  withJournal(source, std::move(entry), [&] { rewriteCards(source, k, 1, 0, std::string()); });
}

namespace {

// Who changed the cards of `target` after it, or moved them by adding or
// taking out cards before them, as the journal knows.
std::string changedSince(const LetturaGiornale& journal, const VoceGiornale& target) {
  const std::size_t first = target.posizione;
  const std::size_t last = first + target.quanteSchede() - 1;
  const std::string why = "la modifica " + std::to_string(target.numero) + " non si può annullare: ";
  const auto by = [](const VoceGiornale& entry) {
    return " dalla postazione " + entry.postazione + " (modifica " + std::to_string(entry.numero) + ")";
  };
  for (auto it = journal.voci.rbegin(); it != journal.voci.rend() && it->numero > target.numero; ++it) {
    const std::size_t from = it->posizione;
    const std::size_t to = from + it->quanteSchede() - 1;
    if (from <= last && to >= first)
      return why + "la scheda " + std::to_string(std::max(first, from)) + " è stata cambiata dopo" + by(*it) +
             "; l'archivio non è stato modificato";
    if (from < first && it->effetto != Effetto::Sostituita)
      return why + "la scheda " + std::to_string(first) + " è stata spostata dopo" + by(*it) +
             ", che ha aggiunto o tolto schede prima di essa; l'archivio non è stato modificato";
  }
  return why +
         (first == last ? "la scheda " + std::to_string(first) + " non è più quella che ha lasciato"
                        : "le schede da " + std::to_string(first) + " a " + std::to_string(last) +
                              " non sono più quelle che ha lasciato") +
         "; l'archivio non è stato modificato";
}

// The change that takes `target` back, for an archive of `count` cards.
VoceGiornale inverseOf(const VoceGiornale& target, std::size_t count) {
  VoceGiornale undo;
  undo.tipo = TipoModifica::Annullamento;
  undo.annullata = target.numero;
  undo.schedePrima = count;
  undo.posizione = target.posizione;
  switch (target.effetto) {
    case Effetto::Inserite:
      undo.effetto = Effetto::Rimosse;
      undo.prima = target.dopo;
      break;
    case Effetto::Rimosse:
      // Back where it was, or at the end of a year now shorter.
      undo.effetto = Effetto::Inserite;
      undo.posizione = std::min(target.posizione, count + 1);
      undo.dopo = target.prima;
      break;
    case Effetto::Sostituita:
      undo.effetto = Effetto::Sostituita;
      undo.prima = target.dopo;
      undo.dopo = target.prima;
      break;
  }
  return undo;
}

void applyChange(LockedFile& file, const VoceGiornale& change) {
  const std::size_t count = static_cast<std::size_t>(file.Size()) / kRecordSize;
  if (change.effetto == Effetto::Sostituita || (change.effetto == Effetto::Inserite && change.posizione == count + 1)) {
    WriteInPlace(file.fd(), file.realPath(), file.path(), offsetOf(change.posizione), change.dopo.data(),
                 change.dopo.size());
  } else if (change.effetto == Effetto::Inserite) {
    rewriteCards(file, 0, 0, change.posizione, change.dopo);
  } else {
    rewriteCards(file, change.posizione, change.quanteSchede(), 0, std::string());
  }
}

}  // namespace

VoceGiornale AnnullaModifica(const std::string& archivePath, std::uint64_t numero) {
  LockedFile file = openSettled(archivePath, Accesso::Scrittura, false);
  if (StatoDelGiornale(NomeGiornale(file.realPath()), file.fd(), file.path()) == StatoGiornale::DaSistemare)
    settleJournal(file);
  const LetturaGiornale journal = LeggiGiornale(NomeGiornale(file.realPath()));
  if (journal.voci.empty())
    throw ModificaNonAnnullabile("nessuna modifica da annullare: il giornale delle modifiche di " + archivePath +
                                 " è vuoto o manca");
  const VoceGiornale* target = numero == 0 ? &journal.voci.back() : nullptr;
  for (const VoceGiornale& entry : journal.voci)
    if (entry.numero == numero) target = &entry;
  if (target == nullptr)
    throw ModificaNonAnnullabile("la modifica " + std::to_string(numero) +
                                 " non è nel giornale: le modifiche più vecchie non sono tenute");
  const std::size_t count = static_cast<std::size_t>(file.Size()) / kRecordSize;
  const std::size_t cards = target->quanteSchede();
  // Only the cards the change left: anything changed since is never overwritten.
  if (target->effetto != Effetto::Rimosse &&
      (target->posizione + cards - 1 > count || recordsAt(file, target->posizione, cards) != target->dopo))
    throw ModificaNonAnnullabile(changedSince(journal, *target));
  const VoceGiornale undo = inverseOf(*target, count);
  return withJournal(file, undo, [&] { applyChange(file, undo); });
}

LetturaGiornale LeggiModifiche(const std::string& archivePath) {
  LockedFile file = openSettled(archivePath, Accesso::Lettura, false);
  return LeggiGiornale(NomeGiornale(file.realPath()));
}
