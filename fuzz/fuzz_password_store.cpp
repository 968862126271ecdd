// An arbitrary password store file, and arbitrary stored values.
#include "Crypt.h"
#include "PasswordStore.h"
#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchFile("bfvve691.hgm");
  WriteScratch(path, data, size);
  try {
    PasswordCorretta(path, "nuagifosydbukl");
  } catch (const ConversionError&) {
  } catch (const FileError&) {
  }

  // Whatever else the file holds, a value written is the value read back.
  try {
    ScriviPassword(path, "4142");
    if (LeggiPassword(path) != "4142") std::abort();
  } catch (const FileError&) {
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Decodifica(text);
  } catch (const ConversionError&) {
  }
  if (Decodifica(Codifica(text)) != text) std::abort();
  return 0;
}
