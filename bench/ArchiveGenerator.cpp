#include "ArchiveGenerator.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "EntryRules.h"
#include "NumberText.h"
#include "TSchedaSpesa.h"

namespace {

const char* const kProducts[] = {"Pane integrale",
                                 "Latte parzialmente scremato",
                                 "Benzina senza piombo",
                                 "Bolletta energia elettrica",
                                 "Abbonamento trasporto urbano",
                                 "Cartucce stampante",
                                 "Visita medica specialistica",
                                 "Detersivo lavatrice"};
const char* const kTypes[] = {"Alimentari", "Carburante auto", "Utenze casa", "Trasporti", "Ufficio", "Salute"};
const char* const kPayers[] = {"Mario Rossi", "Anna Bianchi", "Ditta Rossi s.n.c."};
const char* const kPayments[] = {"Contanti", "Bancomat", "Carta di credito", "Bonifico bancario"};

template <typename T, std::size_t N>
const char* pick(const T (&items)[N], std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

}  // namespace

void GeneraArchivio(const std::string& path, std::size_t n, unsigned seed) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> day(1, 28), month(1, 12), hour(7, 21), minute(0, 59), quantity(1, 12),
      cents(10, 25000);
  for (std::size_t i = 0; i < n; ++i) {
    char date[16], time[8];
    std::snprintf(date, sizeof date, "%02d/%02d/2024", day(random), month(random));
    std::snprintf(time, sizeof time, "%02d:%02d", hour(random), minute(random));
    TSchedaSpesa card;
    card.Prodotto = pick(kProducts, random);
    card.Data = date;
    card.Ora = time;
    card.Luogo = "Scontrino n. " + std::to_string(i + 1);
    card.Quantita = std::to_string(quantity(random));
    card.Prezzo = UscitaImporto(NumeroInTesto(cents(random) / 100.0));
    card.Importo = CalcolaImporto(card.Quantita, card.Prezzo).importo;
    card.UM = "pz";
    card.Tipologia = pick(kTypes, random);
    card.Pagatore = pick(kPayers, random);
    card.Beneficiario = "Famiglia Rossi";
    card.Pagamento = pick(kPayments, random);
    const RecordBytes bytes = EncodeRecord(card);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}
