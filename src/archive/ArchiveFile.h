#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "TSchedaSpesa.h"

// Any failure to open, position, read, write or close an archive.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Full name of the yearly archive: folder, the trimmed year text, ".rsa".
std::string NomeArchivio(const std::string& folder, const std::string& yearText);

// One yearly archive file, open for reading and writing. Operations open it,
// do their work and close it within one user action.
class ArchivioSpese {
 public:
  // Opens the archive; a missing file is created empty. An existing file that
  // cannot be opened for reading and writing is an error and is left alone.
  static ArchivioSpese ApriArchivio(const std::string& path);
  // As ApriArchivio, but a missing file is an error.
  static ArchivioSpese ApriEsistente(const std::string& path);

  ArchivioSpese(ArchivioSpese&& other) noexcept;
  ArchivioSpese& operator=(ArchivioSpese&&) = delete;
  ArchivioSpese(const ArchivioSpese&) = delete;
  ~ArchivioSpese();

  // Whole records in the file; a trailing incomplete record is not a card.
  std::size_t Count() const;
  // Cards read or written so far, counted from the start: after reading or
  // writing card k this is k.
  std::size_t Position() const { return position_; }

  TSchedaSpesa ReadCard(std::size_t k);
  // Reads the card after the current position; false at the end.
  bool ReadNext(TSchedaSpesa& card);
  void Overwrite(std::size_t k, const TSchedaSpesa& card);
  // Returns the new card's position, which is the new number of cards.
  std::size_t Append(const TSchedaSpesa& card);
  // Flushes what was written to disk and closes; reports a failure to do so.
  void Close();

 private:
  ArchivioSpese(int fd, std::string path);
  void WriteAt(std::size_t k, const TSchedaSpesa& card);

  int fd_;
  std::string path_;
  std::size_t position_ = 0;
  bool written_ = false;
  std::vector<char> buffer_;
  std::size_t bufferFirst_ = 0;  // card index (from 0) of buffer_'s first record
  std::size_t bufferCards_ = 0;
};

// Deletes the card whose number, as decimal text, equals positionText: the
// other cards are copied in order into tempPath, which then replaces the
// archive in one atomic rename. On failure the archive is unchanged and the
// temporary file is removed. A trailing incomplete record is dropped.
// Returns whether a card was left out.
bool EliminaScheda(const std::string& archivePath, const std::string& tempPath, const std::string& positionText);
