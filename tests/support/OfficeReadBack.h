#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the cells back out of an exported file, so tests compare what was
// written with texts spelled out. Rows of cells, the first row first; a
// workbook row is as long as its last cell.
QList<QStringList> workbookCells(const QString& path);

// The export's heading row spelled out: an empty corner, then the twelve
// headings, each with the blank the grid shows before it or without it.
QStringList exportHeadings(bool blank);
QList<QStringList> documentCells(const QString& path);
