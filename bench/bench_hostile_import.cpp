// Files of 1 MB or less made to cost the import as much as possible: one
// endless line, millions of cells, a cell that unpacks to a gigabyte,
// millions of shared texts, and the most cards a megabyte holds. Each is
// handed to the companion's importa --prova as a process of its own, its
// time and peak memory measured. Goal: each refused or checked within 2 s
// and 100 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchArchive.h"

namespace {

// Limits each input must meet, measured on the child process: wall time from fork to exit, and
// peak resident size.
constexpr double kMostSeconds = 2;
constexpr double kMostMiB = 100;
constexpr std::size_t kMegabyte = 1 << 20;

// The XML declaration and Office Open XML namespaces, combined in writeWorkbook into the smallest
// parts.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPackage = "http://schemas.openxmlformats.org/package/2006/relationships";

// A part's text made as it is read: a head, a piece repeated, a tail, never held whole.
struct Streamed {
  // By default head, piece and tail are empty and times is 0, so a Streamed built from one string
  // is a fixed part.
  explicit Streamed(std::string head = {}, std::string piece = {}, std::size_t times = 0, std::string tail = {})
      : head(std::move(head)), piece(std::move(piece)), times(times), tail(std::move(tail)) {}

  std::string head;
  std::string piece;
  std::size_t times;
  std::string tail;
  // Read position, reset on each ZIP_SOURCE_OPEN so libzip can read a part again from its start.
  std::size_t at = 0;

  // The size is computed without building the text: a head of 40, the piece "a" 2^30 times and a
  // tail of 20 make 2^30+60 bytes.
  std::size_t size() const { return head.size() + piece.size() * times + tail.size(); }
  // With head "ab", piece "xy" twice and tail "z": i=3 becomes 1 and gives piece[1]='y'; i=6
  // becomes 4, which is past 4 piece bytes, so it gives tail[0]='z'.
  char byteAt(std::size_t i) const {
    if (i < head.size()) return head[i];
    i -= head.size();
    if (i < piece.size() * times) return piece[i % piece.size()];
    return tail[i - piece.size() * times];
  }
};

// libzip source callback whose state is a Streamed. Bytes are produced as libzip asks for them, so
// even a gigabyte part is never held in memory.
zip_int64_t streamed(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* part = static_cast<Streamed*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      part->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // The count is clamped to what remains, so the read returns 0 at the end, which libzip takes
      // as the end of data.
      const std::size_t count = std::min<std::size_t>(length, part->size() - part->at);
      auto* out = static_cast<char*>(data);
      for (std::size_t i = 0; i < count; ++i) out[i] = part->byteAt(part->at + i);
      part->at += count;
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* info = static_cast<zip_stat_t*>(data);
      zip_stat_init(info);
      // The uncompressed size is reported, as the callback protocol expects, together with
      // sizeof(zip_stat_t).
      info->size = part->size();
      info->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      return -1;
  }
}

