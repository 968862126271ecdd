/*
 * Makes an in-place write to the archive undoable through a marker file that is written and synced
 * beside the archive first. WriteInPlace hashes the new bytes and saves the bytes they will
 * overwrite, together with the archive's size, in the marker. It then writes and syncs the archive
 * and removes the marker; when the write fails, it puts the old bytes back.
 * SettleInterruptedChange, run at open, reads a leftover marker and keeps the change when the
 * bytes at its offset hash to the recorded value; otherwise it restores the old bytes and size.
 * Interrupt and termination signals are held while the archive is between the two states.
 */
#include "InPlaceChange.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Checksum.h"
#include "Descriptor.h"
#include "FileIo.h"
#include "Paths.h"

namespace {

constexpr std::string_view kMarkerSuffix = ".in-scrittura";
constexpr std::string_view kMagic = "Contalia in-scrittura 1\n";
constexpr std::size_t kChunk = 1 << 20;
// A marker keeps at most one record's worth of old bytes; anything far
// larger at its name is not one.
constexpr std::size_t kLargestMarker = 64 * 1024;

// Eight bytes, least significant first; takeNumber reads the same order back and consumes them.
void putNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool takeNumber(std::string_view& in, std::uint64_t& value) {
  if (in.size() < 8) return false;
  value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(8);
  return true;
}

// What the marker records: how to tell the change was whole, and how to undo it.
struct Change {
  // putBack truncates to this length, which drops anything the change added past the old end.
  std::uint64_t sizeBefore = 0;
  std::uint64_t offset = 0;
  std::uint64_t newSize = 0;
  // Chained over each piece from kChecksumStart, the same way reachedTheDisk chains it over its
  // chunks.
  std::uint64_t newHash = 0;
  std::string oldBytes;
};

// Layout: the magic line, then five numbers (sizeBefore, offset, newSize, newHash, old bytes'
// length), then the old bytes, then a checksum of everything before it. decode checks that
// checksum first, so a marker torn while being written reads as no marker.
std::string encode(const Change& change) {
  std::string out(kMagic);
  putNumber(out, change.sizeBefore);
  putNumber(out, change.offset);
  putNumber(out, change.newSize);
  putNumber(out, change.newHash);
  putNumber(out, change.oldBytes.size());
  out += change.oldBytes;
  putNumber(out, Checksum(out));
  return out;
}

std::optional<Change> decode(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  std::string_view check = bytes.substr(bytes.size() - 8);
  std::uint64_t stored = 0;
  if (!takeNumber(check, stored) || stored != Checksum(bytes.substr(0, bytes.size() - 8))) return std::nullopt;
  std::string_view in = bytes.substr(kMagic.size(), bytes.size() - 8 - kMagic.size());
  Change change;
  std::uint64_t oldSize = 0;
  // The old bytes must fill exactly the space between the numbers and the checksum, with nothing
  // left over.
  if (!takeNumber(in, change.sizeBefore) || !takeNumber(in, change.offset) || !takeNumber(in, change.newSize) ||
      !takeNumber(in, change.newHash) || !takeNumber(in, oldSize) || in.size() != oldSize)
    return std::nullopt;
  // The old bytes must lie inside the old file, where putBack writes them back.
  if (change.offset > change.sizeBefore || change.offset + oldSize > change.sizeBefore) return std::nullopt;
  change.oldBytes = std::string(in);
  return change;
}

// Syncing the folder makes the marker's name durable, both when it is created and when it is
// removed, not only its content.
void syncFolderOf(const std::string& path) {
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || ::fsync(folder.get()) != 0) FailFile("errore di scrittura nella cartella di", path, errno);
}

void syncFile(int fd, const std::string& path) {
  if (::fsync(fd) != 0) FailFile("errore di scrittura su", path, errno);
}

// Undoes both kinds of change. The saved bytes cover the overwritten range, and truncating to
// sizeBefore cuts what was appended. An append at offset 4000 to a 4000-byte file saved no old
// bytes, so truncation alone undoes it.
void putBack(int fd, const Change& change, const std::string& path) {
  WriteFully(fd, change.oldBytes.data(), change.oldBytes.size(), static_cast<off_t>(change.offset), path);
  if (::ftruncate(fd, static_cast<off_t>(change.sizeBefore)) != 0) FailFile("errore di scrittura su", path, errno);
  syncFile(fd, path);
}

// Rehashes the newSize bytes at offset in 1 MiB chunks. A file too short to hold them, a short
// read or a different hash means the change is not whole.
bool reachedTheDisk(int fd, const Change& change, const std::string& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) FailFile("impossibile leggere la dimensione di", path, errno);
  if (static_cast<std::uint64_t>(info.st_size) < change.offset + change.newSize) return false;
  std::vector<char> chunk(kChunk);
  std::uint64_t hash = kChecksumStart;
  for (std::uint64_t done = 0; done < change.newSize;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, change.newSize - done));
    if (ReadFully(fd, chunk.data(), want, static_cast<off_t>(change.offset + done), path) != want) return false;
    hash = Checksum(std::string_view(chunk.data(), want), hash);
    done += want;
  }
  return hash == change.newHash;
}

