/*
 * A fixed table maps print-dialog texts, keyed by Qt context and English source, to Italian.
 * translate scans it linearly and answers an empty text for anything not listed, which makes Qt
 * fall back to the translators installed before this one.
 */
#include "PrintDialogTexts.h"

#include <cstring>

namespace {

struct Text {
  const char* context;
  const char* english;
  const char* italian;
};

// Context and source text as Qt 6's print dialog asks for them.
const Text kTexts[] = {
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indicare le pagine o gli intervalli separati da virgole. Un intervallo è dato da due numeri separati da un "
     "trattino. Per esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte/retro"},
    {"QPrintSettingsOutput", "Off", "Disattivata"},
    {"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    {"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    {"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Alcune opzioni sono in conflitto tra loro: correggerle."},
};

}  // namespace

QString PrintDialogTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  // A null context or source matches nothing, so it is treated like an unlisted text.
  if (!context || !sourceText) return QString();
  // Context and source must both match exactly; disambiguation and count are ignored, so every
  // plural form gets the same text.
  for (const Text& text : kTexts)
    if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.english) == 0)
      return QString::fromUtf8(text.italian);
  return QString();
}
