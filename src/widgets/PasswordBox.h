#pragma once

class QLineEdit;

// A masked password box: a dot per character in a bold font of the given
// pixel size, white, yellow while focused, at most 230 characters the
// password store can hold.
void makePasswordBox(QLineEdit* box, int pixelSize);
