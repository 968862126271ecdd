#pragma once

#include <QFont>
#include <QString>

class QLineEdit;

// The font in which text fits into room pixels: font itself when it does,
// otherwise the same font a pixel smaller at a time (never below 6 pixels).
QFont fontFitting(QFont font, const QString& text, int room);

// Keeps the box's text whole in sight: a text wider than the box is drawn in
// a smaller font, so no digit of a figure scrolls out of view.
void keepTextWhole(QLineEdit* box);