// A workbook whose one sheet holds sheetData and whose shared texts are shared.
void writeWorkbook(const std::string& path, Streamed sheetData, Streamed shared) {
  // The wrappers are prepended to head and appended to tail, so the repeated piece stays in the
  // middle.
  sheetData.head = kHead + "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + sheetData.head;
  sheetData.tail += "</sheetData></worksheet>";
  shared.head = kHead + "<sst xmlns=\"" + kMain + "\">" + shared.head;
  shared.tail += "</sst>";
  const std::string packageRelations = kHead + "<Relationships xmlns=\"" + kPackage +
                                       "\"><Relationship Id=\"r1\" Type=\"" + kRelations +
                                       "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const std::string workbook = kHead + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations +
                               "\"><sheets><sheet name=\"F\" sheetId=\"1\" r:id=\"r1\"/></sheets></workbook>";
  const std::string workbookRelations =
      kHead + "<Relationships xmlns=\"" + kPackage + "\"><Relationship Id=\"r1\" Type=\"" + kRelations +
      "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"r2\" Type=\"" + kRelations +
      "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  // libzip keeps pointers to these elements and calls streamed during zip_close, so the vector
  // must outlive it and must not grow.
  std::vector<Streamed> parts = {Streamed(packageRelations), Streamed(workbook), Streamed(workbookRelations), shared,
                                 sheetData};
  // The names match the parts index by index.
  const char* names[] = {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                         "xl/worksheets/sheet1.xml"};
  int error = 0;
  zip_t* package = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const zip_int64_t index =
        zip_file_add(package, names[i], zip_source_function(package, streamed, &parts[i]), ZIP_FL_OVERWRITE);
    // Deflate at level 9 shrinks highly repetitive parts, such as 2^30 copies of "a", to a small
    // file.
    zip_set_file_compression(package, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  zip_close(package);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The piece repeated to fill `bytes`, less room for a heading line.
std::string repeated(const std::string& piece, std::size_t bytes) {
  // Room is left for the heading line the caller prepends, and only whole pieces are added. The
  // 32-byte cardRow in 1 MiB gives 1048512/32 = 32766 rows.
  bytes -= 64;
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  return text;
}

struct Outcome {
  double seconds = 0;
  double mebibytes = 0;
  // Stays -1 unless the child exits normally, which the verdict counts as a failure.
  int status = -1;
};

Outcome importCheck(const std::string& archive, const std::string& file) {
  std::fflush(stdout);  // or the child prints it again
  // The clock starts before fork, so the measured seconds cover fork, exec and the whole run.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // The child's output is discarded so that only the table is printed.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(CONTALIA_CLI, CONTALIA_CLI, "importa", archive.c_str(), file.c_str(), "--prova", nullptr);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  Outcome outcome;
  // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB. A child killed by a signal
  // leaves status -1 and 0 MiB.
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
    outcome.status = WEXITSTATUS(status);
    outcome.mebibytes = usage.ru_maxrss / 1024.0;
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

}  // namespace

int main() {
  // With no cards nothing is generated; the folder serves only to hold the inputs.
  BenchArchive folder;
  const std::string archive = folder.file("2024.rsa");
  struct Case {
    const char* what;
    std::string name;
    std::function<void(const std::string&)> make;
  };
  const std::string cardRow = "Pane;05/03/2024;1,00;Alimentari\n";
  const std::vector<Case> cases = {
      {"CSV: one line of 1 MB", "riga.csv",
       [](const std::string& path) { writeText(path, "Prodotto;Data\n" + std::string(kMegabyte - 16, 'x')); }},
      {"CSV: 1 MB of separators", "separatori.csv",
       [](const std::string& path) { writeText(path, repeated(std::string(4000, ';') + "\n", kMegabyte)); }},
      {"CSV: 1 MB of bad rows", "rifiuti.csv",
       [](const std::string& path) {
         // 31/02/2024 is a day February lacks, so every row carries an impossible date.
         writeText(path,
                   "Prodotto;Data;Importo;Tipologia\n" + repeated("Pane;31/02/2024;1,00;Alimentari\n", kMegabyte));
       }},
      {"CSV: the most cards in 1 MB", "schede.csv",
       [&](const std::string& path) {
         writeText(path, "Prodotto;Data;Importo;Tipologia\n" + repeated(cardRow, kMegabyte));
       }},
      {"CSV: UTF-8 and Windows-1252 mixed", "misto.csv",
       [](const std::string& path) {
         // Each half gets its own budget of half a megabyte: first the UTF-8 bytes, then the
         // single-byte form, as the case's name says.
         writeText(path, "Prodotto;Data;Importo;Tipologia\n" +
                             repeated("Caff\xC3\xA8;05/03/2024;1,00;Bar\n", kMegabyte / 2) +
                             repeated("Caff\xE8;05/03/2024;1,00;Bar\n", kMegabyte / 2));
       }},
      {"workbook: a cell of 1 GB", "cella.xlsx",
       [](const std::string& path) {
         // More than a gigabyte of text in one inline-string cell, deflated to a small file.
         writeWorkbook(path,
                       Streamed("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>", "a", std::size_t(1) << 30,
                                "</t></is></c></row>"),
                       Streamed());
       }},
      {"workbook: 10 million shared texts", "testi.xlsx",
       [](const std::string& path) {
         // One cell refers to shared text 0, while the table holds 10,000,000 empty entries of 5
         // bytes each, 50,000,000 bytes unpacked.
         writeWorkbook(path, Streamed("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"),
                       Streamed("", "<si/>", 10000000));
       }},
      {"workbook: rows padded to the last column", "colonne.xlsx",
       [](const std::string& path) {
         // 2,000,000 rows, each with one cell in column XFD, the last column of a sheet, and no
         // row number.
         writeWorkbook(path, Streamed("", "<row><c r=\"XFD1\" t=\"s\"><v>0</v></c></row>", 2000000),
                       Streamed("<si><t>Prodotto</t></si>"));
       }},
      {"workbook: one long text in every cell", "lunghi.xlsx",
       [](const std::string& path) {
         // 3,000,000 rows of two cells, each pointing at the one 1000-character text: 6,000,000
         // references.
         writeWorkbook(path, Streamed("", "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c></row>", 3000000),
                       Streamed("<si><t>" + std::string(1000, 'x') + "</t></si>"));
       }},
  };
  std::printf("%-42s %9s %9s %9s %7s  goal %.0f s, %.0f MB\n", "file", "size KB", "seconds", "peak MB", "status",
              kMostSeconds, kMostMiB);
  bool allMet = true;
  for (const Case& input : cases) {
    const std::string path = folder.file(input.name);
    input.make(path);
    // Opening at the end lets tellg give the size in bytes.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const double kilobytes = static_cast<double>(file.tellg()) / 1024;
    const Outcome outcome = importCheck(archive, path);
    // Any exit status counts, since a refusal is allowed. The file must be within 1024 KB, and the
    // run within both limits.
    const bool met =
        kilobytes <= 1024 && outcome.status >= 0 && outcome.seconds <= kMostSeconds && outcome.mebibytes <= kMostMiB;
    allMet = allMet && met;
    std::printf("%-42s %9.0f %9.2f %9.1f %7d  %s\n", input.what, kilobytes, outcome.seconds, outcome.mebibytes,
                outcome.status, met ? "met" : "NOT met");
  }
  std::printf("every file refused or checked within %.0f s and %.0f MB: %s\n", kMostSeconds, kMostMiB,
              allMet ? "met" : "NOT met");
  // The exit code is 0 either way; the verdicts appear only in the printed table.
  return 0;
}
