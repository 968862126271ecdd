// The companion's listing, statistics, search and summary as whole
// processes, each against a whole process that only reads the archive
// (cat), interleaved run by run, at 1,000, 10,000 and 100,000 cards. The
// summary with a narrow filter (one type) and a broad one (five of six).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchArchive.h"
#include "BenchTiming.h"

extern char** environ;

namespace {

// Runs the program to its end with its output thrown away.
void run(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

struct Action {
  const char* what;
  std::vector<std::string> arguments;  // after the archive's name
  double goal;
};

}  // namespace

int main() {
  const std::vector<Action> actions = {
      {"elenco", {}, 2.5},
      {"statistiche", {}, 2.0},
      {"cerca, two criteria", {"Prodotto=latte", "Pagatore=mario"}, 2.0},
      {"riepilogo, one type, a year", {"Alimentari", "01/01/2024", "31/12/2024"}, 2.0},
      // "a" is in five types of the six, most of the year's cards
      {"riepilogo, five types of six, a year", {"a", "01/01/2024", "31/12/2024"}, 2.0},
  };
  printHeading("whole process", "read min");
  BenchArchive archive;
  for (const std::size_t cards : {1000u, 10000u, 100000u}) {
    archive.generate(cards);
    for (const Action& action : actions) {
      const std::string command = std::string(action.what).substr(0, std::string(action.what).find(','));
      std::vector<std::string> line = {CONTALIA_CLI, command, archive.path()};
      line.insert(line.end(), action.arguments.begin(), action.arguments.end());
      const AgainstFloor timing = timeAgainstFloor(
          9,
          [&] {
            run({"cat", archive.path()});
          },
          [&] { run(line); });
      printAgainstFloor(action.what, cards, timing, action.goal);
    }
  }
  return 0;
}
