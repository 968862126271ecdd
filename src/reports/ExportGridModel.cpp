#include "ExportGridModel.h"

#include "AnsiText.h"

void ExportGridModel::fill(const GrigliaEsportazione& grid) {
  beginResetModel();
  grid_ = grid;
  if (!grid_.cards.empty()) {
    rows_ = static_cast<int>(grid_.cards.size());
    headings_ = true;
  }
  endResetModel();
}

int ExportGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ExportGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kColonneGriglia) - 1;
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= grid_.cards.size()) return QString();
  return fromAnsi(grid_.cards[row][static_cast<std::size_t>(index.column()) + 1]);
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return headings_ ? fromAnsi(IntestazioniGriglia()[static_cast<std::size_t>(section) + 1]) : QString();
  const auto row = static_cast<std::size_t>(section);
  return row < grid_.cards.size() ? fromAnsi(grid_.cards[row][0]) : QString();
}
