/*
 * Lays out a printed list as a flat sequence of text and page-break operations, and builds the
 * settings for the three printed lists. ImpaginaStampa moves y down the page: the rule and
 * headers, then double-spaced rows that break to a new page near the bottom, then the footer,
 * which moves whole to a new page when it would not fit. Line heights come from AltezzaRiga, and
 * the fixed offsets are scaled from 600 dpi by dots.
 */
#include "PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeft = 150;
constexpr int kLayoutDpi = 600;  // the fixed offsets are dots of a 600 dpi printer

// A fixed offset at this printer's resolution, so text keeps its place
// against font heights, which grow with the resolution.
int dots(int dotsAt600, int dpi) { return static_cast<int>(std::lround(double(dotsAt600) * dpi / kLayoutDpi)); }

// An 8-point footer line whose empty text is replaced by the stamp when the copy is laid out.
RigaPiede stampLine(int advance, int offset) { return {8, advance, offset, {}, true}; }

}  // namespace

// A point is 1/72 inch, so a 12-point line at 600 dpi is 12 × 600 / 72 = 100 dots.
int AltezzaRiga(int size, int dpi) { return static_cast<int>(std::lround(size * dpi / 72.0)); }

std::string TimbroStampa(const Momento& now) {
  return "Stampa eseguita in data " + TestoData(now) + " alle ore " + TestoOraLunga(now);
}

std::vector<OperazioneStampa> ImpaginaStampa(const ImpostazioniStampa& settings, int pageHeight, int dpi,
                                             const std::string& stamp) {
  const auto h = [dpi](int size) { return AltezzaRiga(size, dpi); };
  std::vector<OperazioneStampa> ops;
  const int left = dots(kLeft, dpi);
  const auto print = [&](int size, int y, const std::string& text) { ops.push_back({false, size, left, y, text}); };

  // The first rule sits two 14-point heights down, and each header is followed by another 14-point
  // rule.
  int y = 2 * h(14);
  print(14, y, settings.rule);
  for (const std::string& header : settings.headers) {
    y += h(12);
    print(12, y, header);
    y += h(12);
    print(14, y, settings.rule);
  }
  y += 3 * h(8);
  for (const std::string& row : settings.rows) {
    // A row that would start within three 8-point heights of the page bottom goes to a new page,
    // which restarts at two 8-point heights.
    if (y >= pageHeight - 3 * h(8)) {
      ops.push_back({true, 0, 0, 0, {}});
      y = 2 * h(8);
    }
    print(8, y, row);
    y += 2 * h(8);
  }

  // Where the footer would end, to keep it whole on one page.
  int bottom = y;
  // A dry run of the footer finds its lowest extent (the deepest line's y plus its offset plus its
  // height) without printing anything.
  int probe = y;
  for (const RigaPiede& line : settings.footer) {
    probe += line.advance ? h(line.advance) : 0;
    bottom = std::max(bottom, probe + dots(line.offset, dpi) + h(line.size));
  }
  if (bottom > pageHeight) {
    ops.push_back({true, 0, 0, 0, {}});
    y = 2 * h(8);
  }
  for (const RigaPiede& line : settings.footer) {
    y += line.advance ? h(line.advance) : 0;
    // An offset lowers only the printed line and does not advance y, so the following lines
    // advance from y itself.
    print(line.size, y + dots(line.offset, dpi), line.stamp ? stamp : line.text);
  }
  return ops;
}

ImpostazioniStampa StampaConto(const std::string& title, std::vector<std::string> rows, const std::string& total) {
  const std::string rule(50, '-');
  return {"Si vuole stampare il presente conto delle spese annuali?",
          false,
          rule,
          {title},
          std::move(rows),
          {{14, 0, 0, rule}, {12, 12, 0, "TOTALE SPESE:  \x80 " + total}, {14, 12, 0, rule}, stampLine(8, 150)}};
}

ImpostazioniStampa StampaRiepilogo(const std::string& year, const std::string& type, const std::string& period,
                                   std::vector<std::string> rows, const std::string& count, const std::string& total) {
  return {"Si vuole stampare il presente riepilogo?",
          true,
          std::string(47, '-'),
          {"Riepilogo spese dell'anno " + year, "Tipologia spesa:     " + type, "Periodo selezionato: " + period},
          std::move(rows),
          {{8, 0, 150, "Totale voci in elenco:  " + count},
           {8, 0, 250, "Totale spese sostenute: " + total},
           {8, 0, 350, std::string(52, '_')},
           stampLine(0, 550)}};
}

ImpostazioniStampa StampaRicerca(std::vector<std::string> rows) {
  const std::string rule(17, '-');
  return {"Si vuole stampare il presente elenco?",
          true,
          rule,
          {"Elenco spese annuali"},
          std::move(rows),
          {{8, 0, 50, std::string(20, '_')}, stampLine(0, 150)}};
}
