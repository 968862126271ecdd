#pragma once

#include <QString>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "CliCommands.h"

// The companion run in process at a fixed moment, as the command line would
// run it, with what it printed.
namespace clirun {

inline const Momento kNow{2024, 3, 5, 9, 7, 0};

struct Run {
  int status;
  QString out;
  QString err;
};

inline Run run(const QStringList& args) {
  std::vector<std::string> words;
  for (const QString& a : args) words.push_back(a.toStdString());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(words, out, err, kNow);
  return {status, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

}  // namespace clirun
