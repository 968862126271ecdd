/*
 * Keeps an append-only journal of the archive's changes beside it. Each entry is framed by marks,
 * a length and a checksum, so it can be found both from the start and from the end. LeggiGiornale
 * parses the whole file and counts damaged runs. StatoDelGiornale reads only the newest trailer
 * and checks it against the archive. ScritturaGiornale keeps the journal open and, through settle,
 * tracks where the last whole entry starts and ends and the first and last entry numbers. It
 * appends with Write, takes the last entry back with Withdraw after a failure or with DropLast,
 * cuts a damaged tail with Tidy, and with Trim rewrites the journal to its newest entries once it
 * passes its bounds.
 */
#include "Journal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "Checksum.h"
#include "FileIo.h"
#include "ListRows.h"
#include "NewFile.h"
#include "Paths.h"
#include "TSchedaSpesa.h"

namespace {

// An entry: the opening mark, the payload's length, the payload, then the
// trailer: its checksum, what the change left (the year's cards, the
// effect and its position), the length again and the closing mark. The
// newest entry is found from the end, a torn one is seen, and whether the
// archive holds its change is told from the trailer and the archive alone.
constexpr char kOpening[] = "CTLVOCE1";
constexpr char kClosing[] = "CTLFINE1";
constexpr std::size_t kMark = 8;
// Six eight-byte fields: the checksum, cards after, effect, position, length and closing mark.
// With the opening mark and the leading length, a frame adds 64 bytes to its payload.
constexpr std::size_t kTrailer = 6 * kMark;
constexpr std::size_t kFrame = 2 * kMark + kTrailer;
// A payload is never larger: a year's cards.
constexpr std::uint64_t kLargestPayload = std::uint64_t(1) << 36;
// Rewritten past the bounds, the journal keeps this share of them.
constexpr std::size_t kVociDopoRiscrittura = kVociTenute * 4 / 5;
constexpr std::uint64_t kByteDopoRiscrittura = kByteTenuti * 4 / 5;

void putNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads the bytes putNumber wrote, starting from the most significant (the last).
std::uint64_t numberAt(const char* bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void putText(std::string& out, const std::string& text) {
  putNumber(out, text.size());
  out += text;
}

// An entry's bytes but for the cards after the change (its last field,
// which may hold a whole import): what comes before them and after them,
// so that they are written from where they lie, never copied.
struct EntryFrame {
  // head runs from the opening mark to dopo's length field, and tail from the checksum to the
  // closing mark. Write puts dopo between them.
  std::string head;
  std::string tail;
};

// Payload order: numero, quando, tipo and effetto as one byte each, annullata, posizione,
// schedePrima, postazione and prima each with its length, then dopo's length. The checksum is
// chained over payloadHead and then dopo, the order they lie in the payload that entryAt checks in
// one piece.
EntryFrame encode(const VoceGiornale& entry) {
  std::string payloadHead;
  putNumber(payloadHead, entry.numero);
  putNumber(payloadHead, static_cast<std::uint64_t>(entry.quando));
  payloadHead += static_cast<char>(entry.tipo);
  payloadHead += static_cast<char>(entry.effetto);
  putNumber(payloadHead, entry.annullata);
  putNumber(payloadHead, entry.posizione);
  putNumber(payloadHead, entry.schedePrima);
  putText(payloadHead, entry.postazione);
  putText(payloadHead, entry.prima);
  putNumber(payloadHead, entry.dopo.size());
  const std::uint64_t payloadSize = payloadHead.size() + entry.dopo.size();
  EntryFrame frame;
  frame.head.assign(kOpening, kMark);
  putNumber(frame.head, payloadSize);
  frame.head += payloadHead;
  putNumber(frame.tail, Checksum(entry.dopo, Checksum(payloadHead)));
  // The trailer repeats what the change left, so StatoDelGiornale can check it against the archive
  // without reading the payload.
  putNumber(frame.tail, entry.schedeDopo());
  putNumber(frame.tail, static_cast<std::uint64_t>(entry.effetto));
  putNumber(frame.tail, entry.posizione);
  putNumber(frame.tail, payloadSize);
  frame.tail.append(kClosing, kMark);
  return frame;
}

// Reads the payload's fields in order, never past its end.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}
  bool number(std::uint64_t& value) {
    // at_ never passes the end, so the subtraction cannot wrap.
    if (bytes_.size() - at_ < 8) return false;
    value = numberAt(bytes_.data() + at_);
    at_ += 8;
    return true;
  }
  bool byte(std::uint8_t& value) {
    if (at_ >= bytes_.size()) return false;
    value = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool text(std::string& value) {
    std::uint64_t size = 0;
    // The length is compared with what is left before it is added to at_, so a huge length cannot
    // overflow.
    if (!number(size) || size > bytes_.size() - at_) return false;
    value.assign(bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Reads the fields in encode's order, and the payload must end right after dopo. tipo must be 1 to
// 5 and effetto 1 to 3, prima and dopo must be whole records, and posizione counts from 1.
// Inserite carries only dopo and Rimosse only prima; the remaining effect carries exactly one
// record in each.
bool decode(std::string_view payload, VoceGiornale& entry) {
  PayloadReader in(payload);
  std::uint64_t when = 0;
  std::uint64_t position = 0;
  std::uint64_t before = 0;
  std::uint8_t kind = 0;
  std::uint8_t effect = 0;
  if (!in.number(entry.numero) || !in.number(when) || !in.byte(kind) || !in.byte(effect) ||
      !in.number(entry.annullata) || !in.number(position) || !in.number(before) || !in.text(entry.postazione) ||
      !in.text(entry.prima) || !in.text(entry.dopo) || !in.atEnd())
    return false;
  entry.quando = static_cast<std::int64_t>(when);
  entry.posizione = static_cast<std::size_t>(position);
  entry.schedePrima = static_cast<std::size_t>(before);
  if (kind < 1 || kind > 5 || effect < 1 || effect > 3) return false;
  entry.tipo = static_cast<TipoModifica>(kind);
  entry.effetto = static_cast<Effetto>(effect);
  if (entry.prima.size() % kRecordSize != 0 || entry.dopo.size() % kRecordSize != 0 || entry.posizione == 0)
    return false;
  const bool shaped = entry.effetto == Effetto::Inserite ? entry.prima.empty() && !entry.dopo.empty()
                      : entry.effetto == Effetto::Rimosse
                          ? !entry.prima.empty() && entry.dopo.empty()
                          : entry.prima.size() == kRecordSize && entry.dopo.size() == kRecordSize;
  return shaped;
}

// The whole entry starting at `at`, if one is there: its length in `size`.
bool entryAt(std::string_view bytes, std::size_t at, VoceGiornale& entry, std::size_t& size) {
  if (bytes.size() - at < kFrame || std::memcmp(bytes.data() + at, kOpening, kMark) != 0) return false;
  const std::uint64_t length = numberAt(bytes.data() + at + kMark);
  // Written as a subtraction so that a huge stored length cannot overflow; the first test already
  // ensures bytes.size() - at is at least kFrame.
  if (length > kLargestPayload || length > bytes.size() - at - kFrame) return false;
  const char* payload = bytes.data() + at + 2 * kMark;
  const char* trailer = payload + length;
  if (numberAt(trailer) != Checksum(std::string_view(payload, length)) || numberAt(trailer + 4 * kMark) != length ||
      std::memcmp(trailer + 5 * kMark, kClosing, kMark) != 0)
    return false;
  size = static_cast<std::size_t>(length) + kFrame;
  return decode(std::string_view(payload, length), entry) && numberAt(trailer + kMark) == entry.schedeDopo() &&
         numberAt(trailer + 2 * kMark) == static_cast<std::uint64_t>(entry.effetto) &&
         numberAt(trailer + 3 * kMark) == entry.posizione;
}

struct Parsed {
  LetturaGiornale reading;
  std::vector<std::size_t> starts;  // where each entry starts
  std::size_t end = 0;              // the end of the last whole entry
};

// Scans from the start. Where no whole entry begins, it jumps to the next opening mark after that
// byte and counts the whole damaged run once. end stops at the last whole entry. Two whole entries
// followed by a torn one give two voci, illeggibili 1, and end just after the second entry.
Parsed parse(std::string_view bytes) {
  Parsed parsed;
  std::size_t at = 0;
  bool damaged = false;
  while (at < bytes.size()) {
    VoceGiornale entry;
    std::size_t size = 0;
    if (entryAt(bytes, at, entry, size)) {
      parsed.reading.voci.push_back(std::move(entry));
      parsed.starts.push_back(at);
      at += size;
      parsed.end = at;
      damaged = false;
      continue;
    }
    if (!damaged) ++parsed.reading.illeggibili;
    damaged = true;
    const std::size_t next = bytes.find(std::string_view(kOpening, kMark), at + 1);
    at = next == std::string_view::npos ? bytes.size() : next;
  }
  return parsed;
}

std::string readAll(int fd, const std::string& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) FailFile("impossibile leggere", path, errno);
  // Sized from fstat and shrunk to what ReadFully returned.
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  bytes.resize(ReadFully(fd, bytes.data(), bytes.size(), 0, path));
  return bytes;
}

void syncFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) FailFile("impossibile aprire la cartella di", path, errno);
  const int failed = ::fsync(folder) != 0 ? errno : 0;
  ::close(folder);
  if (failed != 0) FailFile("impossibile registrare la cartella di", path, failed);
}

}  // namespace

// The larger of prima and dopo in records, so a replacement counts one card.
std::size_t VoceGiornale::quanteSchede() const { return std::max(prima.size(), dopo.size()) / kRecordSize; }

// With schedePrima 10 and three cards, Inserite gives 13 and Rimosse gives 7; min keeps a removal
// from going below zero.
std::size_t VoceGiornale::schedeDopo() const {
  if (effetto == Effetto::Inserite) return schedePrima + quanteSchede();
  if (effetto == Effetto::Rimosse) return schedePrima - std::min(schedePrima, quanteSchede());
  return schedePrima;
}

std::string NomeGiornale(const std::string& archivePath) { return archivePath + ".giornale"; }

std::string DescriviModifica(const VoceGiornale& entry) {
  const std::string where = std::to_string(entry.posizione);
  const std::size_t cards = entry.quanteSchede();
  // Position 5 with three cards reads "schede da 5 a 7".
  const std::string range =
      cards == 1 ? "scheda " + where : "schede da " + where + " a " + std::to_string(entry.posizione + cards - 1);
  // Decodes the record at the start of the text; it is used only where the change is one card.
  const auto row = [](const std::string& records) { return RigaElenco(DecodeRecord(records.data())); };
  switch (entry.tipo) {
    case TipoModifica::Nuova:
      return "nuova scheda " + where + ": " + row(entry.dopo);
    case TipoModifica::Modificata:
      return "scheda " + where + " modificata: " + row(entry.dopo);
    case TipoModifica::Eliminata:
      return "scheda " + where + " eliminata: " + row(entry.prima);
    case TipoModifica::Importazione:
      return "importazione di " + std::to_string(cards) + (cards == 1 ? " scheda, " : " schede, ") + range;
    case TipoModifica::Annullamento:
      break;
  }
  // An undo's text depends on the effect it had: "annullata la modifica 4: scheda 2 ripristinata:
  // ..." for a replacement.
  const std::string undone = "annullata la modifica " + std::to_string(entry.annullata) + ": ";
  if (entry.effetto == Effetto::Inserite)
    return undone + range + (cards == 1 ? " rimessa: " + row(entry.dopo) : " rimesse");
  if (entry.effetto == Effetto::Rimosse)
    return undone + range + (cards == 1 ? " tolta: " + row(entry.prima) : " tolte");
  return undone + "scheda " + where + " ripristinata: " + row(entry.dopo);
}

std::string MomentoModifica(std::int64_t when) {
  const std::time_t moment = static_cast<std::time_t>(when);
  std::tm local{};
  char text[32] = "";
  // The text stays empty when localtime_r fails.
  if (::localtime_r(&moment, &local) != nullptr) std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
  return text;
}

// Reads only the last 48 bytes and the opening mark that the trailer's length points back to. The
// journal is InOrdine when the archive holds as many records as the last entry left and, for a
// replacement, the archive's record at its position equals the payload's last record. A missing
// file is Assente. A file that cannot be opened for another reason, or is not a regular file, is
// Estraneo. Anything else not proven, read errors included, is DaSistemare.
StatoGiornale StatoDelGiornale(const std::string& journalPath, int archiveFd, const std::string& archivePath) {
  const int fd = ::open(journalPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? StatoGiornale::Assente : StatoGiornale::Estraneo;
  StatoGiornale state = StatoGiornale::DaSistemare;
  try {
    struct stat info {};
    struct stat archive {};
    char trailer[kTrailer];
    char opening[kMark];
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      state = StatoGiornale::Estraneo;
    } else if (info.st_size >= off_t(kFrame) &&
               ReadFully(fd, trailer, kTrailer, info.st_size - off_t(kTrailer), journalPath) == kTrailer &&
               std::memcmp(trailer + 5 * kMark, kClosing, kMark) == 0 &&
               numberAt(trailer + 4 * kMark) <= std::uint64_t(info.st_size) - kFrame &&
               ReadFully(fd, opening, kMark, info.st_size - off_t(numberAt(trailer + 4 * kMark) + kFrame),
                         journalPath) == kMark &&
               std::memcmp(opening, kOpening, kMark) == 0) {
      const std::uint64_t cards = numberAt(trailer + kMark);
      const bool replaced = numberAt(trailer + 2 * kMark) == static_cast<std::uint64_t>(Effetto::Sostituita);
      const std::uint64_t position = numberAt(trailer + 3 * kMark);
      bool held = ::fstat(archiveFd, &archive) == 0 && std::uint64_t(archive.st_size) / kRecordSize == cards;
      if (held && replaced) {
        // The replacement is the payload's last record.
        char expected[kRecordSize];
        char stored[kRecordSize];
        const off_t payloadEnd = info.st_size - off_t(kTrailer);
        // Positions count from 1, so the record at position p starts at (p-1)*kRecordSize.
        held = position >= 1 && position <= cards &&
               ReadFully(fd, expected, kRecordSize, payloadEnd - off_t(kRecordSize), journalPath) == kRecordSize &&
               ReadFully(archiveFd, stored, kRecordSize, off_t((position - 1) * kRecordSize), archivePath) ==
                   kRecordSize &&
               std::memcmp(expected, stored, kRecordSize) == 0;
      }
      state = held ? StatoGiornale::InOrdine : StatoGiornale::DaSistemare;
    }
  } catch (const FileError&) {
    state = StatoGiornale::DaSistemare;
  }
  ::close(fd);
  return state;
}

// Looked up once a run: the user database is read through the system's name services.
std::string Postazione() {
  static const std::string station = [] {
    char host[256] = {};
    // The buffer's last byte is never written and stays zero, so even a cut host name is
    // terminated.
    if (::gethostname(host, sizeof host - 1) != 0) std::strcpy(host, "?");
    std::string user;
    if (const passwd* entry = ::getpwuid(::geteuid())) user = entry->pw_name;
    if (user.empty()) user = std::to_string(::geteuid());
    return std::string(host) + ", " + user;
  }();
  return station;
}

// A missing journal reads as empty. One that cannot be opened, is not a regular file or fails to
// read counts as one unreadable run with no entries.
LetturaGiornale LeggiGiornale(const std::string& journalPath) {
  const int fd = ::open(journalPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    LetturaGiornale none;
    if (errno != ENOENT) none.illeggibili = 1;
    return none;
  }
  struct stat info {};
  LetturaGiornale reading;
  try {
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      reading.illeggibili = 1;
    } else {
      reading = parse(readAll(fd, journalPath)).reading;
    }
  } catch (const FileError&) {
    reading.illeggibili = 1;
  }
  ::close(fd);
  return reading;
}

