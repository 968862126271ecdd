#pragma once

class QKeyEvent;

// Whether a key types a printable character. Editing keys carry control
// texts on X11 (Tab "\t", Delete "\x7f", Backspace "\b", Ctrl+A "\x01") and
// keep their usual job in every box; only printable characters go through
// the boxes' character filters.
bool typesCharacter(const QKeyEvent* key);
