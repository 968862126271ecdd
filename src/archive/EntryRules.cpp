/*
 * Rules for the numeric boxes: which key is let through, how a pasted text is replayed key by key,
 * how quantity and amount are tidied when a box is left, and how the amount is computed from
 * quantity and price.
 */
#include "EntryRules.h"

#include "NumberText.h"
#include "TextParts.h"

namespace {
constexpr double kNumericLimit = 30000000;
}  // namespace

// Enter and Backspace are answered before the value test, so they work even when the box is over
// the limit. Any other key on a text that cannot be read, or is above 30000000, resets the box.
// Only digits and a first comma are accepted; a dot, a minus or a second comma is discarded.
NumericKey FiltroTastoNumerico(std::string_view textBefore, char32_t key) {
  if (key == kKeyEnter) return NumericKey::MoveNext;
  if (key == kKeyBackspace) return NumericKey::Accept;
  if (!Trim(textBefore).empty()) {
    const auto value = TestoInNumero(textBefore);
    if (!value || *value > kNumericLimit) return NumericKey::ResetToDefault;
  }
  const bool digit = key >= U'0' && key <= U'9';
  const bool firstComma = key == U',' && textBefore.find(',') == std::string_view::npos;
  return digit || firstComma ? NumericKey::Accept : NumericKey::Discard;
}

Typing DigitaNumero(std::string_view existing, std::string_view typed) {
  std::string text(existing);
  for (const char c : typed) {
    // Each byte is judged against the text built so far. A byte of a multi-byte character is not a
    // digit, so it refuses the whole paste.
    switch (FiltroTastoNumerico(text, static_cast<unsigned char>(c))) {
      case NumericKey::Accept:
        text += c;
        break;
      case NumericKey::ResetToDefault:
        return {TypingOutcome::OverLimit, {}};
      case NumericKey::Discard:
      case NumericKey::MoveNext:
        return {TypingOutcome::RefusedCharacter, {}};
    }
  }
  return {TypingOutcome::Typed, text};
}

std::string UscitaImporto(std::string text) {
  if (!Trim(text).empty()) {
    const auto value = TestoInNumero(text);
    // Unreadable text becomes "0,00". Otherwise the value is rounded to four decimals before
    // CompletaDecimali.
    if (!value) return "0,00";
    text = NumeroInTesto(Arrotonda(*value, 4));
  }
  return CompletaDecimali(text);
}

std::string UscitaQuantita(std::string text) {
  if (!Trim(text).empty()) {
    const auto value = TestoInNumero(text);
    if (!value) return "1";
    text = NumeroInTesto(Arrotonda(*value, 4));
  }
  // After this step the text is not empty, so front() and back() below have a character to read.
  if (Trim(text).empty() || Trim(text) == ",") text = "1";
  if (text.front() == ',') text = "0" + Trim(text);
  if (text.back() == ',') text = Trim(text) + "00";
  // A plain "0" becomes "1".
  if (Trim(text) == "0") text = "1";
  return text;
}

// Blank inputs take the defaults 1 and 0,00, and those defaulted texts are returned, so the caller
// can show them. The product is formed in long double, written, read back and rounded to two
// decimals. Any failure returns false with 1, 0,00 and 0,00.
ImportoCalcolato CalcolaImporto(std::string quantita, std::string prezzo) {
  if (Trim(quantita).empty()) quantita = "1";
  if (Trim(prezzo).empty()) prezzo = "0,00";
  const ImportoCalcolato failed{false, "1", "0,00", "0,00"};
  const auto q = TestoInNumero(quantita);
  const auto p = TestoInNumero(prezzo);
  if (!q || !p) return failed;
  std::string importo = NumeroInTesto(static_cast<long double>(*q) * *p);
  if (!Trim(importo).empty()) {
    const auto product = TestoInNumero(importo);
    if (!product) return failed;
    importo = NumeroInTesto(Arrotonda(*product, 2));
  }
  return {true, quantita, prezzo, CompletaDecimali(importo)};
}