// Opens an existing journal or creates one exclusively; O_NOFOLLOW refuses a link at the name. A
// journal created here is unlinked again if anything fails before construction ends.
ScritturaGiornale::ScritturaGiornale(std::string journalPath, mode_t mode) : path_(std::move(journalPath)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  bool created = false;
  if (fd_ < 0 && errno == ENOENT) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, mode & 0777);
    created = fd_ >= 0;
  }
  if (fd_ < 0) FailFile("impossibile aprire il giornale delle modifiche", path_, errno);
  try {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) FailFile("impossibile aprire il giornale delle modifiche", path_, errno);
    if (!S_ISREG(info.st_mode)) FailFile("il giornale delle modifiche non è un file regolare:", path_, EINVAL);
    if (created) {
      // Set again with fchmod because the umask may narrow the mode given to open.
      if (::fchmod(fd_, mode & 0777) != 0) FailFile("impossibile impostare i permessi di", path_, errno);
      syncFolderOf(path_);
      created_ = true;
    }
    settle();
  } catch (...) {
    ::close(fd_);
    if (created) ::unlink(path_.c_str());
    throw;
  }
}

ScritturaGiornale::~ScritturaGiornale() {
  if (fd_ >= 0) ::close(fd_);
}

// The newest entry from the journal's end; a journal whose end is no whole
// entry is read through, to its last whole entry.
// The newest entry found from the journal's end by its marks alone (its
// payload is read only when asked for, a large import's too); a journal
// whose end is no whole entry is read through, to its last whole entry.
void ScritturaGiornale::settle() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile leggere", path_, errno);
  const off_t size = info.st_size;
  end_ = 0;
  last_ = false;
  if (size == 0) return;
  // The fast path checks only marks and lengths, not the checksum. The last 16 bytes must be a
  // length followed by the closing mark, the entry that length points back to must open with the
  // mark and repeat the length, and the file must start with an opening mark.
  if (size >= off_t(kFrame)) {
    char tail[2 * kMark];
    if (ReadFully(fd_, tail, sizeof tail, size - off_t(2 * kMark), path_) == sizeof tail &&
        std::memcmp(tail + kMark, kClosing, kMark) == 0) {
      const std::uint64_t length = numberAt(tail);
      if (length <= kLargestPayload && off_t(length + kFrame) <= size) {
        const off_t start = size - off_t(length + kFrame);
        char head[3 * kMark];
        char first[3 * kMark];
        if (ReadFully(fd_, head, sizeof head, start, path_) == sizeof head && std::memcmp(head, kOpening, kMark) == 0 &&
            numberAt(head + kMark) == length && ReadFully(fd_, first, sizeof first, 0, path_) == sizeof first &&
            std::memcmp(first, kOpening, kMark) == 0) {
          // An entry's number is its payload's first field, 16 bytes from the entry's start.
          first_ = numberAt(first + 2 * kMark);
          lastNumber_ = numberAt(head + 2 * kMark);
          last_ = true;
          lastStart_ = start;
          end_ = size;
          return;
        }
      }
    }
  }
  // The full parse is the fallback. end_ stops at the last whole entry, and Write and Tidy cut
  // whatever lies past it.
  const Parsed parsed = parse(readAll(fd_, path_));
  end_ = static_cast<off_t>(parsed.end);
  if (parsed.reading.voci.empty()) return;
  last_ = true;
  lastNumber_ = parsed.reading.voci.back().numero;
  lastStart_ = static_cast<off_t>(parsed.starts.back());
  first_ = parsed.reading.voci.front().numero;
}

