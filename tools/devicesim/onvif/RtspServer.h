// The simulator's RTSP server: accepts connections on its loopback port and
// runs one RtspSession per connection. stop() ends every session and waits.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RtspDigest.h"
#include "RtspSession.h"
#include "vornet/Socket.h"

namespace onvifsim {

class RtspServer {
 public:
  RtspServer(RtspMedia& media, const std::string& user, const std::string& password);
  ~RtspServer();

  // Listens on media.address and the port (0: any free one; media.port receives it).
  bool start(uint16_t port, std::string* error);
  void stop();
  // Ends every session (clients see their connection close).
  void dropSessions();

 private:
  void acceptLoop();

  RtspMedia& m_media;
  RtspDigest m_digest;
  vornet::Socket m_listener;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::unique_ptr<RtspSession>> m_sessions;
  std::thread m_thread;
};

}  // namespace onvifsim
