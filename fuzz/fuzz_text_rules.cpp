// The number, date and code-page text rules on arbitrary text.
#include <string>

#include "Cp1252.h"
#include "DateRules.h"
#include "EntryRules.h"
#include "NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto half = text.find('|');
  const std::string first = text.substr(0, half);
  const std::string second = half == std::string::npos ? std::string() : text.substr(half + 1);

  // A number written back as text reads back as a number.
  if (const auto value = TestoInNumero(text))
    if (!TestoInNumero(NumeroInTesto(*value))) std::abort();
  // Whatever the numeric boxes let through leaves them as a readable number.
  if (DigitaNumero("", text).outcome == TypingOutcome::Typed)
    if (!TestoInNumero(UscitaImporto(text)) || !TestoInNumero(UscitaQuantita(text))) std::abort();
  UscitaImporto(text);
  UscitaQuantita(text);
  CompletaDecimali(text);
  DigitaNumero(first, second);
  const ImportoCalcolato amount = CalcolaImporto(first, second);
  const bool typeable = DigitaNumero("", first).outcome == TypingOutcome::Typed &&
                        DigitaNumero("", second).outcome == TypingOutcome::Typed;
  if (typeable && amount.ok && !TestoInNumero(amount.importo)) std::abort();

  if (const auto date = ConvertiData(text, 2024))
    if (date->mese < 1 || date->mese > 12 || date->giorno < 1 || date->giorno > 31) std::abort();
  DataValida(text, 2024);

  // Valid UTF-8 the code page can hold comes back unchanged.
  if (const auto ansi = cp1252::fromUtf8(text))
    if (cp1252::toUtf8(*ansi) != text) std::abort();
  if (cp1252::fromUtf8(cp1252::toUtf8(text)) != text) std::abort();
  return 0;
}
