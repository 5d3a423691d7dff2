// One login: the control connection to a device and its reader thread.
//
// The caller's thread sends requests and waits for the matching reply (by
// sequence number) until its deadline; the reader thread receives replies and
// events, sends keep-alive probes and notices a silent or closed connection.
// Events and the loss go to the owner through the handlers given at start;
// they run on the reader thread and must only queue work.
//
// A device that answers later than a caller waits keeps its connection (the
// keep-alive tells a silent one), so a request that timed out teaches the
// session: the next ones wait twice as long as that one did, up to
// kMaxLearntWaitMs, and replies that come in well within their wait bring
// the extra wait down to twice what they took. Asked again, such a device is
// then heard instead of timing out for ever.
#pragma once

#include <json/json.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vornet/WireConnection.h"

namespace vornet {

struct SessionHandlers {
  // event is an object; its members are not checked yet.
  std::function<void(const Json::Value& event, std::vector<uint8_t> binary)> onEvent;
  std::function<void()> onLost;
};

class KestoSession {
 public:
  // Default probe rhythm until the application sets its own.
  static constexpr int kDefaultKeepAliveIntervalMs = 10000;
  static constexpr int kDefaultKeepAliveTimeoutMs = 20000;
  // The longest wait a slow device's answers teach the session.
  static constexpr int kMaxLearntWaitMs = 30000;

  KestoSession(int32_t login, std::string host, uint16_t port, WireConnection* connection);
  ~KestoSession();
  KestoSession(const KestoSession&) = delete;
  KestoSession& operator=(const KestoSession&) = delete;

  // Sends the opening request on a fresh connection and waits for its reply.
  // Returns KESTO_OK and the reply (an object), or a negative SDK code; a
  // malformed reply is KESTO_ERR_PROTOCOL.
  static int loginExchange(WireConnection& connection, const Json::Value& request, Deadline deadline,
                           Json::Value& reply);
  // The code of a reply's JSON text: its "ret" (KESTO_OK or a negative code),
  // or KESTO_ERR_PROTOCOL (logged) when the text is not an object with one.
  // reply receives the object.
  static int replyCode(const std::string& json, Json::Value& reply);

  void start(std::string token, SessionHandlers handlers);
  // One request/reply exchange; KESTO_OK or a negative SDK code. Waits for
  // timeoutMs, or for what a slow device taught the session when that is longer.
  int request(Json::Value op, const void* binary, size_t binLength, int timeoutMs, Json::Value* reply,
              std::vector<uint8_t>* replyBinary);
  // The wait the device's slowness adds beyond a caller's own (0: none).
  int learntWaitMs() const { return m_learntWaitMs.load(); }
  // Sends without waiting for the reply (keep-alive, voice data).
  bool post(const Json::Value& op, const void* binary, size_t binLength);
  void setKeepAlive(int intervalMs, int timeoutMs);
  // Logout: tells the device (briefly), stops the reader, no loss reported.
  void close(int timeoutMs);

  int32_t login() const { return m_login; }
  const std::string& host() const { return m_host; }
  uint16_t port() const { return m_port; }
  const std::string& token() const { return m_token; }
  bool lost() const { return m_lost.load(); }

 private:
  struct Pending {
    bool done = false;
    int ret = 0;
    Json::Value reply;
    std::vector<uint8_t> binary;
  };

  void readerLoop();
  void markLost();
  void failAllPending(int code);
  // request's exchange; learn false: exactly timeoutMs, and nothing learnt.
  int exchange(Json::Value op, const void* binary, size_t binLength, int timeoutMs, bool learn,
               Json::Value* reply, std::vector<uint8_t>* replyBinary);

  const int32_t m_login;
  const std::string m_host;
  const uint16_t m_port;
  std::string m_token;
  std::unique_ptr<WireConnection> m_connection;
  SessionHandlers m_handlers;
  std::thread m_reader;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_lost{false};
  std::atomic<bool> m_closing{false};
  std::atomic<uint32_t> m_sequence{1};
  std::atomic<int> m_keepAliveIntervalMs{kDefaultKeepAliveIntervalMs};
  std::atomic<int> m_keepAliveTimeoutMs{kDefaultKeepAliveTimeoutMs};
  std::atomic<int> m_learntWaitMs{0};

  std::mutex m_pendingMutex;
  std::condition_variable m_pendingDone;
  std::map<uint32_t, std::shared_ptr<Pending>> m_pending;
};

}  // namespace vornet