// The fast path in settle checked marks only, so the last entry is validated whole here; a damaged
// one gives nullopt.
std::optional<VoceGiornale> ScritturaGiornale::ReadLast() const {
  if (!last_) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(end_ - lastStart_), '\0');
  VoceGiornale entry;
  std::size_t whole = 0;
  if (ReadFully(fd_, bytes.data(), bytes.size(), lastStart_, path_) != bytes.size() || !entryAt(bytes, 0, entry, whole))
    return std::nullopt;
  return entry;
}

void ScritturaGiornale::DropLast() {
  if (!last_) return;
  // Truncating at lastStart_ removes the last entry; settle then finds the new last one.
  if (::ftruncate(fd_, lastStart_) != 0 || ::fsync(fd_) != 0)
    FailFile("impossibile scrivere il giornale delle modifiche", path_, errno);
  settle();
}

void ScritturaGiornale::Tidy() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile leggere", path_, errno);
  // Cuts anything past the last whole entry. A journal with no whole entry is removed.
  if (info.st_size != end_ && (::ftruncate(fd_, end_) != 0 || ::fsync(fd_) != 0))
    FailFile("impossibile scrivere il giornale delle modifiche", path_, errno);
  if (!last_ && ::unlink(path_.c_str()) != 0 && errno != ENOENT)
    FailFile("impossibile rimuovere il giornale vuoto", path_, errno);
}

