// An arbitrary archive image through everything that reads a whole archive:
// the list rebuild, the period summary, the search, card-by-card reading and
// the list click.
#include "ArchiveFile.h"
#include "ArchiveSearch.h"
#include "CardOfRow.h"
#include "ListRebuild.h"
#include "ListRows.h"
#include "PeriodSummary.h"
#include "SaveCard.h"
#include "ScratchFile.h"
#include "TextParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The scratch path is made once per process, so every input overwrites the same file before the
  // readers open it.
  const std::string& path = ScratchFile("2024.rsa");
  WriteScratch(path, data, size);

  const ElencoRicostruito list = RicostruisciElenco(path, "");
  // Only a complete rebuild must list one row per whole record, and any bytes past the last whole
  // record add no row; each row's card must be its position counted from 1.
  if (list.complete && list.rows.size() != size / kRecordSize) std::abort();
  for (std::size_t i = 0; i < list.rows.size(); ++i)
    if (list.rows.card(i) != i + 1) std::abort();

  const Riepilogo summary = CostruisciRiepilogo(path, "a", "01/01/2024", "31/12/2024", 2024);
  // The summary's count is text and must be the decimal form of its listed rows.
  if (summary.complete && summary.count != std::to_string(summary.rows.size())) std::abort();

  CriteriRicerca criteria{};
  criteria[0] = "a";
  criteria[5] = " ";
  const EsitoRicerca found = CercaSchede(path, criteria);
  // Search results must come out in order of their lowercased text, each row no lower than the one
  // before.
  for (std::size_t i = 1; i < found.rows.size(); ++i)
    if (MinuscoleAZ(std::string(found.rows[i])) < MinuscoleAZ(std::string(found.rows[i - 1]))) std::abort();

  ArchivioSpese archive = ArchivioSpese::ApriArchivio(path, Accesso::Lettura);
  // Cards are numbered from 1 through Count, both ends included.
  for (std::size_t k = 1; k <= archive.Count(); ++k) {
    const TSchedaSpesa card = archive.ReadCard(k);
    for (const FieldLayout& field : kFields)
      if ((card.*field.member).size() > field.capacity) std::abort();
  }
  archive.Close();
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    // Picking a listed row must land on the card that row was built from.
    const auto picked = SchedaDellaRiga(path, list.rows.card(i), std::string(list.rows[i]), RigaElenco);
    if (!picked || picked->posizione != list.rows.card(i)) std::abort();
  }
  return 0;
}
