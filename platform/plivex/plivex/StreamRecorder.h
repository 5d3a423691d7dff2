// Records what enters a stream port into a file, as it arrives: the private
// stream unchanged, or an AVI file (through the AVI writer) when the name ends
// in ".avi".
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct StrymoReader;

namespace avifile {
class AviWriter;
}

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
  bool writeAvi(const uint8_t* data, size_t length);

  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  struct ReaderCloser {
    void operator()(StrymoReader* r) const;
  };
  std::unique_ptr<std::FILE, FileCloser> m_file;
  std::unique_ptr<avifile::AviWriter> m_avi;
  std::unique_ptr<StrymoReader, ReaderCloser> m_reader;  // splits the blocks for the AVI writer
  bool m_failed = false;
};

}  // namespace plivex
