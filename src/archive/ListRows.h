#pragma once

#include <string>

#include "TSchedaSpesa.h"

// Row of the register list: date, quantity, unit price, product (40), amount.
std::string RigaElenco(const TSchedaSpesa& card);

// Wider row of the summary and search lists: product (45) and beneficiary.
std::string RigaRiepilogo(const TSchedaSpesa& card);
