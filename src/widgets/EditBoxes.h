#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QWidget;

namespace editbox {

// Pale green of every edit box, and the yellow of the box being edited.
const QColor kIdle(192, 220, 192);
const QColor kFocused(255, 255, 0);

// Paints the box in idleColour, and yellow while it has the focus.
void paintFocusColours(QWidget* box, const QColor& idleColour = kIdle);

// Enter in a box moves the focus to the next box of the cycle (the last to
// the first); the key is not inserted.
void chainEnter(const QList<QWidget*>& cycle);

// Enter in box moves the focus to next.
void moveOnEnter(QWidget* box, QWidget* next);

}  // namespace editbox
