#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "FileIo.h"

// A change written into an archive where it lies (a card overwritten, cards
// appended) reaches the disk whole or not at all, also when the program is
// killed or the machine stops halfway, without copying the year. Before the
// change, a marker is written and synced beside the archive holding the
// archive's size, the bytes the change will overwrite and a check of the new
// bytes; it is removed once the change is on the disk. Whoever opens the
// archive next and finds a marker settles it before anything else is read.

// A change that failed, and whose undo failed too: the marker stays for the
// next open, and the message says the change may have been written.
class ChangeMayBeWritten : public FileError {
 public:
  explicit ChangeMayBeWritten(const FileError& cause);
  const std::string cause;
};

// "<archive>.in-scrittura", beside the file where the archive really lives.
std::string ChangeMarkerPath(const std::string& archiveRealPath);

// Whether anything is at the marker's name.
bool HasChangeMarker(const std::string& archiveRealPath);

// Writes size bytes at offset (within the file or at its end) of the archive
// open at fd under its exclusive lock, and waits for the disk. Interrupt and
// termination signals wait until it is done. On failure (FileError) the
// archive is put back as it was; when even that fails, the marker stays so
// that the next open puts it back, and the error says the change may have
// been written.
void WriteInPlace(int fd, const std::string& realPath, const std::string& shownPath, off_t offset, const char* bytes,
                  std::size_t size);

// The same for a change too large to hold at once: bytes() hands the size
// bytes to take() in pieces, in order, the same each time it is called (it
// is called twice: once to check them, once to write them).
using PezzoScritto = std::function<void(std::string_view piece)>;
using NuoviByte = std::function<void(const PezzoScritto& take)>;
void WriteInPlace(int fd, const std::string& realPath, const std::string& shownPath, off_t offset, std::size_t size,
                  const NuoviByte& bytes);

// Under the archive's exclusive lock: keeps a change that a stopped program
// left whole on the disk, undoes one it left halfway, and removes the marker.
// A marker that is not one (torn before it was synced, a link, a FIFO) is
// removed, never followed; a folder at its name is left alone.
void SettleInterruptedChange(int fd, const std::string& realPath, const std::string& shownPath);
