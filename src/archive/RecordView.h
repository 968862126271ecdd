#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "TSchedaSpesa.h"

// The fields in record order, to name them where a card is read in place.
enum class Campo : std::size_t {
  Prodotto,
  Data,
  Ora,
  Luogo,
  Quantita,
  Prezzo,
  Importo,
  UM,
  Tipologia,
  Pagatore,
  Beneficiario,
  Pagamento
};

constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// Each enumerator names the table's field at its position.
constexpr bool namesTheTable() {
  struct Named {
    Campo field;
    const char* name;
  };
  constexpr Named kNamed[] = {{Campo::Prodotto, "Prodotto"},
                              {Campo::Data, "Data"},
                              {Campo::Ora, "Ora"},
                              {Campo::Luogo, "Luogo"},
                              {Campo::Quantita, "Quantita"},
                              {Campo::Prezzo, "Prezzo"},
                              {Campo::Importo, "Importo"},
                              {Campo::UM, "UM"},
                              {Campo::Tipologia, "Tipologia"},
                              {Campo::Pagatore, "Pagatore"},
                              {Campo::Beneficiario, "Beneficiario"},
                              {Campo::Pagamento, "Pagamento"}};
  for (const Named& named : kNamed)
    if (!sameText(kFields[static_cast<std::size_t>(named.field)].name, named.name)) return false;
  return std::size(kNamed) == kFieldCount;
}
static_assert(namesTheTable(), "Campo must follow kFields");

// A record read where it lies: each field trimmed, as a view into the
// record's bytes, with nothing copied. The passes over a whole archive read
// through it, so that a card costs no allocation. Valid while the bytes are.
class RecordView {
 public:
  explicit RecordView(const char* record) : record_(record) {}
  std::string_view operator[](Campo field) const { return this->field(static_cast<std::size_t>(field)); }
  // A length byte above the field's capacity (a damaged or foreign file) is
  // read as the capacity, so a field never spills into the next one.
  std::string_view field(std::size_t index) const;

 private:
  const char* record_;
};

// The same fields of a card held in memory, so one routine serves both.
class CardFields {
 public:
  explicit CardFields(const TSchedaSpesa& card) : card_(card) {}
  std::string_view operator[](Campo field) const;

 private:
  const TSchedaSpesa& card_;
};
