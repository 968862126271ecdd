#pragma once

#include <QString>
#include <string>
#include <string_view>

// Between the boxes' Unicode text and the archive's Windows-1252 text. The
// boxes refuse characters the code page cannot hold, so toAnsi loses nothing
// for text typed there; anything else becomes "?".
std::string toAnsi(const QString& text);
QString fromAnsi(std::string_view text);
