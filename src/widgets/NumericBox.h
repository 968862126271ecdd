#pragma once

#include <QString>

class QLineEdit;

// Makes a box numeric: each typed key goes through the numeric key filter
// (digits and one comma; a text over the limit falls back to defaultText),
// pasted text is held to digits and one comma, and a long figure is drawn
// smaller rather than cut.
void makeNumeric(QLineEdit* box, const QString& defaultText);
