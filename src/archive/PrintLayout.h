#pragma once

#include <string>
#include <vector>

#include "DateRules.h"

// The printed-list frame shared by every printed list: a rule line, header
// lines between rule lines, the list's rows double-spaced in a fixed-pitch
// font, then a footer. Positions are printer dots from the top left of the
// printable area; line heights come from the font size and the printer's
// vertical resolution, never from font metrics. The fixed offsets are dots
// at 600 dpi, scaled to the printer's resolution.

// One footer line: the font size it is printed in, the height added to y
// before it (h of that size; 0 for none), and its offset below y.
struct RigaPiede {
  int size;
  int advance;
  int offset;
  std::string text;
  bool stamp = false;  // the print stamp, written when the copy is printed
};

struct ImpostazioniStampa {
  std::string question;
  bool landscape;
  std::string rule;
  std::vector<std::string> headers;
  std::vector<std::string> rows;
  std::vector<RigaPiede> footer;
};

struct OperazioneStampa {
  bool newPage;  // start a new page; the other fields are unused
  int size;
  int x;
  int y;
  std::string text;
};

// h(s): the height of an s-point font in dots at this vertical resolution.
int AltezzaRiga(int size, int dpi);

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:nn:ss".
std::string TimbroStampa(const Momento& now);

// The whole of one copy. A footer that would run below the printable area
// starts on a new page instead of being cut off.
std::vector<OperazioneStampa> ImpaginaStampa(const ImpostazioniStampa& settings, int pageHeight, int dpi,
                                             const std::string& stamp);

// The three printed lists. Texts are Windows-1252, as the lists show them.
ImpostazioniStampa StampaConto(const std::string& title, std::vector<std::string> rows, const std::string& total);
ImpostazioniStampa StampaRiepilogo(const std::string& year, const std::string& type, const std::string& period,
                                   std::vector<std::string> rows, const std::string& count, const std::string& total);
ImpostazioniStampa StampaRicerca(std::vector<std::string> rows);
