#include "ExportGrid.h"

#include "Cp1252.h"
#include "TextParts.h"

RigaGriglia IntestazioniGriglia() {
  return {"",
          " Prodotto o servizio",
          " Data",
          " Ora",
          " Ricevuta, fattura o scontrino",
          " Quantit\xe0",
          " Prezzo unitario",
          " Importo totale",
          " Unit\xe0 di misura",
          " Tipologia spesa",
          " Pagatore",
          " Beneficiario",
          " Modalit\xe0 di pagamento"};
}

GrigliaEsportazione CaricaGriglia(const std::string& archivePath) {
  GrigliaEsportazione grid;
  grid.lettura = LeggiSchede(archivePath, [&grid](const TSchedaSpesa& card, std::size_t position) {
    RigaGriglia row;
    row[0] = std::to_string(position);
    for (std::size_t i = 0; i < kFieldCount; ++i) row[i + 1] = Trim(card.*kFields[i].member);
    grid.cards.push_back(std::move(row));
    return true;
  });
  return grid;
}

std::vector<std::vector<std::string>> TestiGriglia(const GrigliaEsportazione& grid, bool trimmed) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(grid.cards.size() + 1);
  const auto add = [&](const RigaGriglia& row) {
    std::vector<std::string> cells;
    cells.reserve(kColonneGriglia);
    for (const std::string& cell : row) cells.push_back(cp1252::toUtf8(trimmed ? Trim(cell) : cell));
    texts.push_back(std::move(cells));
  };
  add(IntestazioniGriglia());
  for (const RigaGriglia& row : grid.cards) add(row);
  return texts;
}
