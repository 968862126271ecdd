#pragma once

#include <cstddef>
#include <string>

// A generated archive of realistic cards in a temporary folder of its own,
// removed with everything left in the folder when the benchmark ends.
class BenchArchive {
 public:
  // With cards > 0 the archive is generated at once.
  explicit BenchArchive(std::size_t cards = 0);
  ~BenchArchive();
  BenchArchive(const BenchArchive&) = delete;
  BenchArchive& operator=(const BenchArchive&) = delete;

  // (Re)writes the archive with n cards and warms the page cache.
  void generate(std::size_t cards);
  const std::string& path() const { return path_; }
  // A file name in the same folder, for what a benchmark writes.
  std::string file(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
  std::string path_;
};
