// Preloaded into a program under test (LD_PRELOAD): counts its writes
// (copies within the kernel too), syncs, truncations, renames and links,
// and makes one of them fail.
//   FAIL_AT=n       the n-th counted call (from 1) fails without doing
//                   anything: ENOSPC for a write, EIO for the others
//   FAIL_LOG=path   one line per counted call is appended there:
//                   "<n> <function> <fd> <file>" or "<n> <function> <from> -> <to>",
//                   " FAILED" at the end of the one made to fail
//   FAIL_FROM=n     the n-th counted call and every one after it fail, as
//                   on a disk that keeps failing
//   FAIL_STREAMS=1  fwrite on a stream is counted too
//   FAIL_TMPFILE=1  opening an unnamed file (O_TMPFILE) fails with
//                   EOPNOTSUPP, as on file systems without them
//   FAIL_COPY_RANGE=1  copy_file_range fails with EXDEV, uncounted, as on
//                   file systems that cannot copy within the kernel
// Every open that may create a file is logged too, uncounted, as
// "- create <path> exclusive" (O_EXCL or O_TMPFILE) or "- create <path> reusable".
// Calls on descriptors 0, 1 and 2 are not counted: a message is no file.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef ssize_t (*Pwrite64Fn)(int, const void*, size_t, off64_t);
typedef size_t (*FwriteFn)(const void*, size_t, size_t, FILE*);
typedef ssize_t (*CopyFileRangeFn)(int, off64_t*, int, off64_t*, size_t, unsigned int);
typedef int (*SyncFn)(int);
typedef int (*FtruncateFn)(int, off_t);
typedef int (*RenameFn)(const char*, const char*);
typedef int (*RenameatFn)(int, const char*, int, const char*);
typedef int (*Renameat2Fn)(int, const char*, int, const char*, unsigned int);
typedef int (*LinkFn)(const char*, const char*);
typedef int (*LinkatFn)(int, const char*, int, const char*, int);
typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenatFn)(int, const char*, int, ...);

static void* next(const char* name) {
  void* function = dlsym(RTLD_NEXT, name);
  // Nothing to fall back on: a silently skipped call would spoil the count.
  if (function == NULL) abort();
  return function;
}

