#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

class QListWidget;
class QWidget;

// The expense lists of the register and the summary: fixed-pitch rows on the
// pale green of the edit boxes, every row the same size.
QListWidget* expenseList(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold);

// Replaces the rows (Windows-1252 text) without announcing a selection
// change. rowSize gives every row its height and the horizontal scroll range.
void showRows(QListWidget* list, const std::vector<std::string>& rows, QSize rowSize);

// The rows as they stand, back in Windows-1252 text, for printing.
std::vector<std::string> rowsOf(const QListWidget* list);
