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

// Layout of one field: a length byte followed by `capacity` bytes of text.
struct FieldLayout {
  const char* name;
  std::size_t capacity;
  std::size_t offset;
  std::string TSchedaSpesa::*member;
};

extern const std::array<FieldLayout, kFieldCount> kFields;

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
