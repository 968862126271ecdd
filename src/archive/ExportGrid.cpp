/*
 * Builds the export window's grid and the row walks an export writes. GrigliaEsportazione keeps
 * every card's trimmed fields end to end in one string. For each card it records where that card's
 * text starts and the byte length of each field, and rebuilds string_views from these on request.
 * carica empties the grid but keeps its memory, then has LeggiRecord pass each record through
 * fieldsOf into aggiungi, with riserva as the callback that gets a card count. righe walks the
 * grid in memory, while RigheArchivio reads the archive file again on every walk.
 */
#include "ExportGrid.h"

#include <algorithm>
#include <cstring>

#include "RecordView.h"

namespace {

// The views are the ones RecordView::field returns: aggiungi copies their bytes into the grid, and
// RigheArchivio passes them to take from inside the read callback.
CampiScheda fieldsOf(const RecordView& record) {
  CampiScheda fields;
  for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = record.field(i);
  return fields;
}

}  // namespace

const std::array<std::string_view, kColonneGriglia>& IntestazioniGriglia() {
  // The grid shows each heading after a blank; the first column, the card positions, has none.
  static const std::array<std::string, kColonneGriglia> texts = [] {
    std::array<std::string, kColonneGriglia> made{};
    for (std::size_t i = 0; i < kFieldCount; ++i) made[i + 1] = std::string(" ") + kFields[i].heading;
    return made;
  }();
  static const std::array<std::string_view, kColonneGriglia> headings = [] {
    std::array<std::string_view, kColonneGriglia> made{};
    for (std::size_t i = 0; i < kColonneGriglia; ++i) made[i] = texts[i];
    return made;
  }();
  return headings;
}

// Row must be below size() and field below kFieldCount. The field's start is the card's start plus
// the lengths of the fields before it: with lengths 3 and 5, field 2 begins 8 bytes in.
std::string_view GrigliaEsportazione::campo(std::size_t row, std::size_t field) const {
  const Card& card = cards_[row];
  std::size_t start = card.start;
  for (std::size_t i = 0; i < field; ++i) start += card.lengths[i];
  return {text_.data() + start, card.lengths[field]};
}

// Offsets are added up in one pass. The views point into text_, so any aggiungi that grows text_
// may leave them dangling.
CampiScheda GrigliaEsportazione::campi(std::size_t row) const {
  const Card& card = cards_[row];
  CampiScheda fields;
  std::size_t start = card.start;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    fields[i] = {text_.data() + start, card.lengths[i]};
    start += card.lengths[i];
  }
  return fields;
}

void GrigliaEsportazione::aggiungi(const CampiScheda& fields) {
  Card card{text_.size(), {}};
  std::size_t length = 0;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // A uint8_t holds the length, so a field of 300 bytes is stored as its first 255.
    card.lengths[i] = static_cast<std::uint8_t>(std::min<std::size_t>(fields[i].size(), 255));
    length += card.lengths[i];
  }
  // One resize to the card's total length, then one copy per field. When riserva made enough room,
  // text_ is not reallocated.
  text_.resize(card.start + length);
  char* at = text_.data() + card.start;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    std::memcpy(at, fields[i].data(), card.lengths[i]);
    at += card.lengths[i];
  }
  cards_.push_back(card);
}

void GrigliaEsportazione::riserva(std::size_t cards) {
  cards_.reserve(cards);
  // Room for kRecordSize bytes per card, the bound a record puts on a card's text.
  text_.reserve(cards * kRecordSize);
}

RigheEsportazione GrigliaEsportazione::righe() const {
  // The walk captures this, so it works only while the grid lives, and it ends by returning the
  // outcome of the last carica.
  return [this](const std::function<void(const CampiScheda&)>& take) {
    for (std::size_t row = 0; row < size(); ++row) take(campi(row));
    return lettura;
  };
}

void GrigliaEsportazione::svuota() {
  lettura = LetturaSchede{true, true, 0, {}};
  // clear keeps the capacity of both buffers, which carica then fills again.
  text_.clear();
  cards_.clear();
}

void GrigliaEsportazione::carica(const std::string& archivePath) {
  // Emptied first, so after a reading that stops early the grid holds only the cards read in this
  // call, and lettura tells how it ended.
  svuota();
  lettura = LeggiRecord(
      archivePath,
      [this](const RecordView& card, std::size_t) {
        aggiungi(fieldsOf(card));
        return true;
      },
      [this](std::size_t cards) { riserva(cards); });
}

GrigliaEsportazione CaricaGriglia(const std::string& archivePath) {
  GrigliaEsportazione grid;
  grid.carica(archivePath);
  return grid;
}

RigheEsportazione RigheArchivio(const std::string& archivePath) {
  // The path is captured by value, so the walk does not depend on the caller's string. Each call
  // runs a new LeggiRecord and keeps none of the fields.
  return [archivePath](const std::function<void(const CampiScheda&)>& take) {
    return LeggiRecord(archivePath, [&take](const RecordView& card, std::size_t) {
      take(fieldsOf(card));
      return true;
    });
  };
}
