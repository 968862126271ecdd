#include "ExpenseList.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <utility>

#include "AnsiText.h"

// The rows as the view asks for them: a row's text becomes a QString only
// while it is painted or asked for.
class ExpenseRowsModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return fromAnsi(rows[static_cast<std::size_t>(index.row())]);
  }
  // Returns the old rows: swapped out, so that their memory leaves with
  // them (an empty store moved in would leave it held).
  RowStore replace(RowStore replacement) {
    beginResetModel();
    std::swap(rows, replacement);
    endResetModel();
    return replacement;
  }

  RowStore rows;
};

namespace {

// Every row exactly the size given, so the list scrolls to the right end of
// the longest row and nothing is elided; the whole row, which is wider than
// the list, is its tooltip.
class ExpenseRows : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize size;
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return size; }
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString().trimmed(), view->viewport(),
                       option.rect);
    return true;
  }
};

}  // namespace

ExpenseList::ExpenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold,
                         const QColor& background)
    : QListView(parent), model_(new ExpenseRowsModel(this)) {
  setObjectName(name);
  setGeometry(geometry);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  setFont(font);
  setUniformItemSizes(true);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setStyleSheet(QString("QListView { background: %1; border: 1px solid #7b8ea3; }").arg(background.name()));
  setItemDelegate(new ExpenseRows(this));
  setModel(model_);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowClicked(index.row()); });
  connect(this, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

RowStore ExpenseList::showRows(RowStore rows, QSize rowSize) {
  const QSignalBlocker quiet(this);
  const QSignalBlocker quietSelection(selectionModel());
  static_cast<ExpenseRows*>(itemDelegate())->size = rowSize;
  RowStore replaced = model_->replace(std::move(rows));
  horizontalScrollBar()->setValue(0);  // a new listing starts at the left
  return replaced;
}

const RowStore& ExpenseList::rows() const { return model_->rows; }

void ExpenseList::clear() {
  const QSignalBlocker quiet(this);
  const QSignalBlocker quietSelection(selectionModel());
  model_->replace(RowStore());
}

int ExpenseList::count() const { return model_->rowCount(); }

int ExpenseList::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void ExpenseList::setCurrentRow(int row) { setCurrentIndex(model_->index(row)); }

QString ExpenseList::rowText(int row) const { return model_->index(row).data().toString(); }

std::size_t ExpenseList::cardOfRow(int row) const {
  return row >= 0 && row < count() ? model_->rows.card(static_cast<std::size_t>(row)) : 0;
}

QRect ExpenseList::rowRect(int row) const { return visualRect(model_->index(row)); }

#include "ExpenseList.moc"
