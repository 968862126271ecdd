#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// An action timed against its floor, each run of the action right after a
// run of the floor, so both meet the machine in the same state: the least
// disturbed figure and the typical one of each, in milliseconds.
struct InterleavedTimes {
  double floorMin;
  double floorMedian;
  double workMin;
  double workMedian;
};

template <typename Floor, typename Work, typename After>
InterleavedTimes timeInterleaved(int runs, Floor floor, Work work, After afterEachRun) {
  const auto time = [](auto&& task) {
    const auto start = std::chrono::steady_clock::now();
    task();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> floors;
  std::vector<double> works;
  for (int i = 0; i < runs; ++i) {
    floors.push_back(time(floor));
    works.push_back(time(work));
    afterEachRun();
  }
  const auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  return {*std::min_element(floors.begin(), floors.end()), median(floors),
          *std::min_element(works.begin(), works.end()), median(works)};
}

// The floor of a pass over an archive: read() the whole file into a buffer
// made ready beforehand, and nothing else. Returns the bytes read.
class PlainRead {
 public:
  explicit PlainRead(const std::string& path) : path_(path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) buffer_.assign(static_cast<std::size_t>(info.st_size), '\0');
  }
  std::size_t operator()() {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::size_t done = 0;
    for (ssize_t got; done < buffer_.size() && (got = ::read(fd, buffer_.data() + done, buffer_.size() - done)) > 0;)
      done += static_cast<std::size_t>(got);
    ::close(fd);
    return done;
  }

 private:
  std::string path_;
  std::vector<char> buffer_;
};
