#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "TSchedaSpesa.h"

// Puts a text (Windows-1252) into field `field` of the card as if it were
// typed into its box and the box left: no box holds a control character or
// more than its capacity; a numeric box takes only what its key filter lets
// through, then its leaving rule applies. Nullopt once the card holds the
// text; otherwise why it was refused, in UTF-8, naming the field, and the
// card is unchanged. The command line and the import type fields here.
std::optional<std::string> DigitaCampo(TSchedaSpesa& card, std::size_t field, const std::string& text);
