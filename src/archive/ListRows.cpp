#include "ListRows.h"

#include <algorithm>
#include <cstring>

namespace {

// The text at the start of a column of width blanks, cut to it.
char* column(char* at, std::string_view text, std::size_t width) {
  std::memcpy(at, text.data(), std::min(text.size(), width));
  return at + width;
}

char* literal(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Every list row shares the date, quantity and price columns and ends with
// the amount at its own length; the lists differ in what stands between.
// The row is written in place, over blanks, at the end of out.
template <typename Fields>
void appendExpenseRow(const Fields& card, std::size_t productWidth, bool withBeneficiary, std::string& out) {
  const std::string_view amount = card[Campo::Importo];
  const std::size_t start = out.size();
  out.resize(start + kColonneFisse + productWidth + (withBeneficiary ? kColonnaBeneficiario : 0) + amount.size(), ' ');
  char* at = out.data() + start;
  at = column(at, card[Campo::Data], 10);
  at = literal(at, "  Quant. ");
  at = column(at, card[Campo::Quantita], 18 - 7);
  at = literal(at, "  \x80 ");
  at = column(at, card[Campo::Prezzo], 14);
  at = literal(at, "  ");
  at = column(at, card[Campo::Prodotto], productWidth);
  if (withBeneficiary) {
    at = literal(at, "  Ben. ");
    at = column(at, card[Campo::Beneficiario], 35);
  }
  at = literal(at, "  Tot. \x80 ");
  literal(at, amount);
}

template <typename Fields>
std::string expenseRow(const Fields& card, std::size_t productWidth, bool withBeneficiary) {
  std::string row;
  appendExpenseRow(card, productWidth, withBeneficiary, row);
  return row;
}

}  // namespace

std::string RigaElenco(const TSchedaSpesa& card) { return expenseRow(CardFields(card), kProdottoElenco, false); }

std::string RigaRiepilogo(const TSchedaSpesa& card) { return expenseRow(CardFields(card), kProdottoRiepilogo, true); }

void AggiungiRigaElenco(const RecordView& card, std::string& out) {
  appendExpenseRow(card, kProdottoElenco, false, out);
}

void AggiungiRigaRiepilogo(const RecordView& card, std::string& out) {
  appendExpenseRow(card, kProdottoRiepilogo, true, out);
}
