// Converts a recorded private-format stream file into an AVI file on a worker
// thread of its own: file -> stream reader -> AviWriter.
//
// Progress goes to a function on the worker thread as (position, total) in
// bytes of the source. Calls during the conversion have position < total; the
// last call always has position == total: (size, size) after a complete file,
// (-1, -1) when the conversion failed or was cancelled. A target that did not
// come out complete is removed.
//
// Frames are taken from the first video key frame on; after a frame the
// reader could not hold whole, frames are skipped until the next key frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace avifile {

class AviConverter {
 public:
  enum class Result { Ok, Running, SourceUnreadable, TargetUnwritable, NoVideo, WriteFailed, Cancelled };
  using Progress = std::function<void(int64_t position, int64_t total)>;

  // Source bytes read at a time.
  static constexpr size_t kReadBlock = 64 * 1024;

  AviConverter() = default;
  // Cancels a running conversion and waits for its worker.
  ~AviConverter();
  AviConverter(const AviConverter&) = delete;
  AviConverter& operator=(const AviConverter&) = delete;

  // Starts a conversion; false while one runs. Any thread.
  bool start(const std::string& source, const std::string& target, Progress progress);
  // Asks a running conversion to stop; returns at once. Any thread.
  void cancel() { m_cancel = true; }
  // Waits for the worker to end (returns at once from the progress function).
  void wait();
  bool running() const { return m_running; }
  // The outcome of the last conversion (Running while one runs); final by the
  // time of the last progress call, from which a new start() is allowed.
  Result result() const { return m_result; }

  // The conversion itself, on the calling thread.
  static Result convert(const std::string& source, const std::string& target, const Progress& progress,
                        const std::atomic<bool>& cancel);

 private:
  static Result run(const std::string& source, const std::string& target, const Progress& progress,
                    const std::atomic<bool>& cancel, int64_t* total);
  static void reportEnd(const Progress& progress, Result r, int64_t total);
  static void finishThread(std::thread& t);

  std::mutex m_mutex;  // guards m_worker against concurrent start/wait
  std::thread m_worker;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_running{false};
  std::atomic<Result> m_result{Result::Ok};
};

}  // namespace avifile
