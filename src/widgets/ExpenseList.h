#pragma once

#include <QColor>
#include <QListView>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>

#include "RowStore.h"

class ExpenseRowsModel;

// The expense lists of the register, the summary and the search: fixed-pitch
// rows on the pale green of the edit boxes (white for the search), every row
// the same size. The list holds its rows compactly and writes each one only
// when it is painted, so a whole year shows at once.
class ExpenseList : public QListView {
  Q_OBJECT

 public:
  ExpenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold,
              const QColor& background = QColor(192, 220, 192));

  // Replaces the rows without announcing a selection change. rowSize gives
  // every row its height and the horizontal scroll range. Returns the rows
  // replaced, whose room the next listing may reuse.
  RowStore showRows(RowStore rows, QSize rowSize);
  const RowStore& rows() const;
  void clear();

  int count() const;
  int currentRow() const;  // -1 when no row is current
  void setCurrentRow(int row);
  // The row's text as shown; empty for no such row.
  QString rowText(int row) const;
  // The card the row stands for; 0 when there is no such row.
  std::size_t cardOfRow(int row) const;
  QRect rowRect(int row) const;

 signals:
  void currentRowChanged(int row);
  void rowClicked(int row);
  void rowDoubleClicked(int row);

 private:
  ExpenseRowsModel* model_;
};
