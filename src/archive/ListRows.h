#pragma once

#include <string>

#include "RecordView.h"
#include "TSchedaSpesa.h"

// Row of the register list: date, quantity, unit price, product (40), amount.
std::string RigaElenco(const TSchedaSpesa& card);

// Wider row of the summary and search lists: product (45) and beneficiary.
std::string RigaRiepilogo(const TSchedaSpesa& card);

// The same rows appended to out, read in place from a record: the passes
// over a whole archive write their rows this way, without a copy per card.
void AggiungiRigaElenco(const RecordView& card, std::string& out);
void AggiungiRigaRiepilogo(const RecordView& card, std::string& out);
