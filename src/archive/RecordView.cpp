/*
 * Gives trimmed views of a card's fields, read from its raw record bytes or from a card held in
 * memory, through kFields.
 */
#include "RecordView.h"

#include <algorithm>

#include "TextParts.h"

std::string_view RecordView::field(std::size_t index) const {
  const FieldLayout& layout = kFields[index];
  // A field's first byte states its length, and the text follows it.
  const auto stated = static_cast<unsigned char>(record_[layout.offset]);
  const std::size_t length = std::min<std::size_t>(stated, layout.capacity);
  return TrimmedView(std::string_view(record_ + layout.offset + 1, length));
}

std::string_view CardFields::operator[](Campo field) const {
  return TrimmedView(card_.*kFields[static_cast<std::size_t>(field)].member);
}
