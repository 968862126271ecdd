#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a listing's rows go as they are written: the card's position and
// the row's text, valid during the call.
using RowSink = std::function<void(std::size_t card, std::string_view row)>;

// The rows of a list, held compactly: every text in one buffer, and for each
// row where its text lies and the card it stands for. A list of a whole year
// costs its text and three numbers a row, and no allocation per row.
class RowStore {
 public:
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  std::string_view operator[](std::size_t row) const { return {text_.data() + rows_[row].start, rows_[row].length}; }
  std::size_t card(std::size_t row) const { return rows_[row].card; }

  // Every row's text one after the other, in row order, with nothing
  // between: searched in one pass. A row's text starts at startOf(row); the
  // offset of a character gives its row with rowAt (empty rows aside).
  std::string_view text() const { return text_; }
  std::size_t startOf(std::size_t row) const { return rows_[row].start; }
  std::size_t rowAt(std::size_t offset) const;

  // Adds a row for card: write(out) appends its text to out.
  template <typename Write>
  void add(std::size_t card, Write write) {
    const std::size_t start = text_.size();
    write(text_);
    rows_.push_back({start, text_.size() - start, card});
  }
  void add(std::string_view text, std::size_t card) {
    add(card, [text](std::string& out) { out += text; });
  }

  // No rows, the room they took kept for the next ones.
  void clear() {
    rows_.clear();
    text_.clear();
  }
  // Room for rows of bytes of text in all, taken once.
  void reserve(std::size_t rows, std::size_t bytes) {
    rows_.reserve(rows);
    text_.reserve(bytes);
  }

  // Every row's text, in order, for printing.
  std::vector<std::string> texts() const;

  // Orders the rows by their text as an Italian reader orders words
  // (AlphabeticallyBefore: accented letters with their base letter, without
  // regard to case); rows that compare equal keep their order. The text is
  // laid out again in the new order.
  void sortAlphabetically();

 private:
  struct Row {
    std::size_t start;
    std::size_t length;
    std::size_t card;
  };
  std::string text_;
  std::vector<Row> rows_;
};
