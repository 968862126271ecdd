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

void showRows(QListWidget* list, const std::vector<std::string>& rows, QSize rowSize) {
  const QSignalBlocker quiet(list);
  list->clear();
  QStringList texts;
  texts.reserve(static_cast<int>(rows.size()));
  for (const std::string& row : rows) texts << fromAnsi(row);
  list->addItems(texts);
  // Uniform rows all take the size of the first.
  if (QListWidgetItem* first = list->item(0)) first->setSizeHint(rowSize);
}

std::vector<std::string> rowsOf(const QListWidget* list) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) rows.push_back(toAnsi(list->item(i)->text()));
  return rows;
}
