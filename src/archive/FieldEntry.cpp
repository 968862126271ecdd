/*
 * Puts a text into one card field with the checks the field's box would apply. Every field refuses
 * control characters and texts over its capacity. Other fields take the text as given. Quantity,
 * price and amount replay the text through DigitaNumero, then apply their leaving rule. Each
 * refusal returns before the card is written.
 */
#include "FieldEntry.h"

#include "Cp1252.h"
#include "EntryRules.h"
#include "TextParts.h"

std::optional<std::string> DigitaCampo(TSchedaSpesa& card, std::size_t field, const std::string& text) {
  const FieldLayout& layout = kFields[field];
  const std::string name = layout.name;
  if (HasControlCharacter(text))
    return "il valore di " + name +
           " contiene un carattere di controllo (a capo, tabulazione o simili), che una scheda non può contenere";
  if (text.size() > layout.capacity)
    return "il valore di " + name + " supera i " + std::to_string(layout.capacity) + " caratteri";
  // Numeric fields are recognized by their member pointer, not by position.
  const bool quantity = layout.member == &TSchedaSpesa::Quantita;
  const bool numeric = quantity || layout.member == &TSchedaSpesa::Prezzo || layout.member == &TSchedaSpesa::Importo;
  if (!numeric) {
    card.*layout.member = text;
    return std::nullopt;
  }
  // Typing starts from an empty box, so the text replaces whatever the field held instead of
  // adding to it.
  const Typing typed = DigitaNumero("", text);
  if (typed.outcome == TypingOutcome::RefusedCharacter)
    return "valore non valido per " + name + ": " + cp1252::toUtf8(text) + " (sono ammesse solo cifre e una virgola)";
  if (typed.outcome == TypingOutcome::OverLimit)
    return "valore troppo grande per " + name + ": " + cp1252::toUtf8(text);
  card.*layout.member = quantity ? UscitaQuantita(typed.text) : UscitaImporto(typed.text);
  return std::nullopt;
}