void ScritturaGiornale::Write(VoceGiornale& entry) {
  // Numbering continues from the last entry and starts at 1. The number is set on the caller's
  // entry.
  entry.numero = last_ ? lastNumber_ + 1 : 1;
  const EntryFrame frame = encode(entry);
  const std::size_t size = frame.head.size() + entry.dopo.size() + frame.tail.size();
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile scrivere il giornale delle modifiche", path_, errno);
  // A damaged tail goes: the next entry starts a clean one.
  if (info.st_size != end_ && ::ftruncate(fd_, end_) != 0)
    FailFile("impossibile scrivere il giornale delle modifiche", path_, errno);
  // Where this entry starts. It is not cleared on success, so Withdraw can still cut this entry
  // off.
  beforeWrite_ = end_;
  try {
    off_t at = end_;
    // The three pieces are written back to back; dopo is written from where it lies.
    for (const std::string* piece : {&frame.head, static_cast<const std::string*>(&entry.dopo), &frame.tail}) {
      WriteFully(fd_, piece->data(), piece->size(), at, path_);
      at += static_cast<off_t>(piece->size());
    }
    if (::fsync(fd_) != 0) FailFile("impossibile scrivere il giornale delle modifiche", path_, errno);
  } catch (...) {
    Withdraw();
    throw;
  }
  if (!last_) first_ = entry.numero;
  // created_ survives only for the first entry of a journal created here: withdrawing that entry
  // removes the file, while withdrawing a later one only truncates.
  created_ = created_ && beforeWrite_ == 0;
  lastNumber_ = entry.numero;
  lastStart_ = end_;
  end_ += static_cast<off_t>(size);
  last_ = true;
}

