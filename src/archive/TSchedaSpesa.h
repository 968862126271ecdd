#pragma once

#include <array>
#include <cstddef>
#include <string>

class RecordView;

// One expense card. Fields hold Windows-1252 text, as stored in the archive.
struct TSchedaSpesa {
  std::string Prodotto;
  std::string Data;
  std::string Ora;
  std::string Luogo;
  std::string Quantita;
  std::string Prezzo;
  std::string Importo;
  std::string UM;
  std::string Tipologia;
  std::string Pagatore;
  std::string Beneficiario;
  std::string Pagamento;

  bool operator==(const TSchedaSpesa& other) const;
};

constexpr std::size_t kRecordSize = 1185;
constexpr std::size_t kFieldCount = 12;

// One field: its name, its layout in the record (a length byte followed by
// `capacity` bytes of text), and how the windows title it (Windows-1252): the
// register's box caption, and the heading of the export grid and the search.
struct FieldLayout {
  const char* name;
  std::size_t capacity;
  std::size_t offset;
  std::string TSchedaSpesa::*member;
  const char* caption;
  const char* heading;
};

// The one table of the card's fields, in record order: every other list of
// fields is built from it.
inline constexpr std::array<FieldLayout, kFieldCount> kFields = {{
    {"Prodotto", 250, 0, &TSchedaSpesa::Prodotto, "Prodotto o servizio", "Prodotto o servizio"},
    {"Data", 10, 251, &TSchedaSpesa::Data, "Data", "Data"},
    {"Ora", 5, 262, &TSchedaSpesa::Ora, "Ora", "Ora"},
    {"Luogo", 50, 268, &TSchedaSpesa::Luogo, "Estremi ricevuta, fattura o scontrino", "Ricevuta, fattura o scontrino"},
    {"Quantita", 16, 319, &TSchedaSpesa::Quantita, "Quantit\xe0", "Quantit\xe0"},
    {"Prezzo", 16, 336, &TSchedaSpesa::Prezzo, "Prezzo unitario", "Prezzo unitario"},
    {"Importo", 16, 353, &TSchedaSpesa::Importo, "Importo totale", "Importo totale"},
    {"UM", 10, 370, &TSchedaSpesa::UM, "Unit\xe0 di misura", "Unit\xe0 di misura"},
    {"Tipologia", 50, 381, &TSchedaSpesa::Tipologia, "Tipologia spesa", "Tipologia spesa"},
    {"Pagatore", 250, 432, &TSchedaSpesa::Pagatore, "Pagatore", "Pagatore"},
    {"Beneficiario", 250, 683, &TSchedaSpesa::Beneficiario, "Beneficiario", "Beneficiario"},
    {"Pagamento", 250, 934, &TSchedaSpesa::Pagamento, "Modalit\xe0 di pagamento", "Modalit\xe0 di pagamento"},
}};

// The position of a field in the table, by its member.
constexpr std::size_t IndiceCampo(std::string TSchedaSpesa::*member) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (kFields[i].member == member) return i;
  return kFieldCount;
}

// Each field follows the one before it in the record, and the last ends it.
constexpr bool recordLaidOut() {
  for (std::size_t i = 1; i < kFieldCount; ++i)
    if (kFields[i].offset != kFields[i - 1].offset + 1 + kFields[i - 1].capacity) return false;
  return kFields[kFieldCount - 1].offset + 1 + kFields[kFieldCount - 1].capacity == kRecordSize;
}
static_assert(recordLaidOut(), "the fields must tile the record");

using RecordBytes = std::array<char, kRecordSize>;

// Each field is written trimmed and cut to its capacity; padding bytes are zero.
RecordBytes EncodeRecord(const TSchedaSpesa& card);

// A length byte above the field's capacity (a damaged or foreign file) is read
// as the capacity, so a field never spills into the next one.
TSchedaSpesa DecodeRecord(const char* bytes);
// The same into an existing card, reusing its storage (sequential reads).
void DecodeRecord(const RecordView& record, TSchedaSpesa& card);

// Position of the field with this name, or kFieldCount when there is none.
std::size_t FieldIndex(const std::string& name);
