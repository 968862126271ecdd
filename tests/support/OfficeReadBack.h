#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the cells back out of an exported file, so tests compare what was
// written with texts spelled out. Rows of cells, the first row first; a
// workbook row is as long as its last cell.
QList<QStringList> workbookCells(const QString& path);
QList<QStringList> documentCells(const QString& path);
