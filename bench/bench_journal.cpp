// What the journal costs: a save with its entry written ahead against the
// same write in place without it, and taking back a deleted card against
// the delete itself, interleaved run by run, at 1,000 and 100,000 cards.
#include <cstdio>
#include <filesystem>

#include "ArchiveFile.h"
#include "ArchiveGenerator.h"
#include "BenchArchive.h"
#include "BenchTiming.h"
#include "InPlaceChange.h"

namespace {

constexpr int kRuns = 9;

TSchedaSpesa aCard() {
  TSchedaSpesa card;
  card.Prodotto = "Pane integrale";
  card.Data = "05/03/2024";
  card.Quantita = "1";
  card.Prezzo = "1,50";
  card.Importo = "1,50";
  card.Tipologia = "Alimentari";
  return card;
}

}  // namespace

int main() {
  printHeading("journal", "floor min");
  BenchArchive archive;
  const RecordBytes record = EncodeRecord(aCard());
  for (const std::size_t cards : {1000u, 100000u}) {
    archive.generate(cards);
    const std::string& path = archive.path();
    // The same write on a copy of the year, which has no journal.
    const std::string copy = archive.file("copia.rsa");
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    const auto withoutJournal = [&] {
      OpenOptions options;
      options.lock = LockKind::Exclusive;
      LockedFile file = LockedFile::Open(copy, options);
      WriteInPlace(file.fd(), file.realPath(), copy, file.Size(), record.data(), record.size());
      file.Close(false);
    };
    const auto save = [&] {
      ArchivioSpese year = ArchivioSpese::ApriArchivio(path, Accesso::Scrittura);
      year.Append(aCard());
      year.Close();
    };
    // Both add a card at the end: the years grow by a few cards.
    printAgainstFloor("save, with its journal entry", cards, timeAgainstFloor(kRuns, withoutJournal, save), 1.5);
    // Each run deletes a card and takes the delete back, so the year stays as it was.
    const AgainstFloor undo = timeAgainstFloor(
        kRuns, [&] { EliminaScheda(path, cards / 2); }, [&] { AnnullaModifica(path, 0); });
    printAgainstFloor("deleted card taken back (vs the delete)", cards, undo, 1.0);
  }
  return 0;
}
