/*
 * Opens an office file's bytes as a read-only zip and streams named XML parts into a parser,
 * turning every fault into an ErroreImportazione that names the kind of file.
 */
#include "ImportPackage.h"

#include <cstdint>
#include <new>
#include <utility>

#include "ImportLimits.h"
#include "ImportRows.h"

ImportPackage::ImportPackage(const std::string& bytes, std::string kind) : kind_(std::move(kind)) {
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0 libzip does not take ownership of bytes, which must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  archive_ = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  // When the open fails the source is still ours to free; once it succeeds the archive owns it.
  if (!archive_ && source) zip_source_free(source);
  const bool memory = zip_error_code_zip(&error) == ZIP_ER_MEMORY;
  zip_error_fini(&error);
  // Lack of memory is raised as bad_alloc rather than reported as a damaged file.
  if (memory) throw std::bad_alloc();
  if (!archive_) fail("non è un archivio zip");
}

ImportPackage::~ImportPackage() { zip_discard(archive_); }

bool ImportPackage::has(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), 0) >= 0; }

void ImportPackage::fail(const std::string& why) const {
  throw ErroreImportazione("il file non è " + kind_ + " leggibile: " + why);
}

void ImportPackage::parse(const std::string& name, XmlPart& part) const {
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) fail("manca la parte " + name);
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &info) != 0 || !(info.valid & ZIP_STAT_COMP_SIZE))
    fail("la parte " + name + " è danneggiata");
  // Example: a part packed into 1000 bytes may unpack to kParteMinimaConcessa plus 1000 times
  // kFattoreCompressione bytes before streaming stops with a fault.
  const std::uint64_t mostBytes = kParteMinimaConcessa + kFattoreCompressione * info.comp_size;
  const std::string fault = StreamXmlPart(archive_, static_cast<zip_uint64_t>(index), part, mostBytes);
  if (!fault.empty()) fail("la parte " + name + " " + fault);
}
