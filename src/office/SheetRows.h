#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "WorkbookCheck.h"

// The rows of a written worksheet read back without the XML parser, which
// would take most of an export's time: between <sheetData> and
// </sheetData>, <row> elements of <c r="B2" ...> cells, each holding
// <is><t>text</t></is> or nothing, every byte accounted for. Everything else
// of the part goes on to the parser, which then reads an empty <sheetData>,
// so the part is still checked as XML from its declaration to its end.
class SheetRows {
 public:
  // Takes the next bytes of the part (last: there are no more) and returns
  // those the parser is to read, valid until the next call.
  std::string_view pass(std::string_view bytes, bool last);

  CellDigest read;         // the cells met, with their texts
  bool malformed = false;  // something other than the rows above, or rows cut short

 private:
  enum class Where { Before, Rows, After };
  // Reads whole elements from pending_ at next_; false when more bytes are needed.
  bool scanElement();
  bool cellText(std::size_t end);

  Where where_ = Where::Before;
  int depth_ = 0;  // 0 sheetData, 1 row, 2 c, 3 is, 4 t
  bool hasText_ = false;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  std::string text_;
  std::string pending_;  // bytes not yet read, from next_
  std::size_t next_ = 0;
  std::string forward_;
};
