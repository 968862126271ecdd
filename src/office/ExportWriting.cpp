/*
 * Helpers shared by the export writers: XML-ready text, card numbering, one checked pass over the
 * rows, and an unnamed temporary file that can be reopened or handed on.
 */
#include "ExportWriting.h"

#include <cerrno>
#include <charconv>
#include <utility>

#include "Cp1252.h"
#include "FileIo.h"
#include "OfficeFiles.h"
#include "Texts.h"

void AppendXmlText(std::string& out, std::string_view ansi, bool escaped) {
  for (const char c : ansi) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes other than tab, newline and carriage return are dropped; bytes from 0x80 up go
    // one at a time through cp1252::appendUtf8.
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    if (escaped && c == '&')
      out += "&amp;";
    else if (escaped && c == '<')
      out += "&lt;";
    else if (escaped && c == '>')
      out += "&gt;";
    else if (escaped && c == '"')
      out += "&quot;";
    else if (byte < 0x80)
      out += c;
    else
      cp1252::appendUtf8(out, std::string_view(&c, 1));
  }
}

std::string_view PositionText(std::size_t position, char (&digits)[24]) {
  // 24 characters hold any size_t of up to 64 bits in decimal (at most 20 digits), so to_chars
  // always fits.
  const auto end = std::to_chars(digits, digits + sizeof digits, position).ptr;
  return {digits, static_cast<std::size_t>(end - digits)};
}

std::size_t WalkRows(const RigheEsportazione& rows,
                     const std::function<void(std::size_t position, const CampiScheda& fields)>& take) {
  std::size_t position = 0;
  // The position is incremented before each call, so the first card gets 1 and the final value is
  // the number of cards.
  const LetturaSchede reading = rows([&](const CampiScheda& fields) { take(++position, fields); });
  if (!reading.complete) throw OfficeFileError(SpiegaLettura(reading, testi::kGrigliaIncompleta));
  return position;
}

TemporaryFile::TemporaryFile(const std::string& path) : file_(std::tmpfile()) {
  if (!file_)
    throw OfficeFileError("impossibile creare un file temporaneo per \"" + path +
                          "\" nella cartella dei file temporanei: " + ReasonOf(errno));
}

TemporaryFile::~TemporaryFile() {
  if (file_) std::fclose(file_);
}

int TemporaryFile::fd() const { return ::fileno(file_); }

// Opening this path gives a second open file on the unnamed file, with its own offset.
std::string TemporaryFile::reopenPath() const { return "/proc/self/fd/" + std::to_string(fd()); }

FILE* TemporaryFile::release() {
  // Rewound so the receiver reads from the first byte; once released, the destructor no longer
  // closes it.
  std::rewind(file_);
  return std::exchange(file_, nullptr);
}
