#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "ImportCards.h"

// What the checked rows of a preview come to, and what is left out.
struct ImportCounts {
  std::size_t checked = 0;
  long long checkedCents = 0;
  std::size_t duplicates = 0;
  std::size_t income = 0;  // income and refunds
  std::size_t otherYears = 0;
  std::size_t refused = 0;
  bool checkedRefused = false;
};

// The rows of a file to import, one line each: a check box, the file's
// line, what becomes of the row, and the card it makes. A row to import
// starts checked; a duplicate may be checked; no other row can be. Rows
// that will not be imported are greyed.
class ImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void show(SchedeImportate imported);
  void clear();
  const SchedeImportate& imported() const { return imported_; }
  ImportCounts counts() const;
  // The cards of the checked rows in file order, and which of them the
  // user chose although they are duplicates.
  std::vector<TSchedaSpesa> checkedCards() const;
  std::vector<bool> checkedDuplicates() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void checksChanged();

 private:
  bool checkable(const RigaValutata& row) const;
  QString stateOf(const RigaValutata& row) const;
  QString wholeRow(int row) const;

  SchedeImportate imported_;
  std::vector<bool> checked_;
};
