#pragma once

#include <stdio.h>  // open_memstream

#include <cstdio>
#include <cstdlib>
#include <string>

// A C stream whose bytes are kept in memory, for the console to write to
// in place of a standard stream.
class memory_stream {
 public:
  memory_stream() : file_(open_memstream(&buffer_, &size_)) {
    if (file_ == nullptr) std::abort();
  }
  ~memory_stream() {
    std::fclose(file_);
    std::free(buffer_);
  }
  memory_stream(const memory_stream&) = delete;
  memory_stream& operator=(const memory_stream&) = delete;

  FILE* file() const { return file_; }
  std::string text() const {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  FILE* file_;
};
