#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

// Best of several runs, in milliseconds: the least disturbed figure.
template <typename Work>
double bestMilliseconds(int runs, Work work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() < best) best = elapsed.count();
  }
  return best;
}

// The floor every archive pass is measured against: read the file
// sequentially and sum its bytes.
inline std::uint64_t sumFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  static char buffer[1 << 16];
  std::uint64_t sum = 0;
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < got; ++i) sum += static_cast<unsigned char>(buffer[i]);
  ::close(fd);
  return sum;
}
