#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "DateRules.h"

// Runs one command of contalia-cli (args without the program name) and
// returns the exit status. Output is UTF-8; the archive holds Windows-1252.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Momento& now);
