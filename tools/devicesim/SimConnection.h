// One accepted connection of a simulated device and the thread serving it.
//
// The accept thread makes it, sets its peer and starts its thread; the
// serving thread owns the wire (receives; any thread may send, the wire
// serialises senders); control actions on other threads read its kind,
// identity and flags and may close it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "vornet/WireConnection.h"

namespace devicesim {

class SimConnection {
 public:
  enum class Kind { Unknown, Control, Media };

  SimConnection() = default;
  SimConnection(const SimConnection&) = delete;
  SimConnection& operator=(const SimConnection&) = delete;

  vornet::WireConnection& wire() { return m_wire; }

  // Before start(): the client's address.
  void setPeer(std::string peer) { m_peer = std::move(peer); }
  const std::string& peer() const { return m_peer; }
  // Runs body on the connection's own thread; done() once it has returned.
  void start(std::function<void()> body) {
    m_thread = std::thread([this, body = std::move(body)] {
      body();
      m_done = true;
    });
  }
  void join() {
    if (m_thread.joinable()) m_thread.join();
  }
  bool done() const { return m_done.load(); }

  Kind kind() const { return m_kind.load(); }
  void setKind(Kind kind) { m_kind = kind; }
  // Control: whether the session subscribed to alarms.
  bool alarms() const { return m_alarms.load(); }
  void setAlarms(bool on) { m_alarms = on; }
  // Media: a key frame was asked for; taken once by the sender.
  void requestRefresh() { m_refresh = true; }
  bool takeRefresh() { return m_refresh.exchange(false); }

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

  // Ends the connection: the serving thread sees stopping() or a closed socket.
  void close() {
    m_stop = true;
    m_wire.shutdown();
  }
  bool stopping() const { return m_stop.load(); }

 private:
  vornet::WireConnection m_wire;
  std::thread m_thread;
  std::string m_peer;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_stop{false};
  std::atomic<Kind> m_kind{Kind::Unknown};
  std::atomic<bool> m_alarms{false};
  std::atomic<bool> m_refresh{false};

  mutable std::mutex m_identityMutex;
  std::string m_token;
  int m_channel = -1;
  int m_stream = -1;
};

}  // namespace devicesim
