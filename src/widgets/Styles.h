#pragma once

#include <QString>

// The colours and fonts the windows share, in one place. The edit boxes'
// pale green and focus yellow live with their routine in EditBoxes.h.
namespace styles {

// The working panel of a full-screen window.
inline const QString kPanel = "background: #f4f1ea; border: 1px solid #8a9bb0; border-radius: 6px;";
// A framed block of boxes inside a panel.
inline const QString kBlock = "background: #e8eef4; border: 1px solid #a9b8c9; border-radius: 4px;";
// A titled group of inputs.
inline const QString kGroup =
    "QGroupBox { color: #1d3557; font-size: 13px; font-weight: bold; border: 1px solid #8a9bb0;"
    " border-radius: 4px; margin-top: 10px; background: #ffffff; }"
    " QGroupBox::title { subcontrol-origin: margin; left: 10px; }";
// Captions above boxes, section titles and running text.
inline const QString kCaption = "color: #1d3557; font-size: 12px;";
inline const QString kTitle = "color: #1d3557; font-size: 13px; font-weight: bold;";
inline const QString kText = "color: #1d3557; font-size: 14px; border: none; background: transparent;";
// A value shown in a white box: positions, counts and totals.
inline const QString kValue =
    "color: #1d3557; font-size: 14px; font-weight: bold; background: white; border: 1px solid #a9b8c9;";

}  // namespace styles
