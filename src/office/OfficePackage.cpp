/*
 * Builds a zip package written straight into a file descriptor, with libzip driving a custom
 * source callback, sink, in place of a file. The constructor opens an empty archive over that
 * source; put, putFile and copy queue parts from memory, a FILE or another archive. finish runs
 * zip_close, which streams every part through write at offsets kept in offset_ and size_. Strings
 * given to put stay in texts_ until then, since libzip reads them at close. A write failure is
 * stored and rethrown from finish, so the caller gets the FileError rather than libzip's code.
 */
#include "OfficePackage.h"

#include <algorithm>
#include <cerrno>

#include "FileIo.h"
#include "OfficeFiles.h"

void FailPackage(const std::string& what, zip_error_t* error) {
  const int system = zip_error_code_system(error);
  // Lack of memory gives the system text for ENOMEM; otherwise a system error code is preferred to
  // libzip's own message.
  const std::string reason = zip_error_code_zip(error) == ZIP_ER_MEMORY ? ReasonOf(ENOMEM)
                             : system != 0                              ? ReasonOf(system)
                                                                        : zip_error_strerror(error);
  throw OfficeFileError(what + ": " + reason);
}

OfficePackage::OfficePackage(int fd, const std::string& path) : fd_(fd), path_(path) {
  // error_ is the callback's error, reported to libzip through ZIP_SOURCE_ERROR; the local error
  // only collects the open's failure.
  zip_error_init(&error_);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(&OfficePackage::sink, this, &error);
  // ZIP_TRUNCATE starts an empty archive, so sink never supplies existing content.
  archive_ = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
  if (!archive_) {
    if (source) zip_source_free(source);
    // The destructor does not run when the constructor throws, so error_ is released here.
    zip_error_fini(&error_);
    FailPackage("impossibile preparare il file", &error);
  }
}

OfficePackage::~OfficePackage() {
  if (archive_) zip_discard(archive_);
  zip_error_fini(&error_);
}

void OfficePackage::add(const std::string& name, zip_source_t* source, bool compress) {
  const zip_int64_t index =
      source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // A source the archive did not take is freed here before throwing.
    if (source) zip_source_free(source);
    FailPackage("impossibile preparare " + name, zip_get_error(archive_));
  }
  // The fastest compression: the rows repeat, so it still shrinks them well.
  if (compress) zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

void OfficePackage::put(const std::string& name, std::string content) {
  // Each string gets its own heap block, so a later push_back that moves the vector leaves the
  // bytes libzip points to in place.
  texts_.push_back(std::make_unique<std::string>(std::move(content)));
  add(name, zip_source_buffer(archive_, texts_.back()->data(), texts_.back()->size(), 0), true);
}

void OfficePackage::putFile(const std::string& name, FILE* file) {
  zip_source_t* source = zip_source_filep(archive_, file, 0, -1);
  // Without a source the FILE is closed here; otherwise the source owns it.
  if (!source) std::fclose(file);
  add(name, source, true);
}

void OfficePackage::copy(const std::string& name, zip_t* from, zip_uint64_t index) {
  add(name, zip_source_zip(archive_, from, index, 0, 0, -1), false);
}

void OfficePackage::finish() {
  if (zip_close(archive_) != 0) {
    // A stored write failure is rethrown first, so the message names the file and the system
    // reason instead of a generic write error.
    if (writeFailure_) std::rethrow_exception(writeFailure_);
    FailPackage("impossibile completare il file", zip_get_error(archive_));
  }
  // Cleared so the destructor does not discard an archive already closed.
  archive_ = nullptr;
}

zip_int64_t OfficePackage::write(const void* data, zip_uint64_t length) {
  try {
    // Positioned writes at offset_, so seeking back to rewrite a header lands at the right byte.
    WriteFully(fd_, static_cast<const char*>(data), length, static_cast<off_t>(offset_), path_);
  } catch (const FileError&) {
    writeFailure_ = std::current_exception();
    // libzip sees only EIO; the real FileError waits in writeFailure_.
    zip_error_set(&error_, ZIP_ER_WRITE, EIO);
    return -1;
  }
  offset_ += length;
  // size_ keeps the furthest byte written: 100 bytes at 0, then 30 at 10, leave offset_ 40 and
  // size_ 100.
  size_ = std::max(size_, offset_);
  return static_cast<zip_int64_t>(length);
}

// libzip's view of the descriptor: an empty package to start from, and
// somewhere to write the new one, with the header of each part rewritten
// once its size is known.
zip_int64_t OfficePackage::sink(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& package = *static_cast<OfficePackage*>(state);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE,
                                            ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT: {
      auto* info = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &package.error_);
      if (!info) return -1;
      zip_stat_init(info);
      // Size 0: there is no existing archive to read.
      info->size = 0;
      info->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK:
      // On the empty read side only offset 0 exists; the result is not kept.
      return zip_source_seek_compute_offset(0, 0, data, length, &package.error_) < 0 ? -1 : 0;
    case ZIP_SOURCE_BEGIN_WRITE:
      package.offset_ = package.size_ = 0;
      return 0;
    case ZIP_SOURCE_WRITE:
      return package.write(data, length);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t at =
          zip_source_seek_compute_offset(package.offset_, package.size_, data, length, &package.error_);
      if (at < 0) return -1;
      package.offset_ = static_cast<zip_uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(package.offset_);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&package.error_, data, length);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:  // nothing to read: the package starts empty
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_TELL:
    // Nothing to commit or roll back: bytes reach fd_ as they are written.
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
      return 0;
    default:
      // Commands not listed under ZIP_SOURCE_SUPPORTS are refused.
      zip_error_set(&package.error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}
