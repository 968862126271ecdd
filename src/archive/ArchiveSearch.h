#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "ReadCards.h"
#include "RowStore.h"
#include "TSchedaSpesa.h"

// The archive search: cards whose fields contain every filled criterion.

constexpr std::size_t kCriteriRicerca = 9;

// The searchable fields, in the order the search counts them (the card's
// time, quantity and amount cannot be searched).
inline constexpr std::array<std::string TSchedaSpesa::*, kCriteriRicerca> kCampiRicerca = {
    &TSchedaSpesa::Prodotto, &TSchedaSpesa::Data,         &TSchedaSpesa::Luogo,
    &TSchedaSpesa::Prezzo,   &TSchedaSpesa::UM,           &TSchedaSpesa::Tipologia,
    &TSchedaSpesa::Pagatore, &TSchedaSpesa::Beneficiario, &TSchedaSpesa::Pagamento};

// In the field table's order, so the boxes built from it stand as the card's fields do.
constexpr bool inTableOrder() {
  for (std::size_t i = 1; i < kCriteriRicerca; ++i)
    if (IndiceCampo(kCampiRicerca[i - 1]) >= IndiceCampo(kCampiRicerca[i])) return false;
  return true;
}
static_assert(inTableOrder(), "kCampiRicerca must follow kFields");

// Texts as typed into the nine criteria boxes, in the order above.
using CriteriRicerca = std::array<std::string, kCriteriRicerca>;

// A criterion counts when it holds more than blanks.
std::size_t CriteriCompilati(const CriteriRicerca& criteria);

struct EsitoRicerca {
  LetturaSchede lettura;
  RowStore rows;  // the wide rows of the cards found, in list order
};

// Reads the archive once (a missing one is created empty) and lists every
// card whose field holds each filled criterion, exactly as typed, blanks
// included, with A-Z in either case. No criterion filled lists every card.
// Rows are sorted on their whole text as RowStore::sortAlphabetically does; equal rows
// keep file order. A reading that stops early lists the cards found so far.
EsitoRicerca CercaSchede(const std::string& archivePath, const CriteriRicerca& criteria);

// Find next: the row to select for text, from the selected row (nullopt:
// none selected). A text other than lastText starts from the first row, that
// row included; the same text continues after the selected row, wrapping
// around to it. Rows and text match with A-Z in either case; an empty text
// matches nothing. Nullopt when no row matches.
std::optional<std::size_t> TrovaSuccessiva(const RowStore& rows, std::optional<std::size_t> selected,
                                           const std::string& text, const std::string& lastText);
