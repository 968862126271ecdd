#pragma once

#include <cstddef>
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

// The columns' widths and the words between them, product and beneficiary
// aside; the product's width in each list; and so the longest rows, for
// sizing a list once.
constexpr std::size_t kColonneFisse = 10 + 9 + 11 + 4 + 14 + 2 + 9;
constexpr std::size_t kColonnaBeneficiario = 7 + 35;
constexpr std::size_t kProdottoElenco = 40;
constexpr std::size_t kProdottoRiepilogo = 45;
constexpr std::size_t kRigaElencoMassima = kColonneFisse + kProdottoElenco + 16;
constexpr std::size_t kRigaRiepilogoMassima = kColonneFisse + kProdottoRiepilogo + kColonnaBeneficiario + 16;
