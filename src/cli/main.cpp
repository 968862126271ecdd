#include <csignal>
#include <iostream>

#include "CliCommands.h"

int main(int argc, char* argv[]) {
  // Past a file-size limit a write fails like any other instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  return RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, Adesso());
}
