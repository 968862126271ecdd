#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "FileIo.h"

enum class LockKind { Shared, Exclusive };

// How long an open waits for a lock another program holds before it fails:
// five seconds. Tests of a busy file shorten it for their process.
std::chrono::milliseconds LockWait();
void SetLockWait(std::chrono::milliseconds wait);

struct OpenOptions {
  LockKind lock = LockKind::Shared;
  bool writable = true;  // opened for reading and writing; a file without write permission is refused
  bool create = false;   // a missing file is created empty, otherwise it is an error
  mode_t createMode = 0644;
};

// One file opened for one operation, under an fcntl record lock on the whole
// file: shared for reading, exclusive for writing. The lock works between
// processes and stations on local disks and network file systems; a program
// holding the file longer than a few seconds makes the open fail instead of
// waiting for ever. Only regular files are opened: a FIFO, a device or a
// folder at the name is an error, never read. A name that is a link opens
// the file it points to, and a replace puts the new content there.
class LockedFile {
 public:
  static LockedFile Open(const std::string& path, const OpenOptions& options);

  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&&) = delete;
  LockedFile(const LockedFile&) = delete;
  ~LockedFile();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Where the file really lives, when path() is a link.
  const std::string& realPath() const { return realPath_; }
  // Whether this open created the file.
  bool created() const { return created_; }
  off_t Size() const;

  // Flushes what was written when asked to, then closes; reports failures.
  void Close(bool flush);
  // Removes the file this open created and closes it (an operation that
  // could not give a new file its first content).
  void RemoveCreated();

  // Replaces the whole file as WriteNewFile writes one, where the file really
  // lives (a link to it stays a link): write() fills a private temporary file
  // beside it, given with the file's own path for messages, which is synced
  // and renamed over it. On any failure the file is as it was and no
  // temporary is left. The new file keeps the old one's permission bits
  // unless given others. The file is closed afterwards.
  void Replace(const std::function<void(int tempFd, const std::string& tempPath)>& write,
               std::optional<mode_t> mode = std::nullopt);

 private:
  LockedFile(int fd, std::string path, std::string realPath, bool created);

  int fd_;
  std::string path_;
  std::string realPath_;
  bool created_;
};
