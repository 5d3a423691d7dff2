// A device on loopback that answers the SDK client with bytes a test or fuzz
// target prepared (any bytes: whole wire messages, cut ones, garbage), so the
// client's handling of replies it cannot trust can be driven without devicesim.
//
// Roles, by what a connection asks first:
//  - a control connection (its opening request is "login" or "restore"):
//    after the opening request the device sends Script::control; after the
//    next request it sends Script::answer; then the connection ends;
//  - any other connection of the device port (live, playback, download,
//    upgrade): Script::media after the opening request, then it ends;
//  - the registry port: Script::registry after the request, then it ends;
//  - the LAN port (UDP): Script::lan as one datagram to each request.
// "Ends" means the device stops sending (the client reads the end of the
// stream after the bytes) and closes once the client has closed too, so no
// byte is lost to a reset.
//
// Threads: one per listener and one per connection, all ended and waited for
// by stop(). Everything listens on 127.0.0.1 only.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vornet/Socket.h"

namespace kelmtest {

class ScriptedDevice {
 public:
  struct Script {
    std::vector<uint8_t> control;
    std::vector<uint8_t> answer;
    std::vector<uint8_t> media;
    std::vector<uint8_t> registry;
    std::vector<uint8_t> lan;
  };

  ScriptedDevice() = default;
  ~ScriptedDevice();
  ScriptedDevice(const ScriptedDevice&) = delete;
  ScriptedDevice& operator=(const ScriptedDevice&) = delete;

  bool start();
  void stop();
  // Any time; connections accepted afterwards answer with it.
  void setScript(Script script);

  uint16_t devicePort() const { return m_devicePort; }
  uint16_t registryPort() const { return m_registryPort; }
  uint16_t lanPort() const { return m_lanPort; }
  // Connections accepted on the device port so far.
  int connections() const { return m_connections.load(); }

 private:
  enum class Port { Device, Registry };
  struct Connection {
    vornet::Socket socket;
    std::thread thread;
  };

  Script script() const;
  void acceptLoop(vornet::Socket& listener, Port port);
  void lanLoop();
  void serve(vornet::Socket& socket, Port port);
  // Sends bytes, ends the sending side and waits until the client closes.
  void finish(vornet::Socket& socket, const std::vector<uint8_t>& bytes);
  bool wake(int timeoutMs, int fd);

  mutable std::mutex m_mutex;
  Script m_script;
  std::list<std::unique_ptr<Connection>> m_open;
  vornet::Socket m_device, m_registry, m_lan;
  uint16_t m_devicePort = 0, m_registryPort = 0, m_lanPort = 0;
  int m_wakeFd = -1;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::vector<std::thread> m_threads;
};

}  // namespace kelmtest
