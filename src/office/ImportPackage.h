#pragma once

#include <zip.h>

#include <string>

#include "XmlStream.h"

// The zip package held in the bytes of an office file to import, its XML
// parts streamed within the import's bounds. Every fault is an
// ErroreImportazione: "il file non è <kind> leggibile: why".
class ImportPackage {
 public:
  ImportPackage(const std::string& bytes, std::string kind);
  ImportPackage(const ImportPackage&) = delete;
  ImportPackage& operator=(const ImportPackage&) = delete;
  ~ImportPackage();

  bool has(const std::string& name) const;
  // Streams the part through the XML parser into `part`, to its end; a part
  // that unpacks past kParteMinimaConcessa plus kFattoreCompressione times
  // its packed size is refused as it streams.
  void parse(const std::string& name, XmlPart& part) const;
  [[noreturn]] void fail(const std::string& why) const;

 private:
  std::string kind_;
  zip_t* archive_ = nullptr;
};
