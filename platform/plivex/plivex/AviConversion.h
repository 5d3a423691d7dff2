// PLIVEX_ConvertToAvi: one conversion of a recorded stream file to AVI at a
// time, on the converter's worker thread, with progress and cancellation.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "plivex/PlayerPort.h"

namespace avifile {
class AviConverter;
}

namespace plivex {

class AviConversion {
 public:
  // (done, total) in source bytes; done == total when finished, (-1, -1) on failure.
  using Progress = void (*)(int64_t done, int64_t total, void* user);

  static AviConversion& instance();
  ~AviConversion();

  bool start(const std::string& source, const std::string& target, Progress progress, void* user,
             PlayerError* error);
  // Stops a running conversion and waits for it. Not from the progress function.
  bool cancel();

 private:
  AviConversion();

  std::mutex m_mutex;
  std::unique_ptr<avifile::AviConverter> m_converter;
};

}  // namespace plivex
