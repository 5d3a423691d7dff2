// Records what enters a stream port into a file, as it arrives: the private
// stream unchanged (any name), or an AVI file when the name ends in ".avi".
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace plivex {

class StreamRecorder {
 public:
  // Opens the file for writing. Null when it cannot be created.
  static std::unique_ptr<StreamRecorder> open(const std::string& path, std::string* error = nullptr);
  ~StreamRecorder();

  // Input thread: one block of the stream as it arrived.
  bool write(const uint8_t* data, size_t length);
  // Flushes and closes; false when the file could not be completed.
  bool close();

 private:
  StreamRecorder() = default;

  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> m_file;
  bool m_failed = false;
};

}  // namespace plivex
