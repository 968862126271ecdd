#include "OfficeFiles.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

std::size_t codePoints(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string escapeXml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  for (const char c : TestoPerXml(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The parts of a package written into a zip file; the texts live until it is closed.
class Package {
 public:
  explicit Package(const std::string& path, int flags) : path_(path) {
    int error = 0;
    archive_ = zip_open(path.c_str(), flags, &error);
    if (!archive_) throw OfficeFileError("impossibile scrivere " + path);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;
  ~Package() {
    if (archive_) zip_discard(archive_);
  }

  std::string read(const std::string& name) {
    zip_stat_t info;
    zip_file_t* file = zip_stat(archive_, name.c_str(), 0, &info) == 0 ? zip_fopen(archive_, name.c_str(), 0) : nullptr;
    if (!file) throw OfficeFileError("parte mancante " + name + " in " + path_);
    std::string content(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t got = zip_fread(file, content.data(), info.size);
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(info.size)) throw OfficeFileError("impossibile leggere " + path_);
    return content;
  }

  void put(const std::string& name, std::string content) {
    texts_.push_back(std::make_unique<std::string>(std::move(content)));
    zip_source_t* source = zip_source_buffer(archive_, texts_.back()->data(), texts_.back()->size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      throw OfficeFileError("impossibile scrivere " + name + " in " + path_);
    }
    // The fastest compression: the rows repeat, so it still shrinks them well.
    zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }

  void close() {
    if (zip_close(archive_) != 0) throw OfficeFileError("impossibile completare " + path_);
    archive_ = nullptr;
  }

 private:
  std::string path_;
  zip_t* archive_;
  std::vector<std::unique_ptr<std::string>> texts_;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string documentXml(const GrigliaTesti& grid) {
  const std::size_t columns = grid.empty() ? 0 : grid.front().size();
  std::string xml = kXmlHead;
  xml +=
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:tbl>"
      "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
  for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
    xml += std::string("<w:") + edge + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
  xml += "</w:tblBorders></w:tblPr><w:tblGrid>";
  for (std::size_t c = 0; c < columns; ++c) xml += "<w:gridCol/>";
  xml += "</w:tblGrid>";
  for (const auto& row : grid) {
    xml += "<w:tr>";
    for (const std::string& cell : row)
      xml += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + escapeXml(cell) + "</w:t></w:r></w:p></w:tc>";
    xml += "</w:tr>";
  }
  xml += "</w:tbl><w:p/><w:sectPr/></w:body></w:document>";
  return xml;
}

}  // namespace

std::string TestoPerXml(const std::string& utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += c;
  return kept;
}

void ScriviCartella(const std::string& path, const GrigliaTesti& grid, const std::string& sheetName, bool asTemplate) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (!workbook) throw OfficeFileError("impossibile creare " + path);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
  lxw_format* text = workbook_add_format(workbook);
  format_set_num_format(text, "@");
  lxw_format* heading = workbook_add_format(workbook);
  format_set_num_format(heading, "@");
  format_set_bold(heading);

  // This library fits no column by itself: as wide as the longest text.
  const std::size_t columns = grid.empty() ? 0 : grid.front().size();
  for (std::size_t c = 0; c < columns; ++c) {
    std::size_t longest = 0;
    for (const auto& row : grid) longest = std::max(longest, codePoints(row[c]));
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::max<double>(4, static_cast<double>(longest) * 1.1 + 2), text);
  }
  for (std::size_t r = 0; r < grid.size(); ++r)
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      const std::string cell = TestoPerXml(grid[r][c]);
      if (cell.empty()) continue;
      worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell.c_str(),
                             r == 0 ? heading : text);
    }
  worksheet_activate(sheet);
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) throw OfficeFileError("impossibile scrivere " + path + ": " + lxw_strerror(closed));
  if (!asTemplate) return;
  Package package(path, 0);
  std::string types = package.read("[Content_Types].xml");
  replaceAll(types, "spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml");
  package.put("[Content_Types].xml", types);
  package.close();
}

void ScriviDocumento(const std::string& path, const GrigliaTesti& grid, bool asTemplate) {
  Package package(path, ZIP_CREATE | ZIP_TRUNCATE);
  package.put(
      "[Content_Types].xml",
      std::string(kXmlHead) +
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml." +
          (asTemplate ? "template" : "document") + ".main+xml\"/></Types>");
  package.put("_rels/.rels",
              std::string(kXmlHead) +
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  package.put("word/document.xml", documentXml(grid));
  package.close();
}
