/*
 * Shared benchmark helpers. spreadOf reduces timings to their least and median values, plainRead
 * is the floor pass, peakMemoryMiB reads VmHWM, and the print functions lay out columns that line
 * up with printHeading.
 */
#include "BenchTiming.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

// The vector is taken by copy and sorted. An even count averages the two middle values: {4,1,3,2}
// sorts to 1,2,3,4 and gives min 1, median (2+3)/2 = 2.5. An empty vector gives zeros.
Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  if (values.empty()) return {};
  const std::size_t middle = values.size() / 2;
  const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return {values.front(), median};
}

void plainRead(const std::string& path) {
  // The static buffer is allocated on the first call only, so later floors time no allocation.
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

void printHeading(const char* first, const char* floor) {
  std::printf("%-38s %7s %9s %9s %9s %9s  %-20s %6s\n", first, "cards", "min ms", "median", floor, "median",
              "ratio, median a set", "goal");
}

void printAgainstFloor(const char* what, std::size_t cards, const AgainstFloor& timing, double goal) {
  std::string ratios;
  bool met = true;
  for (const double ratio : timing.setRatios) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%.2f", ratios.empty() ? "" : " ", ratio);
    ratios += text;
    // The goal is met only if every set's median ratio is within it, but a verdict is printed only
    // at kJudgedCards.
    met = met && ratio <= goal;
  }
  ratios += "x";
  const char* verdict = cards != kJudgedCards ? "" : met ? "met" : "NOT met";
  std::printf("%-38s %7zu %9.2f %9.2f %9.2f %9.2f  %-20s %5.2fx  %s\n", what, cards, timing.action.min,
              timing.action.median, timing.floor.min, timing.floor.median, ratios.c_str(), goal, verdict);
}
