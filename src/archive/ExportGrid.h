#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ReadCards.h"

// The year's grid of the export: a heading row, then one row per card with
// its position and its twelve fields, trimmed. Texts are Windows-1252.
constexpr std::size_t kColonneGriglia = 13;

// The heading row: an empty corner, then each field's heading, which begins
// with a blank.
const std::array<std::string_view, kColonneGriglia>& IntestazioniGriglia();

// The twelve trimmed fields of one card, in record order.
using CampiScheda = std::array<std::string_view, kFieldCount>;

// The card rows an export writes, walked from the first card as often as
// the writer needs: take(fields) for every card in order, then how the
// reading ended. A card's position is its place in the walk, from 1. A walk
// that reads the archive afresh may find it changed since the last one.
using RigheEsportazione = std::function<LetturaSchede(const std::function<void(const CampiScheda&)>& take)>;

// The grid of the export window, held compactly: every card's trimmed
// fields in one buffer, and for each card where its text begins and the
// length of each field. A year costs its text and 24 bytes a card.
class GrigliaEsportazione {
 public:
  LetturaSchede lettura{true, true, 0, {}};  // not complete: the rows read so far are kept

  std::size_t size() const { return cards_.size(); }
  bool empty() const { return cards_.empty(); }
  // Field (0 for Prodotto ... 11 for Pagamento) of the card in row (from 0).
  std::string_view campo(std::size_t row, std::size_t field) const;
  CampiScheda campi(std::size_t row) const;
  void aggiungi(const CampiScheda& fields);
  // Room for cards whose text the archive's records bound, taken once;
  // untouched room costs address space only.
  void riserva(std::size_t cards);
  // Reads the archive afresh into the grid (a missing one is created
  // empty), in the room it already has when that is enough.
  void carica(const std::string& archivePath);
  // No cards, the room kept: filling the grid again takes no new memory,
  // which the system would have to clear page by page.
  void svuota();

  // The rows, walked in memory; valid while the grid lives unchanged.
  RigheEsportazione righe() const;

 private:
  struct Card {
    std::size_t start;
    std::array<std::uint8_t, kFieldCount> lengths;  // a field holds at most 255 characters
  };
  std::string text_;
  std::vector<Card> cards_;
};

// A grid of its own read from the archive, as carica does.
GrigliaEsportazione CaricaGriglia(const std::string& archivePath);

// The archive's rows, read afresh at every walk: an export that never
// holds the year.
RigheEsportazione RigheArchivio(const std::string& archivePath);
