#include "BenchTiming.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return {};
  const std::size_t middle = values.size() / 2;
  const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return {values.front(), median};
}

void plainRead(const std::string& path) {
  static std::vector<char> buffer(1 << 20);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  ::close(fd);
}

double peakMemoryMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void printAgainstFloor(const char* what, std::size_t cards, const AgainstFloor& timing, double goal) {
  const char* verdict = cards != kJudgedCards ? "" : timing.ratio.median <= goal ? "met" : "NOT met";
  std::printf("%-38s %7zu %9.2f %9.2f %9.2f %9.2f %7.2fx %6.2fx  %s\n", what, cards, timing.action.min,
              timing.action.median, timing.floor.min, timing.floor.median, timing.ratio.median, goal, verdict);
}
