#include "ExportGrid.h"

#include "RecordView.h"

namespace {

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

std::string_view GrigliaEsportazione::campo(std::size_t row, std::size_t field) const {
  const Card& card = cards_[row];
  std::size_t start = card.start;
  for (std::size_t i = 0; i < field; ++i) start += card.lengths[i];
  return {text_.data() + start, card.lengths[field]};
}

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
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::string_view field = fields[i].substr(0, 255);
    card.lengths[i] = static_cast<std::uint8_t>(field.size());
    text_ += field;
  }
  cards_.push_back(card);
}

RigheEsportazione GrigliaEsportazione::righe() const {
  return [this](const std::function<void(const CampiScheda&)>& take) {
    for (std::size_t row = 0; row < size(); ++row) take(campi(row));
    return lettura;
  };
}

GrigliaEsportazione CaricaGriglia(const std::string& archivePath) {
  GrigliaEsportazione grid;
  grid.lettura = LeggiRecord(archivePath, [&grid](const RecordView& card, std::size_t) {
    grid.aggiungi(fieldsOf(card));
    return true;
  });
  return grid;
}

RigheEsportazione RigheArchivio(const std::string& archivePath) {
  return [archivePath](const std::function<void(const CampiScheda&)>& take) {
    return LeggiRecord(archivePath, [&take](const RecordView& card, std::size_t) {
      take(fieldsOf(card));
      return true;
    });
  };
}
