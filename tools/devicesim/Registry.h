// The cloud-serial registry: answers "resolve" requests (our wire protocol) with
// the address and port of the device that has the serial or UID. The SDK asks
// it for logins by serial; the client finds it through "SeverSet/SeverIp".
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "vornet/Socket.h"

namespace devicesim {

class SimDevice;

class Registry {
 public:
  using Lookup = std::function<SimDevice*(const std::string& serial)>;

  explicit Registry(Lookup lookup) : m_lookup(std::move(lookup)) {}
  ~Registry() { stop(); }
  bool start(int port, std::string& error);
  void stop();
  uint16_t port() const { return m_port; }

 private:
  void run();
  void answer(vornet::Socket socket);

  Lookup m_lookup;
  vornet::Socket m_listener;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace devicesim
