#include "FileIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

void FailFile(const std::string& what, const std::string& path, int error) {
  throw FileError(what + " \"" + path + "\": " + std::strerror(error));
}

std::size_t ReadFully(int fd, char* out, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailFile("errore di lettura da", path, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void WriteFully(int fd, const char* data, std::size_t size, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) FailFile("errore di scrittura su", path, put < 0 ? errno : EIO);
    done += static_cast<std::size_t>(put);
  }
}
