#pragma once

#include <functional>
#include <string>

enum class ExistingName { Refuse, Replace };

// Writes a whole file at path in one step, as every file the program hands
// out is written. write() fills a private temporary file in the same folder
// (unnamed while the file system allows it, so a kill leaves nothing behind),
// given as a descriptor and as a path that reopens that very file; it is
// synced, then takes the name. With Refuse the naming step itself fails when
// the name exists, however late another program made it. With Replace the
// name is replaced, never written through: a link there is replaced, its
// target untouched. A name that is neither a regular file nor a link (a
// folder, a FIFO, a device) is refused without being opened. On any failure
// (FileError) the name is exactly as it was and no temporary file is left.
// The new file has mode 0666 less the umask.
void WriteNewFile(const std::string& path, ExistingName existing,
                  const std::function<void(int fd, const std::string& reopenPath)>& write);

// What WriteNewFile refuses at the name before it writes anything (FileError):
// for a caller that must say so before long work.
void CheckNewFileName(const std::string& path, ExistingName existing);
