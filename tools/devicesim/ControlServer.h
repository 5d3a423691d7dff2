// The control port: a line-based text protocol on 127.0.0.1 (one command per
// line, one answer line each), served to any number of clients at once.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "vornet/Socket.h"

namespace devicesim {

class ControlCommands;

class ControlServer {
 public:
  explicit ControlServer(ControlCommands& commands) : m_commands(commands) {}
  ~ControlServer() { stop(); }
  bool start(int port, std::string& error);
  void stop();
  uint16_t port() const { return m_port; }

 private:
  struct Client {
    vornet::Socket socket;
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void run();
  void serve(Client& client);

  ControlCommands& m_commands;
  vornet::Socket m_listener;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_clientsMutex;
  std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace devicesim
