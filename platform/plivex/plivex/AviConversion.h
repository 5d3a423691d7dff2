// PLIVEX_ConvertToAvi: one conversion of a recorded stream file to AVI at a
// time, on a worker thread, with progress and cancellation.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "plivex/PlayerPort.h"

namespace plivex {

class AviConversion {
 public:
  using Progress = void (*)(int64_t done, int64_t total, void* user);

  static AviConversion& instance();
  ~AviConversion();

  bool start(const std::string& source, const std::string& target, Progress progress, void* user,
             PlayerError* error);
  bool cancel();
  bool running() const { return m_running.load(); }

 private:
  AviConversion() = default;
  void joinFinished();

  std::mutex m_mutex;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_cancel{false};
};

}  // namespace plivex
