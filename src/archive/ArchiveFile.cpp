#include "ArchiveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "TextParts.h"

namespace {

constexpr std::size_t kCardsPerChunk = 256;

// Closes the file descriptor it owns when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0) ::close(release());
  }

 private:
  int fd_;
};

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw ArchiveError(what + " \"" + path + "\": " + std::strerror(error));
}

// A file without any write permission is treated as read-only even for the
// superuser, as the desktop shows it to the user.
void requireWritableRegularFile(int fd, const std::string& path) {
  struct stat info {};
  if (fstat(fd, &info) != 0) fail("impossibile leggere lo stato di", path, errno);
  if (!S_ISREG(info.st_mode)) fail("non è un file di archivio:", path, EINVAL);
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail("archivio in sola lettura", path, EACCES);
}

int openReadWrite(const std::string& path, bool create) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
  if (fd < 0) fail("impossibile aprire l'archivio", path, errno);
  try {
    requireWritableRegularFile(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return fd;
}

std::size_t readFully(int fd, char* out, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("errore di lettura da", path, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void writeFully(int fd, const char* data, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) fail("errore di scrittura su", path, put < 0 ? errno : EIO);
    done += static_cast<std::size_t>(put);
  }
}

std::size_t cardCount(int fd, const std::string& path) {
  struct stat info {};
  if (fstat(fd, &info) != 0) fail("impossibile leggere la dimensione di", path, errno);
  return static_cast<std::size_t>(info.st_size) / kRecordSize;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

void syncFolder(const std::string& path) {
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;  // the rename is done; a folder that cannot be synced is not an error
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

std::string NomeArchivio(const std::string& folder, const std::string& yearText) {
  std::string name = folder;
  if (name.empty() || name.back() != '/') name += '/';
  return name + Trim(yearText) + ".rsa";
}

ArchivioSpese::ArchivioSpese(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

ArchivioSpese::ArchivioSpese(ArchivioSpese&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      position_(other.position_),
      written_(other.written_),
      buffer_(std::move(other.buffer_)),
      bufferFirst_(other.bufferFirst_),
      bufferCards_(other.bufferCards_) {}

ArchivioSpese::~ArchivioSpese() {
  if (fd_ >= 0) ::close(fd_);
}

ArchivioSpese ArchivioSpese::ApriArchivio(const std::string& path) {
  return ArchivioSpese(openReadWrite(path, true), path);
}

ArchivioSpese ArchivioSpese::ApriEsistente(const std::string& path) {
  return ArchivioSpese(openReadWrite(path, false), path);
}

std::size_t ArchivioSpese::Count() const { return cardCount(fd_, path_); }

TSchedaSpesa ArchivioSpese::ReadCard(std::size_t k) {
  if (k < 1 || k > Count()) fail("scheda inesistente in", path_, ERANGE);
  RecordBytes bytes{};
  const off_t offset = static_cast<off_t>((k - 1) * kRecordSize);
  if (readFully(fd_, bytes.data(), kRecordSize, offset, path_) != kRecordSize) fail("scheda incompleta in", path_, EIO);
  position_ = k;
  return DecodeRecord(bytes.data());
}

bool ArchivioSpese::ReadNext(TSchedaSpesa& card) {
  const bool buffered = position_ >= bufferFirst_ && position_ < bufferFirst_ + bufferCards_;
  if (!buffered) {
    buffer_.resize(kCardsPerChunk * kRecordSize);
    const off_t offset = static_cast<off_t>(position_ * kRecordSize);
    bufferFirst_ = position_;
    bufferCards_ = readFully(fd_, buffer_.data(), buffer_.size(), offset, path_) / kRecordSize;
    if (bufferCards_ == 0) return false;
  }
  DecodeRecord(buffer_.data() + (position_ - bufferFirst_) * kRecordSize, card);
  ++position_;
  return true;
}

void ArchivioSpese::WriteAt(std::size_t k, const TSchedaSpesa& card) {
  const RecordBytes bytes = EncodeRecord(card);
  writeFully(fd_, bytes.data(), kRecordSize, static_cast<off_t>((k - 1) * kRecordSize), path_);
  bufferCards_ = 0;
  written_ = true;
  position_ = k;
}

void ArchivioSpese::Overwrite(std::size_t k, const TSchedaSpesa& card) {
  if (k < 1 || k > Count()) fail("scheda inesistente in", path_, ERANGE);
  WriteAt(k, card);
}

std::size_t ArchivioSpese::Append(const TSchedaSpesa& card) {
  const std::size_t k = Count() + 1;
  WriteAt(k, card);
  return k;
}

void ArchivioSpese::Close() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  const bool synced = !written_ || ::fsync(fd) == 0;
  const int syncError = errno;
  if (::close(fd) != 0) fail("errore di chiusura di", path_, errno);
  if (!synced) fail("errore di scrittura su", path_, syncError);
}

bool EliminaScheda(const std::string& archivePath, const std::string& tempPath, const std::string& positionText) {
  Descriptor source(openReadWrite(archivePath, false));
  Descriptor temp(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (temp.get() < 0) fail("impossibile creare il file temporaneo", tempPath, errno);
  bool leftOut = false;
  try {
    struct stat info {};
    if (::fstat(source.get(), &info) == 0) ::fchmod(temp.get(), info.st_mode & 07777);
    const std::string skipped = Trim(positionText);
    const std::size_t count = cardCount(source.get(), archivePath);
    std::vector<char> chunk(kCardsPerChunk * kRecordSize);
    std::vector<char> kept;
    kept.reserve(chunk.size());
    std::size_t written = 0;
    for (std::size_t first = 0; first < count; first += kCardsPerChunk) {
      const std::size_t cards = std::min(kCardsPerChunk, count - first);
      const std::size_t bytes = cards * kRecordSize;
      if (readFully(source.get(), chunk.data(), bytes, static_cast<off_t>(first * kRecordSize), archivePath) != bytes)
        fail("archivio accorciato durante la lettura:", archivePath, EIO);
      kept.clear();
      for (std::size_t i = 0; i < cards; ++i) {
        if (std::to_string(first + i + 1) == skipped) {
          leftOut = true;
          continue;
        }
        const char* record = chunk.data() + i * kRecordSize;
        kept.insert(kept.end(), record, record + kRecordSize);
      }
      writeFully(temp.get(), kept.data(), kept.size(), static_cast<off_t>(written), tempPath);
      written += kept.size();
    }
    if (::fsync(temp.get()) != 0) fail("errore di scrittura su", tempPath, errno);
    if (::close(temp.release()) != 0) fail("errore di chiusura di", tempPath, errno);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  source.reset();
  if (::rename(tempPath.c_str(), archivePath.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    fail("impossibile sostituire l'archivio", archivePath, error);
  }
  syncFolder(archivePath);
  return leftOut;
}
