#pragma once

class QApplication;

// What the program sets once for every window: its resources, Qt's own Italian texts for
// the standard buttons and dialogs, whatever the system language, with the print
// dialog's texts that Qt's catalogue lacks, and the program's icon on every window.
// Returns whether Qt's translations loaded.
bool setUpProgram(QApplication& app);
