/*
 * Converts a card to and from its fixed 1185-byte record by walking kFields, so each field's
 * offset and capacity come from that one table. FieldIndex maps a field name back to its place in
 * the table, and returns kFieldCount when no field has that name.
 */
#include "TSchedaSpesa.h"

#include <algorithm>
#include <cstring>

#include "RecordView.h"
#include "TextParts.h"

bool TSchedaSpesa::operator==(const TSchedaSpesa& other) const {
  return std::all_of(kFields.begin(), kFields.end(),
                     [&](const FieldLayout& f) { return this->*f.member == other.*f.member; });
}

RecordBytes EncodeRecord(const TSchedaSpesa& card) {
  RecordBytes bytes{};
  for (const auto& field : kFields) {
    // An Ora of " 9:30 " is trimmed to "9:30": 4 goes in byte 262 and the text in bytes 263 to
    // 266, while byte 267 stays zero from the value-initialised array.
    const std::string text = LeftPart(Trim(card.*field.member), field.capacity);
    bytes[field.offset] = static_cast<char>(text.size());
    std::memcpy(bytes.data() + field.offset + 1, text.data(), text.size());
  }
  return bytes;
}

void DecodeRecord(const RecordView& record, TSchedaSpesa& card) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::string_view text = record.field(i);
    (card.*kFields[i].member).assign(text.data(), text.size());
  }
}

TSchedaSpesa DecodeRecord(const char* bytes) {
  TSchedaSpesa card;
  DecodeRecord(RecordView(bytes), card);
  return card;
}

std::size_t FieldIndex(const std::string& name) {
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (name == kFields[i].name) return i;
  return kFieldCount;
}
