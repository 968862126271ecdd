/*
 * Finds or makes the private folder that desktop exports are written into, gives each export a
 * free name there, and removes exports old enough to have been opened. CartellaEsportazioni
 * prefers a folder under XDG_RUNTIME_DIR, checked through descriptors opened without following
 * links. Otherwise it falls back to one mkdtemp folder per run, remembered in a function-local
 * static. EsportaPerIlDesktop prunes the folder before choosing a name and handing the path to
 * EsportaGriglia. RimuoviEsportazioniLette prunes the runtime folder and every run folder in the
 * temporary parent, deleting run folders left empty.
 */
#include "ExportFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "FileIo.h"
#include "Paths.h"

namespace {

const char* const kFolderName = "contalia-esportazioni";
const char* const kStem = "Archivio annuale spese ";
// An export younger than this may still be opening in the office program.
constexpr std::time_t kKeptSeconds = 60;

// A directory owned by the effective user with no group or other permission bits: mode 0700
// passes, 0750 fails on the group bits.
bool privateFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The folder under parent, made or taken when it is the user's own; never through a link.
bool ownFolderIn(const std::string& parent, std::string* folder) {
  // O_NOFOLLOW and O_DIRECTORY make a parent that is a link or not a directory fail here, so the
  // checks below apply to the folder actually opened.
  const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (parentFd < 0) return false;
  struct stat info {};
  bool usable = ::fstat(parentFd, &info) == 0 && privateFolder(info);
  // EEXIST is accepted because a folder left by an earlier run is reused; it is checked after
  // opening.
  if (usable && ::mkdirat(parentFd, kFolderName, 0700) != 0 && errno != EEXIST) usable = false;
  const int fd = usable ? ::openat(parentFd, kFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
  ::close(parentFd);
  if (fd < 0) return false;
  // A folder of the user's with wider bits is narrowed to 0700 rather than refused; one owned by
  // anyone else is refused.
  usable = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  if (usable) *folder = JoinPath(parent, kFolderName);
  return usable;
}

std::string temporaryParent() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty or relative TMPDIR is passed over in favour of /tmp.
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

std::string madeForThisRun() {
  // Kept for the whole process so a run's exports share one folder; it is made again when the
  // remembered folder is gone or no longer private.
  static std::string made;
  struct stat info {};
  if (!made.empty() && ::lstat(made.c_str(), &info) == 0 && privateFolder(info)) return made;
  const std::string parent = temporaryParent();
  std::string pattern = JoinPath(parent, std::string(kFolderName) + "-XXXXXX");
  // mkdtemp replaces the six X's in place and creates the folder with mode 0700; a failure is
  // reported through FailFile with errno.
  if (::mkdtemp(pattern.data()) == nullptr)
    FailFile("impossibile creare una cartella per l'esportazione in", parent, errno);
  made = pattern;
  return made;
}

bool isExport(const std::string& name) {
  const auto endsWith = [&name](const std::string& tail) {
    // Strictly longer than the tail, so a name that is only the extension never matches.
    return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return name.rfind(kStem, 0) == 0 && (endsWith(".xltx") || endsWith(".dotx"));
}

void removeOlderExports(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> old;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW makes a link named like an export fail S_ISREG and stay. Example: with
    // kKeptSeconds 60, a file modified 30 seconds ago is kept, one modified 60 seconds ago is
    // removed.
    if (isExport(entry->d_name) && ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && now - info.st_mtime >= kKeptSeconds)
      old.push_back(entry->d_name);
  }
  // Names are collected first and unlinked after the walk, so readdir never sees the directory
  // change under it; unlink failures are ignored.
  for (const std::string& name : old) ::unlinkat(::dirfd(dir), name.c_str(), 0);
  ::closedir(dir);
}

// The folders runs made for themselves in parent, the user's own only, each
// emptied of the exports read and removed once empty.
void removeRunFolders(const std::string& parent) {
  DIR* dir = ::opendir(parent.c_str());
  if (dir == nullptr) return;
  const std::string prefix = std::string(kFolderName) + "-";
  std::vector<std::string> folders;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info {};
    // Matches the mkdtemp folders of every run of this user, the current one included; folders of
    // others fail privateFolder.
    if (std::string(entry->d_name).rfind(prefix, 0) == 0 &&
        ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && privateFolder(info))
      folders.push_back(entry->d_name);
  }
  for (const std::string& name : folders) {
    removeOlderExports(JoinPath(parent, name));
    ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR);  // refused while something is left in it
  }
  ::closedir(dir);
}

std::string stampOf(const Momento& now) {
  char text[32];
  // Zero-padded fields give a fixed-width stamp that sorts in time order: ora 9, minuto 7, secondo
  // 3 end it in "-090703".
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.anno, now.mese, now.giorno, now.ora, now.minuto,
                now.secondo);
  return text;
}

}  // namespace

std::string CartellaEsportazioni() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && ownFolderIn(runtime, &folder)) return folder;
  return madeForThisRun();
}

void RimuoviEsportazioniLette() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime != nullptr && runtime[0] == '/') {
    const std::string folder = JoinPath(runtime, kFolderName);
    // lstat, not stat, so a link standing where the folder should be is left alone.
    if (::lstat(folder.c_str(), &info) == 0 && privateFolder(info)) removeOlderExports(folder);
  }
  removeRunFolders(temporaryParent());
}

std::string EsportaPerIlDesktop(const RigheEsportazione& rows, FormatoEsportazione format, const std::string& year,
                                const Momento& now) {
  const std::string folder = CartellaEsportazioni();
  removeOlderExports(folder);
  const std::string stem = kStem + year + " " + stampOf(now);
  const std::string extension = format.tipo == TipoFileUfficio::Cartella ? ".xltx" : ".dotx";
  // The folder is the user's alone: a name found free stays free.
  std::string path = JoinPath(folder, stem + extension);
  struct stat info {};
  // Example: when the plain name exists, " (2)" is tried, then " (3)", until lstat fails; a
  // dangling link also counts as taken.
  for (int n = 2; ::lstat(path.c_str(), &info) == 0; ++n)
    path = JoinPath(folder, stem + " (" + std::to_string(n) + ")" + extension);
  // ExistingName::Refuse makes the write fail rather than replace a file that appears under this
  // name after the check.
  EsportaGriglia(path, rows, format, ExistingName::Refuse);
  return path;
}
