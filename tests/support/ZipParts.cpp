/*
 * Builds a zip package in memory with libzip. The package is opened on an empty buffer source, and
 * each part is added from a copy of its bytes kept alive until zip_close. The finished buffer is
 * then read back into a QByteArray.
 */
#include "ZipParts.h"

#include <zip.h>

#include <memory>
#include <vector>

QByteArray zipOf(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* package = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // Keeping the source lets the buffer outlive zip_close, so its bytes can be read afterwards.
  zip_source_keep(buffer);
  std::vector<std::unique_ptr<QByteArray>> kept;
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    // libzip reads the part buffers only at zip_close, so the copies must live until then.
    kept.push_back(std::make_unique<QByteArray>(it.value()));
    zip_source_t* part = zip_source_buffer(package, kept.back()->constData(), zip_uint64_t(kept.back()->size()), 0);
    // QMap iterates its keys sorted, so parts are added in name order.
    zip_file_add(package, it.key().toUtf8().constData(), part, ZIP_FL_OVERWRITE);
  }
  zip_close(package);
  zip_stat_t info;
  zip_stat_init(&info);
  zip_source_stat(buffer, &info);
  QByteArray bytes(int(info.size), '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), info.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}
