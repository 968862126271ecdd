#include "ListRows.h"

namespace {

constexpr char kEuro = '\x80';

// The text followed by blanks and cut to exactly width characters.
void appendColumn(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t kept = std::min(text.size(), width);
  out.append(text.data(), kept);
  out.append(width - kept, ' ');
}

// Every list row shares the date, quantity and price columns and ends with
// the amount at its own length; the lists differ in what stands between.
template <typename Fields>
void appendExpenseRow(const Fields& card, std::size_t productWidth, bool withBeneficiary, std::string& out) {
  appendColumn(out, card[Campo::Data], 10);
  out += "  Quant. ";
  appendColumn(out, card[Campo::Quantita], 18 - 7);
  out += "  ";
  out += kEuro;
  out += ' ';
  appendColumn(out, card[Campo::Prezzo], 14);
  out += "  ";
  appendColumn(out, card[Campo::Prodotto], productWidth);
  if (withBeneficiary) {
    out += "  Ben. ";
    appendColumn(out, card[Campo::Beneficiario], 35);
  }
  out += "  Tot. ";
  out += kEuro;
  out += ' ';
  out += card[Campo::Importo];
}

template <typename Fields>
std::string expenseRow(const Fields& card, std::size_t productWidth, bool withBeneficiary) {
  std::string row;
  appendExpenseRow(card, productWidth, withBeneficiary, row);
  return row;
}

}  // namespace

std::string RigaElenco(const TSchedaSpesa& card) { return expenseRow(CardFields(card), 40, false); }

std::string RigaRiepilogo(const TSchedaSpesa& card) { return expenseRow(CardFields(card), 45, true); }

void AggiungiRigaElenco(const RecordView& card, std::string& out) { appendExpenseRow(card, 40, false, out); }

void AggiungiRigaRiepilogo(const RecordView& card, std::string& out) { appendExpenseRow(card, 45, true, out); }
