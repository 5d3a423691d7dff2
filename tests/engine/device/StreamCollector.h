// Collects private-format frames from a live stream (any thread), to check
// what the connection delivers (kelmtest::decodeAll decodes the payloads).
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

class StreamCollector {
 public:
  struct Stats {
    int video = 0, keys = 0, audio = 0, malformed = 0;
    unsigned width = 0, height = 0, fps = 0;
    framehead::VideoCodec codec = framehead::VideoCodec::Unknown;
  };

  // RealPlayDataCallback: user is the collector.
  static int onData(int32_t handle, int32_t kind, const uint8_t* buffer, uint32_t size, void* user);

  Stats stats() const;
  int calls() const;
  // Video payloads (Annex-B) in arrival order, from the first key frame on.
  std::vector<std::vector<uint8_t>> videoPayloads() const;

 private:
  mutable std::mutex m_mutex;
  Stats m_stats;
  int m_calls = 0;
  std::vector<std::vector<uint8_t>> m_payloads;
};
