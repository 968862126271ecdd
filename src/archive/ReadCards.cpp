/*
 * Reads an archive's records in file order and hands each one to a callback, recording in
 * LetturaSchede how the reading ended. LeggiSchede first decodes each record into one reused
 * TSchedaSpesa, and SpiegaLettura turns the outcome into a message.
 */
#include "ReadCards.h"

#include "ArchiveFile.h"
#include "Texts.h"

LetturaSchede LeggiRecord(const std::string& archivePath,
                          const std::function<bool(const RecordView& card, std::size_t position)>& take,
                          const std::function<void(std::size_t cards)>& counted) {
  LetturaSchede reading;
  try {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
    reading.opened = true;
    if (counted) counted(archive.Count());
    for (;;) {
      // Set before each read, so a refused card or a read failure leaves stoppedAt naming the card
      // being read, counting from 1.
      reading.stoppedAt = archive.Position() + 1;
      const char* record = archive.ReadNextRecord();
      if (!record) break;
      // A refused card returns at once with complete false and no error text.
      if (!take(RecordView(record), archive.Position())) return reading;
    }
    archive.Close();
  } catch (const ArchiveError& failure) {
    reading.error = failure.what();
    // A failure while opening leaves stoppedAt at 0. A later failure keeps the card being read.
    if (!reading.opened) reading.stoppedAt = 0;
    return reading;
  }
  reading.stoppedAt = 0;
  reading.complete = true;
  return reading;
}

LetturaSchede LeggiSchede(const std::string& archivePath,
                          const std::function<bool(const TSchedaSpesa& card, std::size_t position)>& take) {
  TSchedaSpesa card;
  return LeggiRecord(archivePath, [&](const RecordView& record, std::size_t position) {
    DecodeRecord(record, card);
    return take(card, position);
  });
}

std::string SpiegaLettura(const LetturaSchede& reading, const std::string& incompleteText) {
  if (reading.complete) return {};
  if (!reading.opened) return testi::kAccessoArchivio;
  std::string text = incompleteText;
  const auto at = text.find("%1");
  // Only the first %1 is replaced.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(reading.stoppedAt));
  return text;
}
