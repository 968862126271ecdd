/*
 * Writes a file by filling a temporary in the target folder and only then giving it the final
 * name. WriteNewFile checks the name, opens the folder, clears leftover temporaries of that name,
 * and tries an unnamed O_TMPFILE file before falling back to a named one. After write() and fsync,
 * nameUnnamed links the unnamed file in through its /proc/self/fd path, or nameTemporary renames
 * the named one. On failure a named temporary is unlinked and the error rethrown.
 */
#include "NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Descriptor.h"
#include "FileIo.h"
#include "Paths.h"
#include "TemporaryFiles.h"

namespace {

// Each try takes the name TemporaryNameOf gives; after this many collisions the call fails with
// EEXIST.
constexpr int kNameAttempts = 20;

std::string reopenPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

void CheckNewFileName(const std::string& path, ExistingName existing) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    FailFile("impossibile esaminare", path, errno);
  }
  // lstat does not follow a link, so a link passes here whatever it points to.
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
    throw FileError("impossibile scrivere \"" + path + "\": esiste già e non è un file regolare");
  if (existing == ExistingName::Refuse) FailFile("impossibile scrivere", path, EEXIST);
}

namespace {

// The temporary file under a name of its own, made exclusively, never through a link.
int openNamedTemporary(int folder, const std::string& fileName, std::string* tempName) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    *tempName = TemporaryNameOf(fileName);
    const int fd = ::openat(folder, tempName->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name collision tries again; any other error is returned with errno set for the
    // caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives a named temporary file the final name.
void nameTemporary(int folder, const std::string& tempName, const std::string& fileName, ExistingName existing,
                   const std::string& path) {
  if (existing == ExistingName::Replace) {
    if (::renameat(folder, tempName.c_str(), folder, fileName.c_str()) != 0)
      FailFile("impossibile sostituire", path, errno);
    return;
  }
  if (const int error = RenameNoReplace(folder, tempName, folder, fileName))
    FailFile("impossibile scrivere", path, error);
}

// Gives an unnamed temporary file a name: the final one when it must not
// exist, else a temporary one renamed over it at once.
void nameUnnamed(int folder, int fd, const std::string& fileName, ExistingName existing, const std::string& path) {
  const std::string source = reopenPathOf(fd);
  if (existing == ExistingName::Refuse) {
    // linkat fails with EEXIST when the name exists, so Refuse holds even against a name made
    // after CheckNewFileName.
    if (::linkat(AT_FDCWD, source.c_str(), folder, fileName.c_str(), AT_SYMLINK_FOLLOW) != 0)
      FailFile("impossibile scrivere", path, errno);
    return;
  }
  std::string tempName;
  for (int attempt = 1;; ++attempt) {
    tempName = TemporaryNameOf(fileName);
    if (::linkat(AT_FDCWD, source.c_str(), folder, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
    if (errno != EEXIST || attempt == kNameAttempts) FailFile("impossibile scrivere", path, errno);
  }
  // The rename replaces the final name in one step; on failure the temporary link is removed so no
  // extra name stays.
  if (::renameat(folder, tempName.c_str(), folder, fileName.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(folder, tempName.c_str(), 0);
    FailFile("impossibile sostituire", path, error);
  }
}

}  // namespace

void WriteNewFile(const std::string& path, ExistingName existing,
                  const std::function<void(int fd, const std::string& reopenPath)>& write) {
  const std::string fileName = FileNameOf(path);
  CheckNewFileName(path, existing);
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) FailFile("impossibile aprire la cartella di", path, errno);
  RemoveTemporariesOf(FolderOf(path), fileName);

  // Unnamed where the file system allows it; otherwise under a name of its own.
  std::string tempName;
  // A file system without O_TMPFILE fails this open, and the named fallback is taken.
  int fd = ::openat(folder.get(), ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
  const bool named = fd < 0;
  if (named) fd = openNamedTemporary(folder.get(), fileName, &tempName);
  if (fd < 0) FailFile("impossibile creare il file temporaneo per", path, errno);
  Descriptor temp(fd);
  try {
    write(temp.get(), reopenPathOf(temp.get()));
    if (::fsync(temp.get()) != 0) FailFile("errore di scrittura su", path, errno);
    if (named) {
      // Closed before the rename because close can also report a write error.
      if (::close(temp.release()) != 0) FailFile("errore di scrittura su", path, errno);
      nameTemporary(folder.get(), tempName, fileName, existing, path);
    } else {
      nameUnnamed(folder.get(), temp.get(), fileName, existing, path);
    }
  } catch (...) {
    // Only a named temporary has a name to remove; an unnamed one is released with its descriptor.
    if (named) ::unlinkat(folder.get(), tempName.c_str(), 0);
    throw;
  }
  ::fsync(folder.get());
}
