#pragma once

#include <sys/types.h>

#include <cstddef>
#include <stdexcept>
#include <string>

// Any failure to open, lock, read, write, flush or replace a file of the
// program: an archive, a temporary file or the password store.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a system call failed, in Italian, from its errno.
std::string ReasonOf(int error);

[[noreturn]] void FailFile(const std::string& what, const std::string& path, int error);

// Reads up to size bytes at offset, retrying short reads; fewer only at the end.
std::size_t ReadFully(int fd, char* out, std::size_t size, off_t offset, const std::string& path);

// The whole content of a regular file, read without any lock. Anything
// else at the name (a FIFO, a folder, a device) is refused without waiting.
std::string ReadWholeFile(const std::string& path);

// Writes all of the bytes at offset or fails.
void WriteFully(int fd, const char* data, std::size_t size, off_t offset, const std::string& path);

// A stretch of an open file: its descriptor, where the stretch starts, and
// the file's name for messages.
struct FileAt {
  int fd;
  off_t offset;
  const std::string& path;
};

// Copies size bytes from one stretch to the other: within the kernel where
// the file system can, through a buffer otherwise. Fewer only when from
// ends first.
std::size_t CopyFully(const FileAt& from, const FileAt& to, std::size_t size);

// Renames from to to unless to exists: 0, or the errno of the failure
// (EEXIST when the name is taken). On file systems without renameat2's
// RENAME_NOREPLACE a hard link refuses the name just as well.
int RenameNoReplace(int fromFolder, const std::string& from, int toFolder, const std::string& to);
