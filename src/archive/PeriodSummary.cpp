/*
 * Builds the period summary. The interval is checked first, then the archive is read once, and
 * each card whose date lies in the interval and whose type contains the filter is listed and its
 * amount added to a running sum. Both CostruisciRiepilogo overloads share summarise and differ
 * only in where the rows go: one keeps them in a RowStore, the other passes each one to a sink.
 * The total is completed to two decimals only when the reading completed.
 */
#include "PeriodSummary.h"

#include "DateRules.h"
#include "ListRows.h"
#include "RunningTotal.h"
#include "TextParts.h"

std::string DataDaElenchi(const std::string& day, const std::string& monthName, const std::string& year) {
  // NumeroMese turns the month name into its number, while the day and the year are only trimmed.
  return Trim(day) + "/" + NumeroMese(monthName) + "/" + Trim(year);
}

std::optional<RifiutoIntervallo> VerificaIntervallo(const std::string& start, const std::string& end, int currentYear) {
  const auto invalid = [](const std::string& date) {
    return "Attenzione: la data " + date +
           " non esiste.\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.";
  };
  const auto from = ConvertiData(start, currentYear);
  if (!from) return RifiutoIntervallo{RifiutoIntervallo::Inizio, invalid(start)};
  const auto to = ConvertiData(end, currentYear);
  if (!to) return RifiutoIntervallo{RifiutoIntervallo::Fine, invalid(end)};
  // The start date is checked before the end date, so the refusal names the first bad one. Equal
  // dates pass as a one-day interval.
  if (*to < *from)
    return RifiutoIntervallo{RifiutoIntervallo::Ordine,
                             "Attenzione: la data di fine intervallo (" + end +
                                 ") non può essere anteriore a quella di inizio intervallo (" + start +
                                 ").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
                                 "intervallo di tempo valido."};
  return std::nullopt;
}

namespace {

// list(card, position) lists each card of the period and type; counted,
// when given, is told the archive's number of cards first.
template <typename List>
Riepilogo summarise(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                    const std::string& end, int currentYear, List list,
                    const std::function<void(std::size_t cards)>& counted = nullptr) {
  Riepilogo result;
  const auto from = ConvertiData(start, currentYear);
  const auto to = ConvertiData(end, currentYear);
  // Unreadable bounds return the default result: count and total "0", not complete, and lettura
  // not opened.
  if (!from || !to) return result;
  const std::string filter = MinuscoleAZ(Trim(typeFilter));
  SommaProgressiva sum("0");
  std::size_t listed = 0;
  result.lettura = LeggiRecord(
      archivePath,
      [&](const RecordView& card, std::size_t position) {
        const auto date = ConvertiData(card[Campo::Data], currentYear);
        // Returning false ends the reading at this card, and returning true reads on. An
        // unreadable date stops the listing, while a card outside [from, to] or of another type is
        // only skipped.
        if (!date) return false;
        if (*date < *from || *to < *date) return true;
        if (!ContainsLowerAZ(card[Campo::Tipologia], filter)) return true;
        list(card, position);
        ++listed;
        // An unreadable amount also stops the reading, but only after the card's row has been
        // listed.
        return sum.Aggiungi(card[Campo::Importo]);
      },
      counted);
  result.total = sum.Parziale();
  // After an early stop, count stays "0" and the total is the running sum as it stood.
  if (!result.lettura.complete) return result;
  result.count = std::to_string(listed);
  result.total = sum.Finale().value_or(sum.Parziale());
  result.complete = true;
  return result;
}

}  // namespace

Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear) {
  RowStore rows;
  // Room is reserved once, before any row is added, from the archive's card count, with
  // kRigaRiepilogoMassima bytes per card.
  Riepilogo result = summarise(
      archivePath, typeFilter, start, end, currentYear,
      [&rows](const RecordView& card, std::size_t position) {
        rows.add(position, [&card](std::string& out) { AggiungiRigaRiepilogo(card, out); });
      },
      [&rows](std::size_t cards) { rows.reserve(cards, cards * kRigaRiepilogoMassima); });
  result.rows = std::move(rows);
  return result;
}

Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear, const RowSink& sink) {
  // One buffer is reused for every row, so the view the sink receives is valid only during its
  // call.
  std::string row;
  return summarise(archivePath, typeFilter, start, end, currentYear, [&](const RecordView& card, std::size_t position) {
    row.clear();
    AggiungiRigaRiepilogo(card, row);
    sink(position, row);
  });
}