#define REAL(type, name)          \
  static type real_##name = NULL; \
  if (real_##name == NULL) real_##name = (type)next(#name);

static long counted;
static long failAt = -1;  // -1: not read yet, 0: nothing fails
static int failOnward;
static int logFd = -1;
static int streams;
static int noTmpfile;
static int noCopyRange;

static int enabled(const char* name) {
  const char* value = getenv(name);
  return value != NULL && strcmp(value, "1") == 0;
}

static void setUp(void) {
  if (failAt >= 0) return;
  const char* from = getenv("FAIL_FROM");
  const char* at = from != NULL ? from : getenv("FAIL_AT");
  failOnward = from != NULL;
  failAt = at != NULL ? strtol(at, NULL, 10) : 0;
  if (failAt < 0) failAt = 0;
  streams = enabled("FAIL_STREAMS");
  noTmpfile = enabled("FAIL_TMPFILE");
  noCopyRange = enabled("FAIL_COPY_RANGE");
  const char* log = getenv("FAIL_LOG");
  if (log != NULL && *log != '\0') logFd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// What a descriptor is open on, as the kernel names it.
static void nameOf(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, out, size - 1);
  if (length < 0) {
    snprintf(out, size, "?");
    return;
  }
  out[length] = '\0';
}

// A name relative to a folder descriptor, made whole for the log.
static void pathAt(int folder, const char* path, char* out, size_t size) {
  // A file reached through its descriptor is named as the descriptor's file.
  if (strncmp(path, "/proc/self/fd/", 14) == 0) {
    const ssize_t length = readlink(path, out, size - 1);
    if (length >= 0) {
      out[length] = '\0';
      return;
    }
  }
  if (folder == AT_FDCWD || path[0] == '/') {
    snprintf(out, size, "%s", path);
    return;
  }
  char base[PATH_MAX];
  nameOf(folder, base, sizeof base);
  if (snprintf(out, size, "%s/%s", base, path) >= (int)size) out[size - 1] = '\0';
}

// Counts the call and logs it; whether it is the one to fail.
static int failsNow(const char* function, const char* target) {
  setUp();
  const long index = __atomic_add_fetch(&counted, 1, __ATOMIC_SEQ_CST);
  const int fails = failAt > 0 && (failOnward ? index >= failAt : index == failAt);
  if (logFd >= 0) {
    char line[2 * PATH_MAX + 128];
    const int length = snprintf(line, sizeof line, "%ld %s %s%s\n", index, function, target, fails ? " FAILED" : "");
    if (length > 0) {
      REAL(WriteFn, write)
      if (real_write(logFd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1) < 0) {
        // the log is only read afterwards; the program's own call goes on
      }
    }
  }
  return fails;
}

static int failsOnFd(const char* function, int fd) {
  char name[PATH_MAX];
  char target[PATH_MAX + 32];
  const int saved = errno;
  nameOf(fd, name, sizeof name);
  snprintf(target, sizeof target, "%d %s", fd, name);
  const int fails = failsNow(function, target);
  errno = saved;
  return fails;
}

static int failsOnPaths(const char* function, int fromFolder, const char* from, int toFolder, const char* to) {
  char whole[2][PATH_MAX];
  char target[2 * PATH_MAX + 8];
  const int saved = errno;
  pathAt(fromFolder, from, whole[0], sizeof whole[0]);
  pathAt(toFolder, to, whole[1], sizeof whole[1]);
  snprintf(target, sizeof target, "%s -> %s", whole[0], whole[1]);
  const int fails = failsNow(function, target);
  errno = saved;
  return fails;
}

ssize_t write(int fd, const void* data, size_t size) {
  REAL(WriteFn, write)
  if (fd > 2 && failsOnFd("write", fd)) {
    errno = ENOSPC;
    return -1;
  }
  return real_write(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  REAL(PwriteFn, pwrite)
  if (fd > 2 && failsOnFd("pwrite", fd)) {
    errno = ENOSPC;
    return -1;
  }
  return real_pwrite(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  REAL(Pwrite64Fn, pwrite64)
  if (fd > 2 && failsOnFd("pwrite64", fd)) {
    errno = ENOSPC;
    return -1;
  }
  return real_pwrite64(fd, data, size, offset);
}

// The C library's streams reach the kernel without passing through write()
// above: without this a program's fwrite is neither seen nor failed.
ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t size, unsigned int flags) {
  REAL(CopyFileRangeFn, copy_file_range)
  setUp();
  if (noCopyRange) {
    errno = EXDEV;
    return -1;
  }
  if (to > 2 && failsOnFd("copy_file_range", to)) {
    errno = ENOSPC;
    return -1;
  }
  return real_copy_file_range(from, fromOffset, to, toOffset, size, flags);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
  REAL(FwriteFn, fwrite)
  setUp();
  const int fd = streams ? fileno(stream) : -1;
  if (fd > 2 && failsOnFd("fwrite", fd)) {
    errno = ENOSPC;
    return 0;
  }
  return real_fwrite(data, size, count, stream);
}

int fsync(int fd) {
  REAL(SyncFn, fsync)
  if (fd > 2 && failsOnFd("fsync", fd)) {
    errno = EIO;
    return -1;
  }
  return real_fsync(fd);
}

int fdatasync(int fd) {
  REAL(SyncFn, fdatasync)
  if (fd > 2 && failsOnFd("fdatasync", fd)) {
    errno = EIO;
    return -1;
  }
  return real_fdatasync(fd);
}

int ftruncate(int fd, off_t length) {
  REAL(FtruncateFn, ftruncate)
  if (fd > 2 && failsOnFd("ftruncate", fd)) {
    errno = EIO;
    return -1;
  }
  return real_ftruncate(fd, length);
}

int rename(const char* from, const char* to) {
  REAL(RenameFn, rename)
  if (failsOnPaths("rename", AT_FDCWD, from, AT_FDCWD, to)) {
    errno = EIO;
    return -1;
  }
  return real_rename(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  REAL(RenameatFn, renameat)
  if (failsOnPaths("renameat", fromFolder, from, toFolder, to)) {
    errno = EIO;
    return -1;
  }
  return real_renameat(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  REAL(Renameat2Fn, renameat2)
  if (failsOnPaths("renameat2", fromFolder, from, toFolder, to)) {
    errno = EIO;
    return -1;
  }
  return real_renameat2(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to) {
  REAL(LinkFn, link)
  if (failsOnPaths("link", AT_FDCWD, from, AT_FDCWD, to)) {
    errno = EIO;
    return -1;
  }
  return real_link(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  REAL(LinkatFn, linkat)
  if (failsOnPaths("linkat", fromFolder, from, toFolder, to)) {
    errno = EIO;
    return -1;
  }
  return real_linkat(fromFolder, from, toFolder, to, flags);
}

// An open that may create a file: whether it would take a file already there.
static void noteCreate(int folder, const char* path, int flags) {
  setUp();
  if (logFd < 0 || !(flags & (O_CREAT | O_TMPFILE))) return;
  const int saved = errno;
  char whole[PATH_MAX];
  char line[PATH_MAX + 64];
  pathAt(folder, path, whole, sizeof whole);
  const int exclusive = (flags & O_EXCL) || (flags & O_TMPFILE) == O_TMPFILE;
  const int length = snprintf(line, sizeof line, "- create %s %s\n", whole, exclusive ? "exclusive" : "reusable");
  REAL(WriteFn, write)
  if (length > 0 && real_write(logFd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1) < 0) {
    // the log is only read afterwards
  }
  errno = saved;
}

static mode_t modeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(arguments, int) : 0;
}

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  noteCreate(AT_FDCWD, path, flags);
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  REAL(OpenFn, open)
  return real_open(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  noteCreate(folder, path, flags);
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  REAL(OpenatFn, openat)
  return real_openat(folder, path, flags, mode);
}
