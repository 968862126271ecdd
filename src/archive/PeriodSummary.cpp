#include "PeriodSummary.h"

#include "ArchiveFile.h"
#include "DateRules.h"
#include "ListRows.h"
#include "RunningTotal.h"
#include "TextParts.h"

const char* const kNomiMesi[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                   "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

std::string NumeroMese(const std::string& name) {
  for (int i = 0; i < 12; ++i)
    if (Trim(name) == kNomiMesi[i]) return (i < 9 ? "0" : "") + std::to_string(i + 1);
  return {};
}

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

std::string MinuscoleAZ(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

Riepilogo CostruisciRiepilogo(const std::string& archivePath, const std::string& typeFilter, const std::string& start,
                              const std::string& end, int currentYear) {
  Riepilogo result{{}, {}, "0", "0", false, 0};
  const auto from = ConvertiData(start, currentYear);
  const auto to = ConvertiData(end, currentYear);
  if (!from || !to) return result;
  const std::string filter = MinuscoleAZ(Trim(typeFilter));
  SommaProgressiva sum("0");
  const auto stop = [&](std::size_t unreadable) {
    result.total = sum.Parziale();
    result.unreadableCard = unreadable;
    return result;
  };
  try {
    ArchivioSpese archive = ArchivioSpese::ApriArchivio(archivePath, Accesso::Lettura);
    TSchedaSpesa card;
    while (archive.ReadNext(card)) {
      const auto date = ConvertiData(card.Data, currentYear);
      if (!date) return stop(archive.Position());
      if (*date < *from || *to < *date) continue;
      if (MinuscoleAZ(Trim(card.Tipologia)).find(filter) == std::string::npos) continue;
      result.rows.push_back(RigaRiepilogo(card));
      result.cards.push_back(archive.Position());
      if (!sum.Aggiungi(card.Importo)) return stop(archive.Position());
    }
    archive.Close();
  } catch (const ArchiveError&) {
    return stop(0);
  }
  result.count = std::to_string(result.rows.size());
  result.total = sum.Finale().value_or(sum.Parziale());
  result.complete = true;
  return result;
}