void ScritturaGiornale::Withdraw() noexcept {
  // Errors are ignored, and beforeWrite_ is reset, so a withdrawal is attempted at most once per
  // write.
  if (beforeWrite_ < 0) return;
  // A journal this change created goes with it.
  if (created_ && beforeWrite_ == 0 && ::unlink(path_.c_str()) == 0) {
    beforeWrite_ = -1;
    return;
  }
  if (::ftruncate(fd_, beforeWrite_) == 0) ::fsync(fd_);
  beforeWrite_ = -1;
}

// Runs only when the count from the first number to the last reaches kVociTenute, or end_ reaches
// kByteTenuti. It then keeps from the earliest start after which both the entry count and the byte
// count are within the smaller bounds; the newest entry always stays.
void ScritturaGiornale::Trim() {
  const std::uint64_t entries = last_ ? lastNumber_ - first_ + 1 : 0;
  if (entries < kVociTenute && std::uint64_t(end_) < kByteTenuti) return;
  const std::string bytes = readAll(fd_, path_);
  const Parsed parsed = parse(bytes);
  if (parsed.starts.empty()) return;
  // The newest entries within the smaller bounds; the newest stays, however large.
  std::size_t from = parsed.starts.back();
  for (std::size_t i = 0; i < parsed.starts.size(); ++i)
    if (parsed.starts.size() - i <= kVociDopoRiscrittura && parsed.end - parsed.starts[i] <= kByteDopoRiscrittura) {
      from = parsed.starts[i];
      break;
    }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile leggere", path_, errno);
  const std::string kept = bytes.substr(from, parsed.end - from);
  // The new file receives the old mode and only the kept bytes, so a damaged tail does not survive
  // the rewrite.
  WriteNewFile(path_, ExistingName::Replace, [&](int fd, const std::string& tempPath) {
    if (::fchmod(fd, info.st_mode & 0777) != 0) FailFile("impossibile impostare i permessi di", tempPath, errno);
    WriteFully(fd, kept.data(), kept.size(), 0, tempPath);
  });
  // The name now holds the new file: the entries go on there.
  ::close(fd_);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd_ < 0) FailFile("impossibile aprire il giornale delle modifiche", path_, errno);
  settle();
}
