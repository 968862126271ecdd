#pragma once

#include <cstddef>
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
