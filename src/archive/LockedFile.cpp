#include "LockedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <utility>

#include "NewFile.h"

namespace {

std::atomic<std::chrono::milliseconds::rep> lockWaitMs{5000};
constexpr auto kLockRetry = std::chrono::milliseconds(10);
constexpr int kOpenAttempts = 20;

bool tryLock(int fd, LockKind kind) {
  struct flock lock {};
  lock.l_type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however it grows
  while (::fcntl(fd, F_SETLK, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

void lockWithinWait(int fd, LockKind kind, const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + LockWait();
  while (!tryLock(fd, kind)) {
    if (std::chrono::steady_clock::now() >= deadline) FailFile("file in uso da un altro programma:", path, EBUSY);
    std::this_thread::sleep_for(kLockRetry);
  }
}

// Opens the file without waiting on a FIFO, then insists on a regular file.
int openRegular(const std::string& path, const OpenOptions& options, bool* created) {
  const int access = (options.writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    int fd = ::open(path.c_str(), access);
    if (fd < 0 && errno == ENOENT && options.create) {
      // Created exclusively and never through a link someone left at the name.
      fd = ::open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW, options.createMode);
      if (fd < 0 && errno == EEXIST) continue;  // made by another program meanwhile
      *created = fd >= 0;
    }
    if (fd < 0) FailFile("impossibile aprire", path, errno);
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0)
      error = errno;
    else if (!S_ISREG(info.st_mode))
      error = EINVAL;
    // Without any write permission the file is read-only even for the superuser.
    else if (options.writable && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      error = EACCES;
    if (error == 0) return fd;
    ::close(fd);
    if (error == EINVAL) throw FileError("impossibile aprire \"" + path + "\": non è un file regolare");
    FailFile("impossibile aprire", path, error);
  }
  FailFile("impossibile creare", path, EEXIST);
}

bool sameFile(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

std::string realPathOf(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) FailFile("impossibile risolvere", path, errno);
  return resolved;
}

}  // namespace

std::chrono::milliseconds LockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void SetLockWait(std::chrono::milliseconds wait) { lockWaitMs.store(wait.count()); }

LockedFile LockedFile::Open(const std::string& path, const OpenOptions& options) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    bool created = false;
    const int fd = openRegular(path, options, &created);
    try {
      lockWithinWait(fd, options.lock, path);
    } catch (...) {
      ::close(fd);
      throw;
    }
    // Another program may have replaced the file while this one waited:
    // then the lock is on a file nobody will read again.
    if (!sameFile(fd, path)) {
      ::close(fd);
      continue;
    }
    LockedFile file(fd, path, "", created);
    file.realPath_ = realPathOf(path);
    return file;
  }
  FailFile("file sostituito di continuo da un altro programma:", path, EBUSY);
}

LockedFile::LockedFile(int fd, std::string path, std::string realPath, bool created)
    : fd_(fd), path_(std::move(path)), realPath_(std::move(realPath)), created_(created) {}

LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      realPath_(std::move(other.realPath_)),
      created_(other.created_) {}

LockedFile::~LockedFile() {
  if (fd_ >= 0) ::close(fd_);
}

off_t LockedFile::Size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile leggere la dimensione di", path_, errno);
  return info.st_size;
}

void LockedFile::Close(bool flush) {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  const bool synced = !flush || ::fsync(fd) == 0;
  const int syncError = errno;
  if (::close(fd) != 0) FailFile("errore di chiusura di", path_, errno);
  if (!synced) FailFile("errore di scrittura su", path_, syncError);
}

void LockedFile::RemoveCreated() {
  if (created_ && sameFile(fd_, realPath_)) ::unlink(realPath_.c_str());
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void LockedFile::Replace(const std::function<void(int tempFd, const std::string& tempPath)>& write,
                         std::optional<mode_t> mode) {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) FailFile("impossibile leggere lo stato di", path_, errno);
  // The file where it really lives: a linked archive stays a link.
  WriteNewFile(realPath_, ExistingName::Replace, [&](int temp, const std::string&) {
    if (::fchmod(temp, mode.value_or(info.st_mode & 07777)) != 0)
      FailFile("impossibile impostare i permessi della copia di", path_, errno);
    write(temp, path_);
  });
  // The lock goes with the replaced file; those waiting on it will find the new one.
  ::close(std::exchange(fd_, -1));
}
