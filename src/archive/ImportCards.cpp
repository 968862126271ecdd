/*
 * Turns rows read from an imported spreadsheet into expense cards. readFile first settles the file
 * as a whole: its headings, the required columns, the decimal mark of each figure column and which
 * sign expenses carry. RowReader then judges each row on its own, filling a card field by field
 * through DigitaCampo and PreparaScheda, as if typed. It records an outcome and the reasons:
 * summary, income, refund, refused, other year or duplicate. SchedeDaImportare gathers these and
 * moves the importable cards into schede. AggiungiSchedeNuove checks duplicates again against the
 * archive opened for writing, then appends the rest. Duplicates are matched by ChiaveDoppione:
 * date, amount and lowercased product.
 */
#include "ImportCards.h"

#include <algorithm>
#include <cerrno>

#include "ArchiveFile.h"
#include "CardRules.h"
#include "ComposedText.h"
#include "Cp1252.h"
#include "FieldEntry.h"
#include "FileIo.h"
#include "ImportLimits.h"
#include "NumberText.h"
#include "ReadCards.h"
#include "SaveCard.h"
#include "TextParts.h"
#include "Texts.h"

namespace {

// Field positions are looked up by name once, when the program starts.
const std::size_t kData = FieldIndex("Data");
const std::size_t kOra = FieldIndex("Ora");
const std::size_t kQuantita = FieldIndex("Quantita");
const std::size_t kPrezzo = FieldIndex("Prezzo");
const std::size_t kImporto = FieldIndex("Importo");
const std::size_t kTipologia = FieldIndex("Tipologia");

bool isFigure(std::size_t field) { return field == kQuantita || field == kPrezzo || field == kImporto; }
// Only these fields are cut to their capacity by putText; a too-long date, time, type or figure is
// refused instead.
bool isFreeText(std::size_t field) {
  return field != kData && field != kOra && field != kTipologia && !isFigure(field);
}

// A message of the register on one line: its paragraph breaks become a blank.
std::string oneLine(const std::string& text) {
  // Any byte up to 32 counts as blank. Runs collapse to one blank and leading blanks are dropped,
  // so "a\n\nb" becomes "a b".
  std::string line;
  for (const char c : text) {
    const bool blank = static_cast<unsigned char>(c) <= 32;
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  return line;
}

std::string cellOf(const RigaImportazione& row, std::size_t column) {
  // A row shorter than the heading row reads as empty in its missing columns.
  return column < row.celle.size() ? Trim(row.celle[column]) : std::string();
}

// Text in a column without a heading is refused, but for the first column:
// the export puts the card positions there. An explicit mapping ignores it.
void requireHeadings(const std::vector<RigaImportazione>& rows, const Intestazioni& headings) {
  if (headings.mappaEsplicita) return;
  // Only the data rows below the heading row are checked, and column 0 is skipped.
  for (std::size_t r = headings.indice + 1; r < rows.size(); ++r)
    for (std::size_t c = 1; c < rows[r].celle.size(); ++c) {
      const bool headed = c < headings.colonne.size() && headings.colonne[c].ruolo != RuoloColonna::SenzaTitolo;
      if (!headed && !TrimmedView(rows[r].celle[c]).empty())
        throw ErroreImportazione("la colonna " + std::to_string(c + 1) + " non ha intestazione, ma la riga " +
                                 std::to_string(rows[r].riga) + " vi riporta \"" + Citazione(Trim(rows[r].celle[c])) +
                                 "\"");
    }
}

// The file as a whole: the columns it must have, the decimal mark of each
// figure column, the sign of its expenses.
struct Lettura {
  Intestazioni intestazioni;
  std::vector<SeparatoreDecimale> decimali;  // per column
  SegnoUscite segno = SegnoUscite::Negative;
};

SeparatoreDecimale decimalsOf(const std::vector<RigaImportazione>& rows, const Intestazioni& headings,
                              std::size_t column, const OpzioniImportazione& options) {
  // An explicit decimal option wins. Otherwise every cell of the column below the headings is
  // judged together, and any answer other than Punto (or the two failures) counts as a comma.
  if (options.decimali) return *options.decimali;
  std::vector<std::string_view> values;
  for (std::size_t r = headings.indice + 1; r < rows.size(); ++r)
    if (column < rows[r].celle.size()) values.push_back(rows[r].celle[column]);
  const IndizioDecimali hint = DecimaliDellaColonna(values);
  if (hint == IndizioDecimali::Ambiguo || hint == IndizioDecimali::Contraddittorio)
    throw ErroreImportazione("la colonna \"" + Citazione(headings.colonne[column].intestazione) + "\" " +
                             (hint == IndizioDecimali::Ambiguo
                                  ? "riporta solo cifre come 1.234, che possono essere migliaia o decimali"
                                  : "mescola la virgola e il punto come separatore dei decimali") +
                             ": indicare il separatore con --decimali virgola oppure --decimali punto");
  return hint == IndizioDecimali::Punto ? SeparatoreDecimale::Punto : SeparatoreDecimale::Virgola;
}

// Most amounts of one sign are the expenses: a bank writes them negative
// beside a few credits, a card issuer positive beside a few refunds.
SegnoUscite signOf(const std::vector<RigaImportazione>& rows, const Lettura& reading,
                   const OpzioniImportazione& options) {
  // Only readable, nonzero amounts are counted. A tie with at least one negative means expenses
  // are negative, and no counted amount at all means positive: 3 against 3 gives Negative, 0
  // against 0 gives Positive.
  if (options.segno != SegnoUscite::Indovina) return options.segno;
  const std::size_t column = reading.intestazioni.colonnaDi(kImporto);
  std::size_t negative = 0;
  std::size_t positive = 0;
  // colonnaDi returns the column count when the file has no amount column. The size test then
  // skips the loop, which leaves the result Positive.
  for (std::size_t r = reading.intestazioni.indice + 1; column < reading.decimali.size() && r < rows.size(); ++r) {
    const auto figure = LeggiCifra(cellOf(rows[r], column), reading.decimali[column]);
    if (!figure || Centesimi(figure->testo).value_or(0) == 0) continue;
    ++(figure->negativa ? negative : positive);
  }
  return negative >= positive && negative > 0 ? SegnoUscite::Negative : SegnoUscite::Positive;
}

Lettura readFile(const std::vector<RigaImportazione>& rows, const OpzioniImportazione& options) {
  Lettura reading;
  // The order matters: the required columns and the unheaded text are checked before any decimals
  // are guessed. The sign comes last because reading amounts needs the decimals.
  reading.intestazioni = options.intestazioni ? *options.intestazioni : TrovaIntestazioni(rows, options.colonne);
  const Intestazioni& headings = reading.intestazioni;
  const std::size_t columns = headings.colonne.size();
  if (headings.colonnaDi(kData) == columns)
    throw ErroreImportazione("manca la colonna Data: ogni scheda ha bisogno della sua data");
  if (headings.colonnaDi(kImporto) == columns && headings.colonnaDi(kPrezzo) == columns)
    throw ErroreImportazione("manca una colonna Importo (o Prezzo): ogni scheda ha bisogno del suo importo");
  if (headings.colonnaDi(kTipologia) == columns && Trim(options.tipologia).empty())
    throw ErroreImportazione(
        "il file non ha una colonna Tipologia: indicare la tipologia delle spese con --tipologia TESTO (per esempio "
        "--tipologia \"Spese bancarie\")");
  requireHeadings(rows, headings);
  // Columns that are not figures keep the comma, which is never used for them.
  reading.decimali.assign(columns, SeparatoreDecimale::Virgola);
  for (std::size_t c = 0; c < columns; ++c) {
    const ColonnaImportata& column = headings.colonne[c];
    if ((column.ruolo == RuoloColonna::Campo && isFigure(column.campo)) || column.ruolo == RuoloColonna::Entrate)
      reading.decimali[c] = decimalsOf(rows, headings, c, options);
  }
  reading.segno = signOf(rows, reading, options);
  return reading;
}

// A text cell as the card keeps it: accents joined, line breaks as blanks,
// in the archive's code page; cut to its field when it is free text.
void putText(TSchedaSpesa& card, std::size_t field, std::string utf8, RigaValutata& row) {
  utf8 = ComponiAccenti(utf8);
  for (char& c : utf8)
    if (c == '\n' || c == '\r') c = ' ';
  const auto text = cp1252::fromUtf8(utf8);
  const std::string name = kFields[field].name;
  if (!text) return row.motivi.push_back("il valore di " + name + " " + testi::kFuoriCodifica);
  std::string kept = *text;
  // A free text longer than its field is cut to capacity and trimmed, and the row is marked as cut
  // instead of refused.
  if (isFreeText(field) && kept.size() > kFields[field].capacity) {
    kept = Trim(kept.substr(0, kFields[field].capacity));
    row.tagliata = true;
  }
  if (auto refusal = DigitaCampo(card, field, kept)) row.motivi.push_back(*refusal);
}

// Any cell whose heading key contains "saldo" or "totale" qualifies. This is asked only when the
// date cell cannot be read.
bool namesATotal(const RigaImportazione& row) {
  for (const std::string& cell : row.celle) {
    const std::string key = ChiaveIntestazione(cell);
    if (key.find("saldo") != std::string::npos || key.find("totale") != std::string::npos) return true;
  }
  return false;
}

// The price × quantity a spreadsheet writes: the exact decimal product rounded half up.
std::optional<long long> decimalProduct(const std::string& quantity, const std::string& price) {
  const auto scaled = [](const std::string& figure, int& decimals) -> std::optional<long long> {
    const std::size_t comma = figure.find(',');
    decimals = comma == std::string::npos ? 0 : static_cast<int>(figure.size() - comma - 1);
    std::string digits = figure;
    if (comma != std::string::npos) digits.erase(comma, 1);
    // A comma marks the decimals. More than 15 digits, more than 6 decimals or any other
    // character, a minus included, gives no product.
    if (digits.empty() || digits.size() > 15 || decimals > 6) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  int quantityDecimals = 0;
  int priceDecimals = 0;
  const auto q = scaled(quantity, quantityDecimals);
  const auto p = scaled(price, priceDecimals);
  // Refused when the product could exceed 2^62.
  if (!q || !p || (*q != 0 && *p > (1LL << 62) / *q)) return std::nullopt;
  long long product = *q * *p;
  int decimals = quantityDecimals + priceDecimals;
  // Only the last division adds 5, so it rounds half up on the third decimal after the deeper ones
  // are cut.
  for (; decimals > 2; --decimals) product = (product + (decimals == 3 ? 5 : 0)) / 10;
  // Fewer than two decimals are scaled up to cents: "3" × "2" gives 600.
  for (; decimals < 2; ++decimals) product *= 10;
  return product;
}

// Holds references to the file's reading, the options, the archive's keys and the current moment,
// which must outlive the reader. read is const, so one reader judges every row.
class RowReader {
 public:
  RowReader(const Lettura& reading, const OpzioniImportazione& options, const std::unordered_set<std::string>& present,
            const Momento& now)
      : reading_(reading), options_(options), present_(present), now_(now) {}

  RigaValutata read(const RigaImportazione& source) const {
    RigaValutata row;
    row.riga = source.riga;
    const Intestazioni& headings = reading_.intestazioni;
    TSchedaSpesa& card = row.scheda;
    card = TSchedaSpesa{};
    // A file without a quantity column gives cards of one unit.
    card.Quantita = "1";

    const auto date = LeggiData(cellOf(source, headings.colonnaDi(kData)), now_.anno);
    // A row with no readable date that names a total or balance is reported as a summary, not as a
    // refused row.
    if (!date && namesATotal(source)) {
      row.esito = EsitoRiga::Riepilogo;
      row.motivi.push_back("riga di saldo o di totale");
      return row;
    }
    // A bad date does not stop the reading of the other cells, so their faults are reported as
    // well. The reason pushed here makes the row return as refused before date is used for the
    // year.
    if (!date) {
      const std::string given = cellOf(source, headings.colonnaDi(kData));
      row.motivi.push_back(given.empty() ? "manca la data"
                                         : "la data \"" + Citazione(given) + "\" non è una data valida (gg/mm/aaaa)");
    } else {
      card.Data = date->comeScritta;
      card.Ora = date->ora;
    }
    bool amountGiven = false;
    bool priceGiven = false;
    bool negative = false;
    std::string givenAmount;
    for (std::size_t c = 0; c < headings.colonne.size(); ++c) {
      const ColonnaImportata& column = headings.colonne[c];
      if (column.ruolo != RuoloColonna::Campo || column.campo == kData) continue;
      const std::string cell = cellOf(source, c);
      if (column.campo == kOra) {
        // An empty time cell keeps the time set from the date.
        if (cell.empty()) continue;
        if (const auto time = LeggiOra(cell))
          card.Ora = *time;
        else
          row.motivi.push_back("l'ora \"" + Citazione(cell) + "\" non è nella forma hh:mm");
      } else if (isFigure(column.campo)) {
        if (cell.empty()) continue;
        const auto figure = LeggiCifra(cell, reading_.decimali[c]);
        if (!figure) {
          row.motivi.push_back("valore non valido per " + std::string(kFields[column.campo].name) + ": " +
                               Citazione(cell));
          continue;
        }
        // Only the amount may be negative; its sign is kept apart for the income and refund checks
        // below.
        if (column.campo == kImporto) {
          negative = figure->negativa;
          givenAmount = figure->testo;
          amountGiven = true;
        } else if (figure->negativa) {
          row.motivi.push_back("il valore di " + std::string(kFields[column.campo].name) +
                               " è negativo: " + Citazione(cell));
          continue;
        }
        // Set only once the price has been read and found not negative.
        priceGiven = priceGiven || column.campo == kPrezzo;
        putText(card, column.campo, figure->testo, row);
      } else {
        putText(card, column.campo, cell, row);
      }
    }
    // The --tipologia text fills only a type left empty by the file.
    if (Trim(card.Tipologia).empty() && !Trim(options_.tipologia).empty())
      putText(card, kTipologia, options_.tipologia, row);

    // Income: a credit in its own column, or an amount of the credits' sign.
    const std::size_t income = headings.colonnaEntrate();
    // A credit in its own column counts only when the row gives no amount.
    if (!amountGiven && income < headings.colonne.size() && !cellOf(source, income).empty()) {
      row.esito = EsitoRiga::Entrata;
      row.motivi.push_back("entrata");
      return row;
    }
    // A nonzero amount with the sign opposite to expenses is income when expenses are negative,
    // and a refund when they are positive. Zero amounts go on as expenses.
    if (amountGiven && Centesimi(givenAmount).value_or(0) != 0 &&
        negative != (reading_.segno == SegnoUscite::Negative)) {
      row.esito = reading_.segno == SegnoUscite::Negative ? EsitoRiga::Entrata : EsitoRiga::Rimborso;
      row.motivi.push_back(row.esito == EsitoRiga::Entrata ? "entrata" : "rimborso");
      return row;
    }
    if (!row.motivi.empty()) return refused(row);

    // With an amount but no price, the price is amount ÷ quantity rounded to 4 decimals: 10 for
    // quantity 3 gives 3,3333. An unreadable quantity counts as 1.
    if (amountGiven && !priceGiven) {
      const double quantity = TestoInNumero(card.Quantita).value_or(1);
      if (auto refusal = DigitaCampo(card, kPrezzo,
                                     NumeroInTesto(Arrotonda(TestoInNumero(givenAmount).value_or(0) / quantity, 4))))
        row.motivi.push_back(*refusal);
    }
    // PreparaScheda checks the card as saving would. A refusal names a field, whose current value
    // is quoted in the reason.
    const EsitoSalvataggio saved = PreparaScheda(card, now_.anno);
    if (saved.rifiuto) {
      const std::string value = cp1252::toUtf8(card.*saved.rifiuto->field);
      row.motivi.push_back(oneLine(saved.rifiuto->text) + (value.empty() ? "" : " (" + Citazione(value) + ")"));
    } else if (saved.valoriNonValidi) {
      row.motivi.push_back(oneLine(testi::kValoriNonValidi));
    }
    if (!row.motivi.empty()) return refused(row);
    // Further checks use the card as prepared for saving.
    card = saved.scheda;
    if (amountGiven && !keepGivenAmount(card, givenAmount, priceGiven, row)) return refused(row);

    // The characters from position 6 of the read date are taken as its year.
    const std::string year = date->data.substr(6);
    // A year of 0 or less in the options turns this check off. The other-year check comes before
    // the duplicate check.
    if (options_.anno > 0 && year != std::to_string(options_.anno)) {
      row.esito = EsitoRiga::AltroAnno;
      row.motivi.push_back("data del " + year + ", l'archivio è del " + std::to_string(options_.anno));
    } else if (!options_.ancheDoppioni && present_.count(ChiaveDoppione(card, now_.anno))) {
      row.esito = EsitoRiga::Doppione;
      row.motivi.push_back("già presente nell'archivio");
    }
    return row;
  }

 private:
  static RigaValutata& refused(RigaValutata& row) {
    row.esito = EsitoRiga::Rifiutata;
    return row;
  }

  // The amount the file gives stays when it is quantity × price as a
  // spreadsheet or as the register computes it.
  static bool keepGivenAmount(TSchedaSpesa& card, const std::string& given, bool priceGiven, RigaValutata& row) {
    const auto cents = Centesimi(given);
    const std::string givenText = cents ? TestoCentesimi(*cents) : given;
    if (givenText == card.Importo) return true;
    if (cents && decimalProduct(card.Quantita, card.Prezzo) == cents) {
      card.Importo = givenText;
      return true;
    }
    row.motivi.push_back("l'importo totale " + cp1252::toUtf8(givenText) + " non è quantità × prezzo unitario (" +
                         cp1252::toUtf8(card.Quantita) + " × " + cp1252::toUtf8(card.Prezzo) + " = " +
                         cp1252::toUtf8(card.Importo) + ")" +
                         (priceGiven ? ": per mantenere l'importo lasciare vuoto il prezzo unitario" : ""));
    return false;
  }

  const Lettura& reading_;
  const OpzioniImportazione& options_;
  const std::unordered_set<std::string>& present_;
  const Momento& now_;
};

// Runs of consecutive numbers shrink: two become "4, 5", three or more "4–6". So [2, 3, 4, 7, 9,
// 10] gives "righe 2–4, 7, 9, 10", and a single number gives "riga 7".
std::string lineList(const std::vector<std::size_t>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(lines[i]);
    if (j > i) text += (j == i + 1 ? ", " : "–") + std::to_string(lines[j]);
    i = j + 1;
  }
  return (lines.size() == 1 ? "riga " : "righe ") + text;
}

}  // namespace

std::size_t SchedeImportate::quante(EsitoRiga esito) const {
  return static_cast<std::size_t>(
      std::count_if(righe.begin(), righe.end(), [esito](const RigaValutata& row) { return row.esito == esito; }));
}

std::string SchedeImportate::righeCon(EsitoRiga esito) const {
  std::vector<std::size_t> lines;
  for (const RigaValutata& row : righe)
    if (row.esito == esito) lines.push_back(row.riga);
  return lineList(lines);
}

const TSchedaSpesa& SchedeImportate::schedaDi(const RigaValutata& row) const {
  // Cards of rows to import were moved into schede, so they are read there through indiceScheda.
  return row.esito == EsitoRiga::DaImportare ? schede[row.indiceScheda] : row.scheda;
}

std::string ChiaveDoppione(const TSchedaSpesa& card, int currentYear) {
  const auto date = LeggiData(card.Data, currentYear);
  // A readable date is written in its normal form, otherwise the trimmed raw text is used. The
  // 0x1f separator keeps one part from running into the next. Time, quantity and the other fields
  // do not count.
  return (date ? date->data : Trim(card.Data)) + '\x1f' + Trim(card.Importo) + '\x1f' +
         MinuscoleAZ(Trim(card.Prodotto));
}

std::unordered_set<std::string> ChiaviPresenti(const std::string& archivePath, int currentYear) {
  std::unordered_set<std::string> keys;
  const LetturaSchede reading = LeggiSchede(archivePath, [&](const TSchedaSpesa& card, std::size_t) {
    keys.insert(ChiaveDoppione(card, currentYear));
    return true;
  });
  // A partial reading would give a partial key set and miss duplicates, so it throws instead.
  if (!reading.complete) FailFile("impossibile leggere l'archivio", archivePath, EIO);
  return keys;
}

SchedeImportate SchedeDaImportare(const std::vector<RigaImportazione>& rows, const OpzioniImportazione& options,
                                  const std::unordered_set<std::string>& present, const Momento& now) {
  const Lettura reading = readFile(rows, options);
  SchedeImportate imported;
  imported.intestazioni = reading.intestazioni;
  imported.segno = reading.segno;
  // The reported decimal mark is the amount column's, or the price column's when there is no
  // amount column.
  for (const std::size_t field : {kImporto, kPrezzo}) {
    const std::size_t column = reading.intestazioni.colonnaDi(field);
    if (!imported.decimali && column < reading.decimali.size()) imported.decimali = reading.decimali[column];
  }
  imported.rigaIntestazioni = rows[reading.intestazioni.indice].riga;
  for (const ColonnaImportata& column : reading.intestazioni.colonne)
    if (column.ruolo == RuoloColonna::Ignorata || column.ruolo == RuoloColonna::Entrate)
      imported.colonneIgnorate.push_back(column.intestazione);
  const RowReader reader(reading, options, present, now);
  for (std::size_t r = reading.intestazioni.indice + 1; r < rows.size(); ++r) {
    // Empty rows are skipped and get no entry.
    if (RigaVuota(rows[r])) continue;
    RigaValutata row = reader.read(rows[r]);
    const bool blocking =
        row.esito == EsitoRiga::Rifiutata || (row.esito == EsitoRiga::AltroAnno && !options.saltaAltriAnni);
    // Every blocking row is counted, but only the first kRifiutiElencati are listed. A row from
    // another year blocks unless saltaAltriAnni is set.
    if (blocking && ++imported.righeRifiutate <= kRifiutiElencati) {
      std::string reasons;
      for (const std::string& reason : row.motivi) reasons += (reasons.empty() ? "" : "; ") + reason;
      imported.rifiuti.push_back("riga " + std::to_string(row.riga) + ": " + reasons);
    }
    if (row.esito == EsitoRiga::DaImportare) {
      row.indiceScheda = imported.schede.size();
      imported.schede.push_back(std::move(row.scheda));
      // After the move the row no longer holds its card, and schedaDi finds it in schede.
      row.scheda = TSchedaSpesa{};
    }
    imported.righe.push_back(std::move(row));
  }
  return imported;
}

SchedeAggiunte AggiungiSchedeNuove(const std::string& archivePath, const std::vector<TSchedaSpesa>& cards,
                                   const std::vector<bool>& ancheDoppione, int currentYear) {
  // The archive is read again after being opened for writing, so cards stored since ChiaviPresenti
  // ran are caught as duplicates too.
  ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Scrittura);
  std::unordered_set<std::string> stored;
  while (const char* record = archive.ReadNextRecord())
    stored.insert(ChiaveDoppione(DecodeRecord(record), currentYear));
  std::vector<bool> leftOut(cards.size());
  SchedeAggiunte result;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // An ancheDoppione shorter than cards counts as false for the cards past its end.
    const bool wanted = i < ancheDoppione.size() && ancheDoppione[i];
    leftOut[i] = !wanted && stored.count(ChiaveDoppione(cards[i], currentYear));
    if (leftOut[i]) ++result.giaPresenti;
  }
  // Mostly none is left out, and a large import is not copied for that.
  std::vector<TSchedaSpesa> added;
  if (result.giaPresenti > 0)
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (!leftOut[i]) added.push_back(cards[i]);
  // Either the filtered copy or the input itself, so nothing is copied when no card is left out.
  const std::vector<TSchedaSpesa>& written = result.giaPresenti > 0 ? added : cards;
  result.aggiunte = written.size();
  // AppendAll is called only with at least one card; with none, prima stays 0.
  result.prima = written.empty() ? 0 : archive.AppendAll(written);
  archive.Close();
  return result;
}

std::string ElencoRifiuti(const SchedeImportate& imported) {
  std::string list;
  for (const std::string& refusal : imported.rifiuti) list += (list.empty() ? "" : "\n") + refusal;
  // Counted rows minus listed ones: 25 refused with 20 listed adds "e altre 5 righe".
  const std::size_t unlisted = imported.righeRifiutate - imported.rifiuti.size();
  if (unlisted > 0) list += "\ne altre " + std::to_string(unlisted) + (unlisted == 1 ? " riga" : " righe");
  return list;
}
