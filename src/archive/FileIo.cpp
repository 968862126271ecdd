/*
 * Small POSIX file helpers shared by the archive code. ReasonOf turns an errno into an Italian
 * reason, and FailFile throws it as a FileError. ReadFully and WriteFully loop over pread and
 * pwrite at explicit offsets, so the descriptor's file position is never moved. ReadWholeFile and
 * CopyFully are built on them. RenameNoReplace refuses to overwrite a name, falling back to a hard
 * link where the kernel or file system lacks RENAME_NOREPLACE.
 */
#include "FileIo.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

// EACCES and EPERM, and EMFILE and ENFILE, get the same text. Any errno not listed falls back to
// strerror's text.
std::string ReasonOf(int error) {
  switch (error) {
    case ENOSPC:
      return "spazio esaurito sul disco";
    case EDQUOT:
      return "quota del disco superata";
    case EACCES:
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "disco in sola lettura";
    case ENOENT:
      return "file o cartella inesistente";
    case ENOTDIR:
      return "un elemento del percorso non è una cartella";
    case EISDIR:
      return "è una cartella";
    case EEXIST:
      return "esiste già";
    case EFBIG:
      return "file troppo grande";
    case EIO:
      return "errore di lettura o scrittura del dispositivo";
    case EBUSY:
      return "in uso da un altro programma";
    case ELOOP:
      return "troppi collegamenti simbolici";
    case ENAMETOOLONG:
      return "nome troppo lungo";
    case ENOMEM:
      return "memoria insufficiente";
    case EMFILE:
    case ENFILE:
      return "troppi file aperti";
    case EINVAL:
      return "dato non valido";
    case ERANGE:
      return "fuori dall'intervallo ammesso";
    default:
      return std::strerror(error);
  }
}

void FailFile(const std::string& what, const std::string& path, int error) {
  throw FileError(what + " \"" + path + "\": " + ReasonOf(error));
}

std::size_t ReadFully(int fd, char* out, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    // Each retry reads at offset + done, so a short read continues where it stopped. EINTR is
    // retried, and 0 means end of file, so the result may be under size.
    const ssize_t got = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailFile("errore di lettura da", path, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::string ReadWholeFile(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat check below then
  // refuses anything that is not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) FailFile("impossibile aprire", path, errno);
  struct stat info {};
  // 0 for a regular file, EINVAL for any other kind, or fstat's own errno.
  const int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
  std::string bytes;
  // The try closes the descriptor on every throw, including an allocation failure in resize.
  try {
    if (error == EINVAL) throw FileError("impossibile aprire \"" + path + "\": non è un file regolare");
    if (error != 0) FailFile("impossibile aprire", path, error);
    bytes.resize(static_cast<std::size_t>(info.st_size));
    // The buffer is sized from fstat, then cut to what was read, so a file that shrank meanwhile
    // gives fewer bytes. Growth past st_size is not read.
    bytes.resize(ReadFully(fd, bytes.data(), bytes.size(), 0, path));
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return bytes;
}

void WriteFully(int fd, const char* data, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    // A pwrite that writes 0 bytes is reported as EIO so the loop cannot spin forever.
    if (put <= 0) FailFile("errore di scrittura su", path, put < 0 ? errno : EIO);
    done += static_cast<std::size_t>(put);
  }
}

std::size_t CopyFully(const FileAt& from, const FileAt& to, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // copy_file_range gets the offsets by pointer, so the descriptors' positions are untouched.
    // Both offsets are worked out again from done on each pass.
    off_t in = from.offset + static_cast<off_t>(done);
    off_t out = to.offset + static_cast<off_t>(done);
    const ssize_t copied = ::copy_file_range(from.fd, &in, to.fd, &out, size - done, 0);
    if (copied < 0 && errno == EINTR) continue;
    // These errors mean the kernel copy is not available here; the buffered loop below goes on
    // from done, so bytes already copied are not copied twice.
    if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) break;
    if (copied < 0) FailFile("errore di scrittura su", to.path, errno);
    if (copied == 0) return done;
    done += static_cast<std::size_t>(copied);
  }
  // A file system that cannot copy within the kernel: through a buffer.
  std::vector<char> buffer(std::min<std::size_t>(size - done, 1 << 20));
  while (done < size) {
    const std::size_t part = std::min(buffer.size(), size - done);
    const std::size_t got = ReadFully(from.fd, buffer.data(), part, from.offset + static_cast<off_t>(done), from.path);
    WriteFully(to.fd, buffer.data(), got, to.offset + static_cast<off_t>(done), to.path);
    done += got;
    // A short read means the source ended.
    if (got < part) break;
  }
  return done;
}

int RenameNoReplace(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
  // Returns an errno, not -1. Only EINVAL, ENOSYS and EOPNOTSUPP lead to the fallback.
  if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // linkat fails with EEXIST when the target name exists, which gives the same no-replace rule.
  // Unlinking the old name then completes the move.
  if (::linkat(fromFolder, from.c_str(), toFolder, to.c_str(), 0) != 0) return errno;
  ::unlinkat(fromFolder, from.c_str(), 0);
  return 0;
}
