#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "DateRules.h"

// contalia-cli importa FILE DATI [options]: the rows of a bank's or a
// spreadsheet's file as the year's cards, all of them or none, each row left
// out said so; --prova lists every row and writes nothing. Throws
// CommandError for a refusal.
int Importa(std::vector<std::string> args, std::ostream& out, const Momento& now);
