#include "ExpenseList.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "AnsiText.h"

namespace {

// Every row exactly the size given, so the list scrolls to the right end of
// the longest row and nothing is elided; the whole row, which is wider than
// the list, is its tooltip.
class ExpenseRows : public QStyledItemDelegate {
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

ExpenseRows* delegateOf(QListWidget* list) { return static_cast<ExpenseRows*>(list->itemDelegate()); }

}  // namespace

QListWidget* expenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold,
                         const QColor& background) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  list->setFont(font);
  list->setUniformItemSizes(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setStyleSheet(QString("QListWidget { background: %1; border: 1px solid #7b8ea3; }").arg(background.name()));
  list->setItemDelegate(new ExpenseRows(list));
  return list;
}

void showRows(QListWidget* list, const std::vector<std::string>& rows, const std::vector<std::size_t>& cards,
              QSize rowSize) {
  const QSignalBlocker quiet(list);
  list->clear();
  QStringList texts;
  texts.reserve(static_cast<int>(rows.size()));
  for (const std::string& row : rows) texts << fromAnsi(row);
  delegateOf(list)->size = rowSize;
  list->addItems(texts);
  list->horizontalScrollBar()->setValue(0);  // a new listing starts at the left
  for (int i = 0; i < list->count() && i < static_cast<int>(cards.size()); ++i)
    list->item(i)->setData(Qt::UserRole, static_cast<qulonglong>(cards[static_cast<std::size_t>(i)]));
}

std::vector<std::string> rowsOf(const QListWidget* list) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) rows.push_back(toAnsi(list->item(i)->text()));
  return rows;
}

std::size_t cardOfRow(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item ? static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()) : 0;
}
