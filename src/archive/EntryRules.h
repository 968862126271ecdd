#pragma once

#include <string>
#include <string_view>

// Rules of the three numeric card boxes: quantity, unit price and amount.

constexpr char32_t kKeyEnter = U'\r';
constexpr char32_t kKeyBackspace = U'\b';

enum class NumericKey { MoveNext, Accept, Discard, ResetToDefault };

// Verdict on one key typed into a numeric box holding textBefore.
NumericKey FiltroTastoNumerico(std::string_view textBefore, char32_t key);

enum class TypingOutcome { Typed, RefusedCharacter, OverLimit };

struct Typing {
  TypingOutcome outcome;
  std::string text;  // the box text after typing, when Typed
};

// Types the characters one by one after existing, as the key filter would see
// them. Pasted text and the command line go through here, so a text that the
// keyboard could not produce never reaches a numeric box.
Typing DigitaNumero(std::string_view existing, std::string_view typed);

// Leaving the unit price or amount box: at most four decimals, at least two.
std::string UscitaImporto(std::string text);

// Leaving the quantity box: at most four decimals, never empty, never 0.
std::string UscitaQuantita(std::string text);

struct ImportoCalcolato {
  bool ok;  // false: the caller shows the invalid-values message
  std::string quantita;
  std::string prezzo;
  std::string importo;
};

// The "=" button: the amount becomes quantity x unit price rounded to cents.
// On a failed conversion the three boxes go back to "1", "0,00", "0,00".
ImportoCalcolato CalcolaImporto(std::string quantita, std::string prezzo);
