#pragma once

#include <QRect>

class QFrame;
class QWidget;

// A sunken bevel around a control, as the dialogs frame their boxes and buttons.
QFrame* bevel(QWidget* parent, const QRect& geometry);
