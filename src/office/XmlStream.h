#pragma once

#include <zip.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One XML part of an office package, streamed through the parser: what its
// elements and texts are handed to, by local name (a name in a namespace
// loses it: "r:id" and "id" both arrive as "id").
class XmlPart {
 public:
  virtual ~XmlPart() = default;
  virtual void start(std::string_view name, const char** attributes) = 0;
  virtual void end(std::string_view) {}
  virtual void text(std::string_view) {}

  bool declared = false;  // whether the part began with an XML declaration
};

// The attribute with this local name: one without a namespace, or with
// `qualified` one in a namespace (r:id).
const char* XmlAttribute(const char** attributes, std::string_view name, bool qualified = false);

// Streams the package's part at index into `part`, to its end. Returns an
// empty text when the part is whole XML, otherwise why not, in Italian, to
// follow the part's name ("è danneggiata"); a part that unpacks to more than
// mostBytes (when not 0) is refused there. What `part` throws comes through.
// filter, when given, takes each stretch of the unpacked part (last: the
// end) and returns what of it the parser reads.
using XmlFilter = std::function<std::string_view(std::string_view bytes, bool last)>;
std::string StreamXmlPart(zip_t* package, zip_uint64_t index, XmlPart& part, std::uint64_t mostBytes = 0,
                          const XmlFilter& filter = nullptr);
