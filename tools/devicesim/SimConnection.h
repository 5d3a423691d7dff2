// One accepted connection of a simulated device and the thread serving it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "vornet/WireConnection.h"

namespace devicesim {

struct SimConnection {
  enum class Kind { Unknown, Control, Media };

  vornet::WireConnection wire;
  std::thread thread;
  std::atomic<bool> done{false};
  std::atomic<bool> stop{false};
  std::atomic<Kind> kind{Kind::Unknown};
  std::string peer;  // set before the serving thread starts
  std::atomic<bool> alarms{false};
  std::atomic<bool> refresh{false};

  // Control: the session's token once logged in. Media: the owning session's
  // token and what it shows. Read by control actions on other threads.
  void setIdentity(const std::string& token, int channel = -1, int stream = -1) {
    std::lock_guard<std::mutex> lock(m_identityMutex);
    m_token = token;
    m_channel = channel;
    m_stream = stream;
  }
  std::string token() const {
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_token;
  }
  bool shows(const std::string& token, int channel, int stream) const {
    std::lock_guard<std::mutex> lock(m_identityMutex);
    return m_token == token && m_channel == channel && m_stream == stream;
  }

  // Ends the connection: the serving thread sees stop or a closed socket.
  void close() {
    stop = true;
    wire.shutdown();
  }

 private:
  mutable std::mutex m_identityMutex;
  std::string m_token;
  int m_channel = -1;
  int m_stream = -1;
};

}  // namespace devicesim
