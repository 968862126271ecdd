#include "ExpenseList.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "AnsiText.h"

QListWidget* expenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  list->setFont(font);
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setStyleSheet("QListWidget { background: rgb(192, 220, 192); border: 1px solid #7b8ea3; }");
  return list;
}

void showRows(QListWidget* list, const std::vector<std::string>& rows, const std::vector<std::size_t>& cards,
              QSize rowSize) {
  const QSignalBlocker quiet(list);
  list->clear();
  QStringList texts;
  texts.reserve(static_cast<int>(rows.size()));
  for (const std::string& row : rows) texts << fromAnsi(row);
  list->addItems(texts);
  for (int i = 0; i < list->count() && i < static_cast<int>(cards.size()); ++i)
    list->item(i)->setData(Qt::UserRole, static_cast<qulonglong>(cards[static_cast<std::size_t>(i)]));
  // Uniform rows all take the size of the first.
  if (QListWidgetItem* first = list->item(0)) first->setSizeHint(rowSize);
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
