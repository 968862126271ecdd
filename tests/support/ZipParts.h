#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// An office file put together part by part, as other programs write them.
using Parts = QMap<QString, QByteArray>;  // part name -> content

// A zip package of the parts, in memory.
QByteArray zipOf(const Parts& parts);
