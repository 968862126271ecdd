/*
 * Streams one XML part of a zip package through expat in pieces of 65536 bytes, and hands each
 * element start, element end and run of text to an XmlPart under its local name. The C callbacks
 * share a ParseState that holds the part, the parser and the first exception the part threw. Once
 * an exception is caught, the parser is stopped and later element and text callbacks do nothing.
 * StreamXmlPart rethrows that exception after XML_Parse returns. Faults of the zip or of the XML
 * come back as Italian text instead, and an empty text means the part was read to its end.
 */
#include "XmlStream.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr char kNamespaceEnd = '|';  // expat writes "namespace|local" for a name in a namespace

// The parser is created with '|' as separator, so a namespaced name arrives as "uri|local". Taking
// what follows the last '|' turns "uri|id" into "id", and a plain "id" is returned whole.
std::string_view localName(const char* name) {
  const char* end = std::strrchr(name, kNamespaceEnd);
  return end ? end + 1 : name;
}

struct ParseState {
  XmlPart* part;
  XML_Parser parser;
  std::exception_ptr failure;  // no exception may cross the parser's C frames
};

template <typename Call>
void guarded(void* data, Call call) {
  auto* state = static_cast<ParseState*>(data);
  // A stopped parser may still deliver a few callbacks. Skipping them keeps only the first
  // exception, and the part sees nothing after it.
  if (state->failure) return;
  try {
    call(*state->part);
  } catch (...) {
    state->failure = std::current_exception();
    // This is a non-resumable stop, so XML_Parse returns an error status. The caller checks
    // state.failure before that status, so the exception wins over expat's own error text.
    XML_StopParser(state->parser, XML_FALSE);
  }
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  guarded(data, [&](XmlPart& part) { part.start(localName(name), attributes); });
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  guarded(data, [&](XmlPart& part) { part.end(localName(name)); });
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
  guarded(data, [&](XmlPart& part) { part.text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XMLCALL onDeclaration(void* data, const XML_Char*, const XML_Char*, int) {
  // This handler is not guarded because it only sets a flag and cannot throw.
  static_cast<ParseState*>(data)->part->declared = true;
}

}  // namespace

// expat gives attributes as a null-terminated array of name/value pairs, hence the step of 2. A
// name counts as namespaced when it holds '|'. The result is nullptr when no pair matches.
const char* XmlAttribute(const char** attributes, std::string_view name, bool qualified) {
  for (; *attributes; attributes += 2) {
    const bool inNamespace = std::strchr(*attributes, kNamespaceEnd) != nullptr;
    if (inNamespace == qualified && localName(*attributes) == name) return attributes[1];
  }
  return nullptr;
}

std::string StreamXmlPart(zip_t* package, zip_uint64_t index, XmlPart& part, std::uint64_t mostBytes,
                          const XmlFilter& filter) {
  // zip_fclose runs on every way out, including a rethrown exception.
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(package, index, 0), zip_fclose);
  if (!file) return "non si può aprire";
  const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, kNamespaceEnd),
                                                                       XML_ParserFree);
  // expat gives no parser only when memory runs out, so that case is raised as bad_alloc.
  if (!parser) throw std::bad_alloc();
  ParseState state{&part, parser.get(), nullptr};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onText);
  XML_SetXmlDeclHandler(parser.get(), onDeclaration);
  std::vector<char> buffer(1 << 16);
  std::uint64_t unpacked = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
    if (got < 0) return "è danneggiata";
    unpacked += static_cast<std::uint64_t>(got);
    // The limit is checked on the unpacked total before this piece is parsed. With mostBytes =
    // 67108864, the text says "64 MB" because of the shift by 20.
    if (mostBytes != 0 && unpacked > mostBytes)
      return "una volta decompressa supera i " + std::to_string(mostBytes >> 20) + " MB: non è un foglio di schede";
    // zip_fread returns 0 at the end. The final XML_Parse with isFinal set lets expat report a
    // document that was left unclosed.
    const bool last = got == 0;
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
    const std::string_view parsed = filter ? filter(bytes, last) : bytes;
    const XML_Status status = XML_Parse(parser.get(), parsed.data(), static_cast<int>(parsed.size()), last);
    // This check comes before the status check because a parser stopped by guarded also reports an
    // error status.
    if (state.failure) std::rethrow_exception(state.failure);
    if (status != XML_STATUS_OK)
      return "non è XML valido (riga " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
             "): " + XML_ErrorString(XML_GetErrorCode(parser.get()));
    if (last) return {};
  }
}
