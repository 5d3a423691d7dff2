// LAN search and address change without login, over UDP: each datagram is one
// wire message. "search" is answered with one SdkLanEntry per device;
// "netconfig" (an SdkNetConfig addressed by MAC) changes nothing on loopback
// but is checked (user, password) and recorded in the device's read-back.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "vornet/Socket.h"

namespace devicesim {

class Simulator;

class LanResponder {
 public:
  explicit LanResponder(Simulator& simulator) : m_simulator(simulator) {}
  ~LanResponder() { stop(); }
  bool start(int port, std::string& error);
  void stop();
  uint16_t port() const { return m_port; }

 private:
  void run();

  Simulator& m_simulator;
  vornet::Socket m_socket;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace devicesim
