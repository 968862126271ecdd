#pragma once

#include <QAbstractTableModel>

#include "ExportGrid.h"

// The export window's grid over the year's cards: one row a card, its
// position as the row heading, the field headings as the column headings.
// It holds the grid itself, compactly, and writes a cell's text only when
// the view asks for it. Before the first filling it shows 10 empty rows and
// no headings; an empty year, or an emptied grid, keeps the headings and
// the number of rows it had, with empty rows.
class ExportGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The archive's cards read afresh into the grid.
  void fill(const std::string& archivePath);
  // Lets the cards go: the grid looks as an empty year leaves it. The room
  // they took stays for the next filling.
  void clearCards();
  const GrigliaEsportazione& grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  GrigliaEsportazione grid_;
  int rows_ = 10;
  bool headings_ = false;
};
