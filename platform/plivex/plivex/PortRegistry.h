// The player's ports, made on first use and kept for the life of the process.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "plivex/PlayerPort.h"

namespace plivex {

class PortRegistry {
 public:
  static constexpr int kPorts = 512;

  static PortRegistry& instance();

  // The port, or null for a number outside 0..511.
  PlayerPort* port(int number);
  // Existing ports only (for calls on every port).
  template <typename F>
  void forEach(F f) {
    for (auto& p : m_ports)
      if (PlayerPort* port = p.load(std::memory_order_acquire)) f(*port);
  }

  void setGlobalError(PlayerError e) { m_globalError = e; }
  PlayerError globalError() const { return m_globalError.load(); }

 private:
  PortRegistry() = default;
  ~PortRegistry();

  std::mutex m_createMutex;
  std::array<std::atomic<PlayerPort*>, kPorts> m_ports{};
  std::atomic<PlayerError> m_globalError{PlayerError::None};
};

}  // namespace plivex
