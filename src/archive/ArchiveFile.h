#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Journal.h"
#include "LockedFile.h"
#include "TSchedaSpesa.h"

// Any failure to open, position, read, write or close an archive.
using ArchiveError = FileError;

// The card to be changed is no longer the card that was shown: another
// station changed the archive in between. Nothing was written.
class CardChanged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the caller last saw of a card: the whole card, or its list row. An
// overwrite or delete is refused when the file no longer holds it. An empty
// expectation accepts any card.
struct SchedaAttesa {
  std::optional<TSchedaSpesa> card;
  std::optional<std::string> row;
  bool Matches(const TSchedaSpesa& stored) const;
};

// The card a position text names: decimal digits, blanks at both ends aside,
// "02" naming card 2 like "2"; nullopt for anything else, and for 0. The one
// reading of a card number, on screen and on the command line alike.
std::optional<std::size_t> NumeroScheda(std::string_view text);

// Full name of the yearly archive: folder, the trimmed year text, ".rsa".
std::string NomeArchivio(const std::string& folder, const std::string& yearText);

enum class Accesso { Lettura, Scrittura };

// One yearly archive file, open for reading and writing under a lock shared
// with other readers (Lettura) or held alone (Scrittura). Operations open it,
// do their work and close it within one user action. Every open first
// settles a change that a stopped program left halfway.
class ArchivioSpese {
 public:
  // Opens the archive; a missing file is created empty. An existing file that
  // cannot be opened for reading and writing is an error and is left alone.
  static ArchivioSpese ApriArchivio(const std::string& path, Accesso accesso);
  // As ApriArchivio, but a missing file is an error.
  static ArchivioSpese ApriEsistente(const std::string& path, Accesso accesso);

  ArchivioSpese(ArchivioSpese&& other) noexcept = default;
  ArchivioSpese& operator=(ArchivioSpese&&) = delete;
  ArchivioSpese(const ArchivioSpese&) = delete;
  ~ArchivioSpese() = default;

  // Whole records in the file; a trailing incomplete record is not a card.
  std::size_t Count() const;
  // Cards read or written so far, counted from the start: after reading or
  // writing card k this is k.
  std::size_t Position() const { return position_; }

  TSchedaSpesa ReadCard(std::size_t k);
  // The record bytes of the card after the current position where they lie,
  // valid until the next read; nullptr at the end.
  const char* ReadNextRecord();
  // Writes card k when the file still holds the expected card there
  // (CardChanged otherwise, also when card k is no longer in the file). The
  // write reaches the disk before this returns, whole or not at all, also
  // across a kill or a crash (see WriteInPlace). When it fails the old card
  // is put back and the error reported; when the disk refuses that too, the
  // error says the card may have been written, and the next open of the
  // archive puts the old card back.
  void Overwrite(std::size_t k, const TSchedaSpesa& card, const SchedaAttesa& expected = {});
  // Returns the new card's position, which is the new number of cards. As
  // Overwrite: on the disk before this returns, or the file goes back to its
  // former size (a file this open created is removed again).
  std::size_t Append(const TSchedaSpesa& card);
  // Appends the cards, in order, in one write, and returns the position of
  // the first; the others follow it. As Append: all reach the disk, or none
  // does, however the program stops. No cards, nothing written.
  std::size_t AppendAll(const std::vector<TSchedaSpesa>& cards, TipoModifica kind = TipoModifica::Importazione);
  void Close();

 private:
  explicit ArchivioSpese(LockedFile file);

  LockedFile file_;
  std::size_t position_ = 0;
  std::vector<char> buffer_;
  std::size_t bufferFirst_ = 0;  // card index (from 0) of buffer_'s first record
  std::size_t bufferCards_ = 0;
};

// Appends the cards to the archive (created empty when missing) in one write
// under its exclusive lock, as AppendAll; returns the first one's position.
// The import's one write, from the companion and the window alike.
std::size_t AggiungiSchede(const std::string& archivePath, const std::vector<TSchedaSpesa>& cards);

// Deletes card k when it is still the expected card (CardChanged otherwise,
// also when the file no longer holds a card k): the other cards are copied in
// order into a temporary file, which then replaces the archive in one atomic
// rename. On failure the archive is unchanged and no temporary file is left.
// A trailing incomplete record is dropped.
void EliminaScheda(const std::string& archivePath, std::size_t k, const SchedaAttesa& expected = {});

// A change that cannot be taken back; nothing was written, and the text says why.
class ModificaNonAnnullabile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes back entry `numero` of the archive's journal (0: the newest), as a
// change of its own with its own entry: cards put in are taken out, a card
// taken out goes back to its position (or the end of a year now shorter),
// a replaced card gets its content back. Only when the cards the change
// left are still exactly there, all of them (ModificaNonAnnullabile
// otherwise, naming the card changed since and the station when the
// journal knows). Returns the entry of the undo. FileError as any change.
VoceGiornale AnnullaModifica(const std::string& archivePath, std::uint64_t numero);

// The archive's journal, read under the archive's shared lock after what a
// stopped program left is settled; oldest first.
LetturaGiornale LeggiModifiche(const std::string& archivePath);
