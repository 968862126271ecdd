#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The chart's fonts, colours and fixed texts, shared by its layout and its painting.
namespace chartlook {

inline const char* const kFoot = "Tutti gli importi sono arrotondati all'euro.";

// Verdana bold, 29 pixels high.
QFont titleFont();
inline const QColor kTitleColour{0, 0, 255};
// Verdana, 11 pixels high: the foot, the legend and the marks.
QFont textFont();
inline const QColor kMarkFill{255, 255, 225};
// A slice's or bar's edge, and the shade of its faces turned away from the
// light: white and cream stay visible on white paper.
QColor edgeOf(const QColor& colour);
QColor shadeOf(const QColor& colour);

}  // namespace chartlook
