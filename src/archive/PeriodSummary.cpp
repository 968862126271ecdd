#include "PeriodSummary.h"

#include "DateRules.h"
#include "ListRows.h"
#include "RunningTotal.h"
#include "TextParts.h"

std::string DataDaElenchi(const std::string& day, const std::string& monthName, const std::string& year) {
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
  if (*to < *from)
    return RifiutoIntervallo{RifiutoIntervallo::Ordine,
                             "Attenzione: la data di fine intervallo (" + end +
                                 ") non può essere anteriore a quella di inizio intervallo (" + start +
                                 ").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
                                 "intervallo di tempo valido."};
  return std::nullopt;
}

Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear) {
  RowStore rows;
  Riepilogo result = CostruisciRiepilogo(archivePath, typeFilter, start, end, currentYear,
                                         [&rows](std::size_t card, std::string_view row) { rows.add(row, card); });
  result.rows = std::move(rows);
  return result;
}

Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear, const RowSink& sink) {
  Riepilogo result;
  const auto from = ConvertiData(start, currentYear);
  const auto to = ConvertiData(end, currentYear);
  if (!from || !to) return result;
  const std::string filter = MinuscoleAZ(Trim(typeFilter));
  SommaProgressiva sum("0");
  std::size_t listed = 0;
  std::string row;
  result.lettura = LeggiRecord(archivePath, [&](const RecordView& card, std::size_t position) {
    const auto date = ConvertiData(card[Campo::Data], currentYear);
    if (!date) return false;
    if (*date < *from || *to < *date) return true;
    if (!ContainsLowerAZ(card[Campo::Tipologia], filter)) return true;
    row.clear();
    AggiungiRigaRiepilogo(card, row);
    sink(position, row);
    ++listed;
    return sum.Aggiungi(card[Campo::Importo]);
  });
  result.total = sum.Parziale();
  if (!result.lettura.complete) return result;
  result.count = std::to_string(listed);
  result.total = sum.Finale().value_or(sum.Parziale());
  result.complete = true;
  return result;
}
