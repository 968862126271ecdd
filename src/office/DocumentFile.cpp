/*
 * Writes a Word document, either a .docx or a template, holding one bordered table: a row of
 * headings, then a row for each exported record, led by its position. The table's XML is built in
 * a Spool, which writes its buffer to a temporary file each time the buffer reaches 64 KiB, so the
 * whole text is never held. writeDocumentXml must end with a forced flush so that the tail reaches
 * the file. WriteDocument then puts the content types, the relationships and that temporary file
 * into the output package on fd, and finishes it. A failed write becomes an OfficeFileError naming
 * the path.
 */
#include "DocumentFile.h"

#include <unistd.h>

#include <cerrno>

#include "ExportWriting.h"
#include "FileIo.h"
#include "OfficeFiles.h"
#include "OfficePackage.h"

namespace {

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Text written to a file through a small buffer.
class Spool {
 public:
  // The reserve goes past the threshold because a whole row is appended before flush checks the
  // size.
  Spool(int fd, const std::string& path) : fd_(fd), path_(path) { text_.reserve(kFlushAt + 4096); }
  std::string& text() { return text_; }
  // Writes out what the buffer holds once it is full enough, or when told.
  void flush(bool always = false) {
    if (text_.size() < kFlushAt && !always) return;
    // A write may take fewer bytes than offered, so the loop goes on from done. For example, 70000
    // bytes may go as 65536 and then 4464. EINTR is retried. A result of 0 sets no errno, so it is
    // reported as EIO.
    for (std::size_t done = 0; done < text_.size();) {
      const ssize_t put = ::write(fd_, text_.data() + done, text_.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0)
        throw OfficeFileError("impossibile scrivere il documento \"" + path_ +
                              "\" nella cartella dei file temporanei: " + ReasonOf(put < 0 ? errno : EIO));
      done += static_cast<std::size_t>(put);
    }
    text_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  int fd_;
  std::string path_;
  std::string text_;
};

// The document's table, a row at a time.
void writeDocumentXml(Spool& spool, const RigheEsportazione& rows) {
  std::string& xml = spool.text();
  // Assigns rather than appends, so anything already in the buffer is discarded.
  xml = kXmlHead;
  xml +=
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:tbl>"
      "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
  for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
    xml += std::string("<w:") + edge + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
  xml += "</w:tblBorders></w:tblPr><w:tblGrid>";
  // One empty grid column for each field; widths are left to the automatic table width set above.
  for (std::size_t c = 0; c < kColonneGriglia; ++c) xml += "<w:gridCol/>";
  xml += "</w:tblGrid>";
  const auto cell = [&xml](std::string_view ansi) {
    xml += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">";
    AppendXmlText(xml, ansi, true);
    xml += "</w:t></w:r></w:p></w:tc>";
  };
  xml += "<w:tr>";
  for (const std::string_view heading : IntestazioniGriglia()) cell(heading);
  xml += "</w:tr>";
  char digits[24];
  // Whole rows go through flush, so the buffer is written out only between rows until the final
  // flush.
  WalkRows(rows, [&](std::size_t position, const CampiScheda& fields) {
    xml += "<w:tr>";
    cell(PositionText(position, digits));
    for (const std::string_view field : fields) cell(field);
    xml += "</w:tr>";
    spool.flush();
  });
  xml += "</w:tbl><w:p/><w:sectPr/></w:body></w:document>";
  // Forced so that a buffer under 64 KiB, holding the closing tags, reaches the temporary file.
  spool.flush(true);
}

}  // namespace

// asTemplate only changes the main part's content type from document to template. The table file
// must be complete before the package takes it.
void WriteDocument(int fd, const RigheEsportazione& rows, bool asTemplate, const std::string& path) {
  // The table goes to a temporary file as the rows are walked, and from
  // there into the package: the whole text is never held.
  TemporaryFile table(path);
  Spool spool(table.fd(), path);
  writeDocumentXml(spool, rows);
  // Created only after the table is fully written. putFile takes the temporary file through
  // release, and finish must be the last call.
  OfficePackage package(fd, path);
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
  package.putFile("word/document.xml", table.release());
  package.finish();
}
