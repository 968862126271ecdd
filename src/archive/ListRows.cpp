#include "ListRows.h"

#include "TextParts.h"

namespace {

const std::string kEuro = "\x80";

// Every list row shares the date, quantity and price columns and ends with
// the amount at its own length; the lists differ in what stands between.
std::string expenseRow(const TSchedaSpesa& card, std::size_t productWidth, bool withBeneficiary) {
  std::string row = Column(Trim(card.Data), 10) + "  " + Column("Quant. " + Trim(card.Quantita), 18) + "  " + kEuro +
                    " " + Column(Trim(card.Prezzo), 14) + "  " + Column(Trim(card.Prodotto), productWidth);
  if (withBeneficiary) row += "  Ben. " + Column(Trim(card.Beneficiario), 35);
  return row + "  Tot. " + kEuro + " " + Trim(card.Importo);
}

}  // namespace

std::string RigaElenco(const TSchedaSpesa& card) { return expenseRow(card, 40, false); }

std::string RigaRiepilogo(const TSchedaSpesa& card) { return expenseRow(card, 45, true); }
