// LAN search and address change without login, over UDP: each datagram is one
// wire message. "search" is answered with one SdkLanEntry per device (its
// IPv6 texts when it listens on ::1, its random account while it has its
// factory account); "netconfig" (an SdkNetConfig addressed by MAC) is checked
// (user, password), recorded in the device's read-back and, accepted, moves
// the device to its new address inside 127.0.0.0/8.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "vornet/KestoRecords.h"
#include "vornet/Socket.h"

namespace devicesim {

class Simulator;
class SimDevice;

class LanResponder {
 public:
  explicit LanResponder(Simulator& simulator) : m_simulator(simulator) {}
  ~LanResponder() { stop(); }
  bool start(int port, std::string& error);
  void stop();
  uint16_t port() const { return m_port; }

 private:
  void run();
  static SdkLanEntry answerOf(SimDevice& device);
  // An SDK code: KESTO_OK when the device took the new address.
  static int changeAddress(SimDevice& device, const SdkNetConfig& config);

  Simulator& m_simulator;
  vornet::Socket m_socket;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace devicesim
