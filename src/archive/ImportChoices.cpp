/*
 * Keeps the remembered import choices in a tab-separated text file: an optional cartella line,
 * then one banca line per choice holding sheet, type, sign name, decimal mark name and heading and
 * role pairs. Leggi splits the bytes into lines and fields and keeps valid banca lines in file
 * order; Scrivi rebuilds the whole text from scelte_ in the same layout, so what it writes reads
 * back the same. Trova and Ricorda both compare heading lists through keysOf, and OpzioniDa turns
 * a found choice into import options.
 */
#include "ImportChoices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileIo.h"
#include "ImportColumns.h"
#include "NewFile.h"
#include "Paths.h"
#include "TextParts.h"

namespace {

constexpr off_t kLargestFile = 1 << 20;
constexpr std::size_t kRigheCercate = 30;

// Indovina falls out of the switch to the final return, so every value has a name, and signNamed
// reads each name back; any other name gives nullopt and the line is skipped.
const char* signName(SegnoUscite sign) {
  switch (sign) {
    case SegnoUscite::Positive:
      return "uscite-positive";
    case SegnoUscite::Negative:
      return "uscite-negative";
    case SegnoUscite::Indovina:
      break;
  }
  return "indovina";
}

std::optional<SegnoUscite> signNamed(const std::string& name) {
  if (name == "indovina") return SegnoUscite::Indovina;
  if (name == "uscite-positive") return SegnoUscite::Positive;
  if (name == "uscite-negative") return SegnoUscite::Negative;
  return std::nullopt;
}

// A value on its line: no tab and no line break can end it early.
std::string clean(const std::string& text) {
  std::string kept = text;
  // A tab inside a value would split it into two fields on reading, and a line break would start a
  // new line, so each becomes a space.
  for (char& c : kept)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return kept;
}

// Splits on every tab: an empty line gives one empty field and a trailing tab a trailing empty
// field; for the last field tab is npos, so substr takes the rest.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// banca, sheet, type, sign, decimals, then heading and role pairs.
std::optional<ScelteImportazione> choiceOf(const std::vector<std::string>& fields) {
  // Five fixed fields then pairs, so a valid line has an odd count of at least seven: nine fields
  // give two pairs, at 5–6 and 7–8.
  if (fields.size() < 7 || fields.size() % 2 == 0 || fields[0] != "banca") return std::nullopt;
  ScelteImportazione choice;
  choice.foglio = fields[1];
  choice.tipologia = fields[2];
  const auto sign = signNamed(fields[3]);
  if (!sign || (fields[4] != "" && fields[4] != "virgola" && fields[4] != "punto")) return std::nullopt;
  choice.segno = *sign;
  if (!fields[4].empty())
    choice.decimali = fields[4] == "virgola" ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
  for (std::size_t i = 5; i + 1 < fields.size(); i += 2) {
    choice.intestazioni.push_back(fields[i]);
    choice.colonne.push_back(fields[i + 1]);
  }
  return choice;
}

// The keys of a heading row, without the empty cells that end it.
std::vector<std::string> keysOf(const std::vector<std::string>& cells) {
  std::vector<std::string> keys;
  for (const std::string& cell : cells) keys.push_back(ChiaveIntestazione(cell));
  while (!keys.empty() && keys.back().empty()) keys.pop_back();
  return keys;
}

// The file's bytes, never through a link and never from a FIFO or a device.
std::string readChoices(const std::string& path) {
  // O_NOFOLLOW makes opening a link fail and O_NONBLOCK keeps opening a FIFO from waiting for a
  // writer; the fstat on the opened descriptor then refuses anything that is not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return "";
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestFile) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    try {
      // The string takes the length ReadFully returns; a read failure drops the whole file rather
      // than keeping part of it.
      bytes.resize(ReadFully(fd, bytes.data(), bytes.size(), 0, path));
    } catch (const FileError&) {
      bytes.clear();
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

ScelteRicordate ScelteRicordate::Leggi(const std::string& folder) {
  ScelteRicordate memory;
  const std::string bytes = readChoices(JoinPath(folder, kFileScelte));
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() == 2 && fields[0] == "cartella") {
      memory.cartella = fields[1];
    } else if (auto choice = choiceOf(fields); choice && memory.scelte_.size() < kScelteRicordate) {
      memory.scelte_.push_back(std::move(*choice));
    }
  }
  return memory;
}

void ScelteRicordate::Scrivi(const std::string& folder) const {
  std::string text = "# Contalia: le scelte dell'importazione per ogni banca, dalle intestazioni dei suoi file\n";
  if (!cartella.empty()) text += "cartella\t" + clean(cartella) + "\n";
  for (const ScelteImportazione& choice : scelte_) {
    text += "banca\t" + clean(choice.foglio) + "\t" + clean(choice.tipologia) + "\t" + signName(choice.segno) + "\t" +
            (!choice.decimali                                  ? ""
             : *choice.decimali == SeparatoreDecimale::Virgola ? "virgola"
                                                               : "punto");
    for (std::size_t c = 0; c < choice.intestazioni.size(); ++c)
      text += "\t" + clean(choice.intestazioni[c]) + "\t" + clean(c < choice.colonne.size() ? choice.colonne[c] : "");
    text += "\n";
  }
  const std::string path = JoinPath(folder, kFileScelte);
  WriteNewFile(path, ExistingName::Replace,
               [&](int fd, const std::string&) { WriteFully(fd, text.data(), text.size(), 0, path); });
}

std::optional<std::pair<std::size_t, ScelteImportazione>> ScelteRicordate::Trova(
    const std::vector<RigaImportazione>& rows) const {
  // Rows are tried in file order and, on each, choices in scelte_ order, so the first matching row
  // wins and, on it, the most recently remembered choice.
  for (std::size_t r = 0; r < rows.size() && r < kRigheCercate; ++r) {
    if (RigaVuota(rows[r])) continue;
    const std::vector<std::string> keys = keysOf(rows[r].celle);
    for (const ScelteImportazione& choice : scelte_)
      if (keysOf(choice.intestazioni) == keys) return std::make_pair(r, choice);
  }
  return std::nullopt;
}

void ScelteRicordate::Ricorda(ScelteImportazione choice) {
  const std::vector<std::string> keys = keysOf(choice.intestazioni);
  for (auto it = scelte_.begin(); it != scelte_.end();)
    it = keysOf(it->intestazioni) == keys ? scelte_.erase(it) : it + 1;
  scelte_.insert(scelte_.begin(), std::move(choice));
  // The choice dropped is the last, the least recently remembered.
  if (scelte_.size() > kScelteRicordate) scelte_.resize(kScelteRicordate);
}

OpzioniImportazione OpzioniDa(const ScelteImportazione& choice, const std::vector<RigaImportazione>& rows,
                              std::size_t indice) {
  OpzioniImportazione options;
  // IntestazioniScelte reads the row with at and refuses two columns filling one field; the other
  // options keep their defaults, so no year, duplicate or column map comes from a choice.
  options.intestazioni = IntestazioniScelte(rows, indice, choice.colonne);
  options.tipologia = choice.tipologia;
  options.segno = choice.segno;
  options.decimali = choice.decimali;
  return options;
}
