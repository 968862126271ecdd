#pragma once

#include <optional>
#include <string>
#include <string_view>

// Amount and quantity texts use the comma as decimal separator.

// Text to number: blanks at both ends ignored, a comma alone is 0; nullopt
// for anything that is not a decimal number.
std::optional<double> TestoInNumero(std::string_view text);

// Number to text in the shortest general form with at most 15 significant
// digits: fixed-point from 0,00001 up to 15 integer digits, exponent form
// outside ("1,5E-6", "1E15"). Takes extended precision so that products
// are written before they are rounded to double.
std::string NumeroInTesto(long double value);

// Int(value * 10^n + 0.5) / 10^n, formed in extended precision. A decimal
// half stored slightly below the half rounds down (2,675 -> 2,67).
double Arrotonda(double value, int n);

// Completes an amount text to at least two decimals ("" -> "0,00", "12" ->
// "12,00", ",5" -> "0,50", "7,125" unchanged).
std::string CompletaDecimali(std::string text);
