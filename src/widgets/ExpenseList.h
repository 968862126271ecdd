#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class QListWidget;
class QWidget;

// The expense lists of the register, the summary and the search: fixed-pitch
// rows on the pale green of the edit boxes (white for the search), every row
// the same size.
QListWidget* expenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold,
                         const QColor& background = QColor(192, 220, 192));

// Replaces the rows (Windows-1252 text) without announcing a selection
// change; each row carries the position of the card it stands for. rowSize
// gives every row its height and the horizontal scroll range.
void showRows(QListWidget* list, const std::vector<std::string>& rows, const std::vector<std::size_t>& cards,
              QSize rowSize);

// The card the row stands for; 0 when there is no such row.
std::size_t cardOfRow(const QListWidget* list, int row);

// The rows as they stand, back in Windows-1252 text, for printing.
std::vector<std::string> rowsOf(const QListWidget* list);
