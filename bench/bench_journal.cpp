// What the journal costs: a save with its entry written ahead against the
// same write in place without it, and taking back a deleted card against
// the delete itself, interleaved run by run, at 1,000 and 100,000 cards.
#include <unistd.h>

#include <cstdio>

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
  std::printf("%-38s %7s %9s %9s %9s %9s %8s %7s\n", "journal", "cards", "min ms", "median", "floor min", "median",
              "ratio", "goal");
  BenchArchive archive;
  const RecordBytes record = EncodeRecord(aCard());
  for (const std::size_t cards : {1000u, 100000u}) {
    archive.generate(cards);
    const std::string& path = archive.path();
    const off_t size = off_t(cards * kRecordSize);
    const auto withoutJournal = [&] {
      OpenOptions options;
      options.lock = LockKind::Exclusive;
      LockedFile file = LockedFile::Open(path, options);
      WriteInPlace(file.fd(), file.realPath(), path, file.Size(), record.data(), record.size());
      file.Close(false);
    };
    const auto shorten = [&] { ::truncate(path.c_str(), size); };
    const auto save = [&] {
      ArchivioSpese year = ArchivioSpese::ApriArchivio(path, Accesso::Scrittura);
      year.Append(aCard());
      year.Close();
    };
    shorten();
    printAgainstFloor("save, with its journal entry", cards, timeAgainstFloor(kRuns, withoutJournal, save, shorten),
                      1.5);
    shorten();
    // Each run deletes a card and takes the delete back, so the year stays as it was.
    const AgainstFloor undo = timeAgainstFloor(
        kRuns, [&] { EliminaScheda(path, cards / 2); }, [&] { AnnullaModifica(path, 0); });
    printAgainstFloor("deleted card taken back (vs the delete)", cards, undo, 1.0);
  }
  return 0;
}
