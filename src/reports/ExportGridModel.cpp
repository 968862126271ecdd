/*
 * A Qt table model over GrigliaEsportazione: fill and clearCards wrap each change to the grid in a
 * model reset, so attached views reread everything. rows_ and headings_ hold the row count and
 * whether headings show, and they change only when a filling finds cards.
 */
#include "ExportGridModel.h"

#include "AnsiText.h"

void ExportGridModel::fill(const std::string& archivePath) {
  beginResetModel();
  grid_.carica(archivePath);
  // An empty year leaves rows_ and headings_ as the last filling set them.
  if (!grid_.empty()) {
    rows_ = static_cast<int>(grid_.size());
    headings_ = true;
  }
  endResetModel();
}

void ExportGridModel::clearCards() {
  beginResetModel();
  grid_.svuota();
  endResetModel();
}

int ExportGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ExportGridModel::columnCount(const QModelIndex& parent) const {
  // One column fewer than kColonneGriglia; the column headings are taken from one place further on
  // in the heading list.
  return parent.isValid() ? 0 : static_cast<int>(kColonneGriglia) - 1;
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  // Rows kept from an earlier filling beyond the present cards show as empty.
  if (row >= grid_.size()) return QString();
  return fromAnsi(grid_.campo(row, static_cast<std::size_t>(index.column())));
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return headings_ ? fromAnsi(IntestazioniGriglia()[static_cast<std::size_t>(section) + 1]) : QString();
  // The row heading is the card's position counted from 1, and empty for a row past the cards.
  return static_cast<std::size_t>(section) < grid_.size() ? QString::number(section + 1) : QString();
}