// O_EXCL makes creation fail while any marker, such as one left unsettled, is still at the name.
// On any FileError the half-made marker is unlinked before rethrowing.
void writeMarker(const std::string& markerPath, const Change& change, mode_t mode) {
  // Made afresh, never through a link left at its name.
  Descriptor marker(::open(markerPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (marker.get() < 0) FailFile("impossibile creare", markerPath, errno);
  try {
    // Readable by whoever may read the archive, so that any station can settle it.
    if (::fchmod(marker.get(), mode & 0666) != 0) FailFile("impossibile impostare i permessi di", markerPath, errno);
    const std::string bytes = encode(change);
    WriteFully(marker.get(), bytes.data(), bytes.size(), 0, markerPath);
    syncFile(marker.get(), markerPath);
    // The folder is synced after the file, so a marker whose name survives a stop also has its
    // content on the disk.
    syncFolderOf(markerPath);
  } catch (const FileError&) {
    ::unlink(markerPath.c_str());
    throw;
  }
}

// Interrupt and termination wait while the archive is between two states.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

}  // namespace

// cause keeps the first failure's message alone; what() appends the warning that the card may have
// been written.
ChangeMayBeWritten::ChangeMayBeWritten(const FileError& cause)
    : FileError(cause.what() + std::string("; la scheda potrebbe essere stata scritta: controllare l'elenco")),
      cause(cause.what()) {}

std::string ChangeMarkerPath(const std::string& archiveRealPath) {
  return archiveRealPath + std::string(kMarkerSuffix);
}

// lstat examines the name itself, so a link counts as present without being followed; a folder
// does not count.
bool HasChangeMarker(const std::string& archiveRealPath) {
  struct stat info {};
  return ::lstat(ChangeMarkerPath(archiveRealPath).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void WriteInPlace(int fd, const std::string& realPath, const std::string& shownPath, off_t offset, const char* bytes,
                  std::size_t size) {
  // The buffer becomes a one-piece producer, so both overloads go through the same marker steps.
  WriteInPlace(fd, realPath, shownPath, offset, size, [&](const PezzoScritto& take) { take({bytes, size}); });
}

void WriteInPlace(int fd, const std::string& realPath, const std::string& shownPath, off_t offset, std::size_t size,
                  const NuoviByte& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) FailFile("impossibile leggere lo stato di", shownPath, errno);
  Change change;
  // Read before anything else: this is the length putBack restores.
  change.sizeBefore = static_cast<std::uint64_t>(info.st_size);
  change.offset = static_cast<std::uint64_t>(offset);
  change.newSize = size;
  change.newHash = kChecksumStart;
  // The first pass over the pieces only hashes them, so the marker names the new bytes before any
  // of them is written.
  bytes([&](std::string_view piece) { change.newHash = Checksum(piece, change.newHash); });
  // Only bytes that already exist can be overwritten. With a 1000-byte file, offset 900 and size
  // 300, 100 old bytes are saved; the other 200 extend the file, and truncation undoes them.
  const std::uint64_t overwritten =
      std::min<std::uint64_t>(size, change.sizeBefore > change.offset ? change.sizeBefore - change.offset : 0);
  change.oldBytes.resize(overwritten);
  // The string shrinks to what was actually read, so a short read saves fewer old bytes.
  change.oldBytes.resize(ReadFully(fd, change.oldBytes.data(), overwritten, offset, shownPath));

  // Held from the marker's creation until this function returns, so the archive is never left
  // between states because one of these signals arrived.
  const SignalsHeld held;
  const std::string markerPath = ChangeMarkerPath(realPath);
  writeMarker(markerPath, change, info.st_mode);
  try {
    std::size_t written = 0;
    // The second pass writes the pieces one after another. A producer that hands over a different
    // total than size is treated as an I/O failure.
    bytes([&](std::string_view piece) {
      WriteFully(fd, piece.data(), piece.size(), offset + static_cast<off_t>(written), shownPath);
      written += piece.size();
    });
    if (written != size) FailFile("scrittura incompleta su", shownPath, EIO);
    syncFile(fd, shownPath);
  } catch (const FileError& error) {
    try {
      putBack(fd, change, shownPath);
    } catch (const FileError&) {
      // The marker stays: the next open puts the archive back.
      throw ChangeMayBeWritten(error);
    }
    ::unlink(markerPath.c_str());
    throw;
  }
  // A marker that outlives this (its removal failed, or the machine stopped)
  // matches the new bytes, so the next open keeps the change.
  ::unlink(markerPath.c_str());
}

void SettleInterruptedChange(int fd, const std::string& realPath, const std::string& shownPath) {
  const std::string markerPath = ChangeMarkerPath(realPath);
  struct stat info {};
  // A missing marker is the usual case and means nothing is left to settle.
  if (::lstat(markerPath.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    FailFile("impossibile leggere", markerPath, errno);
  }
  // A folder is left alone (nothing writes while it is there); a link, a
  // FIFO or a device is no marker of ours and goes unread.
  if (S_ISDIR(info.st_mode)) return;
  std::optional<Change> change;
  // Only a regular file of plausible size is read. O_NONBLOCK keeps the open from waiting if a
  // FIFO has taken the name since lstat.
  if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kLargestMarker) {
    Descriptor marker(::open(markerPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (marker.get() < 0) FailFile("impossibile leggere", markerPath, errno);
    std::string bytes(kLargestMarker + 1, '\0');
    bytes.resize(ReadFully(marker.get(), bytes.data(), bytes.size(), 0, markerPath));
    change = decode(bytes);
  }
  // Without a whole marker the change had not begun: the marker is synced first.
  if (change && !reachedTheDisk(fd, *change, shownPath)) {
    const SignalsHeld held;
    putBack(fd, *change, shownPath);
  }
  // The marker goes in every case: after a kept change, an undone change, or a marker that did not
  // decode. Only a folder at the name returned earlier.
  if (::unlink(markerPath.c_str()) != 0 && errno != ENOENT) FailFile("impossibile rimuovere", markerPath, errno);
  syncFolderOf(markerPath);
}
