// The simulator's HTTP server for SOAP: one request per connection, answered
// with the bytes the handler returns (a whole HTTP response, so tests can
// send malformed ones), or not at all while the handler asks to hang.
//
// Threads: an accept thread and one thread per connection; the handler runs
// on connection threads, several at once. stop() ends them all and waits.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TextRequestParser.h"
#include "vornet/Socket.h"

namespace onvifsim {

struct SimHttpReply {
  std::string raw;    // the whole response: status line, headers, body
  bool hang = false;  // send nothing; keep the connection until the client leaves
};

using SimHttpHandler = std::function<SimHttpReply(const TextRequest&)>;

class SimHttpServer {
 public:
  explicit SimHttpServer(SimHttpHandler handler) : m_handler(std::move(handler)) {}
  ~SimHttpServer();

  bool start(const std::string& address, uint16_t port, std::string* error);
  void stop();
  uint16_t port() const { return m_port; }

  // "HTTP/1.1 <status> <reason>" with a body of the content type; extra
  // headers are whole "Name: value\r\n" lines.
  static std::string response(int status, const std::string& reason, const std::string& contentType,
                              const std::string& body, const std::string& extraHeaders = {});

 private:
  struct Connection {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void acceptLoop();
  void serve(vornet::Socket socket);

  SimHttpHandler m_handler;
  vornet::Socket m_listener;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::unique_ptr<Connection>> m_connections;
  std::thread m_thread;
};

}  // namespace onvifsim
