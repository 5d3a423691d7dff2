// Records what enters a stream port into a file, as it arrives: the private
// stream unchanged, or an AVI file (through the AVI writer) when the name ends
// in ".avi".
//
// Every block is handed to the file before write() returns, so a write that
// fails (a full disk, a file size limit, a removed device, an AVI file at the
// 4 GiB it can address) shows at once: the owner then ends the recording.
// What reached the file stays readable: a raw file is a prefix of the
// stream, an AVI file keeps its whole chunks.
//
// Not thread-safe: the owner serialises calls.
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

  // Input thread: one block of the stream as it arrived. False when it could
  // not be written (and every later call fails too).
  bool write(const uint8_t* data, size_t length);
  // Finishes and closes; false when the file could not be completed.
  bool close();
  // Why the last write failed, for a log line.
  const std::string& error() const { return m_error; }

 private:
  StreamRecorder() = default;
  bool writeAvi(const uint8_t* data, size_t length);
  // Ends the recording: why, or the reason errno gives.
  bool failWrite(const char* why = nullptr);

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
  std::string m_error;
};

}  // namespace plivex
