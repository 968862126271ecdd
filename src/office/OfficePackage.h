#pragma once

#include <zip.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

// A new zip package written straight into a descriptor as it is compressed:
// neither the package nor a part given as a file is ever held whole in
// memory. The descriptor must start empty. Failures throw OfficeFileError,
// or the FileError of a failed write on the descriptor.
class OfficePackage {
 public:
  OfficePackage(int fd, const std::string& path);
  ~OfficePackage();
  OfficePackage(const OfficePackage&) = delete;
  OfficePackage& operator=(const OfficePackage&) = delete;

  void put(const std::string& name, std::string content);
  // The part's content read from the start of file, which the package takes and closes.
  void putFile(const std::string& name, FILE* file);
  // A part of another package as it is, without compressing it again; that
  // package stays open until finish().
  void copy(const std::string& name, zip_t* from, zip_uint64_t index);
  // Writes what remains and the package's directory.
  void finish();

 private:
  static zip_int64_t sink(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t write(const void* data, zip_uint64_t length);
  void add(const std::string& name, zip_source_t* source, bool compress);

  int fd_;
  std::string path_;
  zip_uint64_t offset_ = 0;  // where the next write goes
  zip_uint64_t size_ = 0;    // bytes written so far
  zip_error_t error_;
  std::exception_ptr writeFailure_;
  zip_t* archive_ = nullptr;
  std::vector<std::unique_ptr<std::string>> texts_;
};

// Throws OfficeFileError: what failed, and why as libzip tells it.
[[noreturn]] void FailPackage(const std::string& what, zip_error_t* error);
