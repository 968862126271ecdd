#pragma once

class QApplication;

// Before the application exists: the fixed layout follows the desktop's
// scale factor, which Qt reads from Xft.dpi or else from the screen, at
// 150 % as at 200 %; pictures are drawn for the screen's pixels.
void setUpHighDpi();

// What the program sets once for every window: its resources, Qt's own Italian texts for
// the standard buttons and dialogs, whatever the system language, with the print
// dialog's texts that Qt's catalogue lacks, and the program's icon on every window.
// Returns whether Qt's translations loaded.
bool setUpProgram(QApplication& app);
