/*
 * Writes a file of synthetic expense cards. One std::mt19937, seeded by the caller, drives every
 * choice, so the same seed and count give the same cards. For each card, pick draws the text
 * fields from fixed tables of Windows-1252 strings, and dateText writes the date in one of three
 * typed forms. CalcolaImporto derives the amount from quantity and price, and EncodeRecord turns
 * the card into bytes that are appended in order. A file that cannot be opened, or a flush that
 * fails, throws std::runtime_error.
 */
#include "ArchiveGenerator.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "EntryRules.h"
#include "NumberText.h"
#include "TSchedaSpesa.h"

namespace {

// Windows-1252, as the archive holds it: accented letters and the euro sign (0x80).
// Eight products, so that one of them is on every eighth card or so.
const char* const kProducts[] = {
    "Pane integrale",
    "Spesa settimanale al supermercato: latte, frutta, verdura di stagione, pasta e caff\xe8",
    "Benzina senza piombo, pieno al distributore dell'autostrada A1 (area di servizio)",
    "Bolletta energia elettrica bimestre gennaio-febbraio, quota fissa e consumi pi\xf9 IVA",
    "Abbonamento annuale trasporto urbano ed extraurbano, tariffa agevolata studenti",
    "Visita medica specialistica cardiologica con elettrocardiogramma e referto",
    "Ricarica telefonica 20 \x80"
    " e abbonamento mensile alla fibra ottica di casa",
    "Cena al ristorante \"Da Nicol\xf2\" per il compleanno di Andr\xe9, men\xf9 degustazione"};
const char* const kTypes[] = {"Alimentari", "Carburante auto", "Utenze casa", "Trasporti", "Ufficio", "Salute"};
const char* const kPayers[] = {"Mario Rossi", "Anna Bianchi Nicol\xf2",
                               "Ditta Rossi & Figli s.n.c. di Mario Rossi e Luca Rossi, via Garibaldi 12, Forl\xec"};
const char* const kBeneficiaries[] = {
    "Famiglia Rossi",
    "Societ\xe0 Cooperativa di Consumo - punto vendita di piazza della Libert\xe0, Citt\xe0 di Castello",
    "Azienda Sanitaria Locale, ambulatorio specialistico del presidio ospedaliero San Francesco d'Assisi",
    "Studio dentistico associato dott.ssa Fran\xe7oise M\xfcller e dott. Jos\xe9 Pe\xf1"
    "a"};
const char* const kPayments[] = {"Contanti", "Bancomat", "Carta di credito", "Bonifico bancario"};
const char* const kUnits[] = {"pz", "kg", "l", "ore"};

template <typename T, std::size_t N>
const char* pick(const T (&items)[N], std::mt19937& random) {
  // N is deduced from the array, so entries can be added to a table without other changes; for
  // kTypes, N is 6 and the index falls in 0..5.
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// The forms people type: 05/03/2024, 5/3/2024 and 5/3/24, stored as typed.
std::string dateText(int day, int month, int form) {
  // 16 bytes leave room for the longest form, ten characters plus the terminating nul.
  char date[16];
  if (form == 0) std::snprintf(date, sizeof date, "%02d/%02d/2024", day, month);
  if (form == 1) std::snprintf(date, sizeof date, "%d/%d/2024", day, month);
  if (form == 2) std::snprintf(date, sizeof date, "%d/%d/24", day, month);
  return date;
}

}  // namespace

// Each card draws its random values in a fixed order, so inserting or moving a draw changes every
// later card for the same seed.
void GeneraArchivio(const std::string& path, std::size_t n, unsigned seed) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  std::mt19937 random(seed);
  // Days stop at 28 so that every month gets a valid date without checking its length. Prices are
  // drawn in cents, from 0.10 to 250.00.
  std::uniform_int_distribution<int> day(1, 28), month(1, 12), form(0, 2), hour(7, 21), minute(0, 59), quantity(1, 12),
      cents(10, 25000);
  for (std::size_t i = 0; i < n; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", hour(random), minute(random));
    TSchedaSpesa card;
    card.Prodotto = pick(kProducts, random);
    card.Data = dateText(day(random), month(random), form(random));
    card.Ora = time;
    // The receipt number counts from 1, so each card's Luogo is distinct, e.g. "Scontrino n. 1 del
    // registratore di cassa".
    card.Luogo = "Scontrino n. " + std::to_string(i + 1) + " del registratore di cassa";
    card.Quantita = std::to_string(quantity(random));
    // Cents are turned into units before formatting: a draw of 1234 gives the number 12.34,
    // written through NumeroInTesto and UscitaImporto.
    card.Prezzo = UscitaImporto(NumeroInTesto(cents(random) / 100.0));
    // The amount comes from the card's own quantity and price texts through CalcolaImporto, so it
    // agrees with what that function computes for them.
    card.Importo = CalcolaImporto(card.Quantita, card.Prezzo).importo;
    card.UM = pick(kUnits, random);
    card.Tipologia = pick(kTypes, random);
    card.Pagatore = pick(kPayers, random);
    card.Beneficiario = pick(kBeneficiaries, random);
    card.Pagamento = pick(kPayments, random);
    const RecordBytes bytes = EncodeRecord(card);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The flush is checked so that a write error surfaces here as an exception rather than leaving a
  // short file unnoticed.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}
