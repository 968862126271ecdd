#include "WorkbookCheck.h"

#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <memory>

#include "OfficeFiles.h"
#include "SheetRows.h"
#include "XmlStream.h"

namespace {

// Any other part only needs to be whole.
class AnyPart : public XmlPart {
 public:
  void start(std::string_view, const char**) override {}
};

// Folds bytes and their length into a running hash eight bytes at a time:
// the same bytes fold the same way, and no two cells run together.
std::uint64_t fold(std::uint64_t hash, std::string_view bytes) {
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 29;
  };
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  mix(tail);
  mix(bytes.size());
  return hash;
}

}  // namespace

void CellDigest::add(std::size_t row, std::size_t column, std::string_view text) {
  hash_ = fold(hash_, std::string_view(reinterpret_cast<const char*>(&row), sizeof row));
  hash_ = fold(hash_, std::string_view(reinterpret_cast<const char*>(&column), sizeof column));
  // The library writes a carriage return, which XML would not keep, as _x000D_.
  if (text.find('\r') == std::string_view::npos) {
    hash_ = fold(hash_, text);
  } else {
    std::string written;
    for (const char c : text) {
      if (c == '\r')
        written += "_x000D_";
      else
        written += c;
    }
    hash_ = fold(hash_, written);
  }
  ++cells_;
}

void CheckWorkbookWhole(int fd, const std::string& sheetPart, const CellDigest& written, const std::string& path) {
  const auto incomplete = [&](const std::string& why) {
    throw OfficeFileError("impossibile scrivere la cartella di lavoro \"" + path +
                          "\": il file scritto è incompleto (" + why +
                          "); lo spazio sul disco o nella cartella dei file temporanei è forse esaurito");
  };
  const int copy = ::dup(fd);
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> package(
      copy >= 0 ? zip_fdopen(copy, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr, zip_discard);
  if (!package) {
    if (copy >= 0) ::close(copy);
    incomplete("non è un archivio zip intero");
  }
  bool sheetSeen = false;
  const zip_int64_t parts = zip_get_num_entries(package.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(parts); ++i) {
    const char* name = zip_get_name(package.get(), i, 0);
    if (!name) incomplete("una parte senza nome");
    AnyPart part;
    SheetRows rows;
    const bool isSheet = sheetPart == name;
    const std::string fault = StreamXmlPart(
        package.get(), i, part, 0,
        isSheet ? XmlFilter([&rows](std::string_view bytes, bool last) { return rows.pass(bytes, last); }) : nullptr);
    if (!fault.empty()) incomplete("la parte " + std::string(name) + " " + fault);
    // The library begins every part with its declaration: a part without it lost its first write.
    if (!part.declared) incomplete("la parte " + std::string(name) + " non ha la dichiarazione XML");
    if (!isSheet) continue;
    sheetSeen = true;
    if (rows.malformed || !(rows.read == written)) incomplete("il foglio non contiene tutte le celle scritte");
  }
  if (!sheetSeen) incomplete("manca il foglio");
}
