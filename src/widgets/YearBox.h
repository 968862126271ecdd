#pragma once

class QKeyEvent;
class QLineEdit;

// The year boxes take digits and every editing key; Enter is the window's to
// handle, any other printable character is refused with the window's own message.
enum class YearKey { Pass, Enter, Refused };

YearKey classifyYearKey(const QKeyEvent* key);

// At most four characters, digits only however the text arrives, so a year
// always names a file in the program's folder.
void makeYearBox(QLineEdit* box);
