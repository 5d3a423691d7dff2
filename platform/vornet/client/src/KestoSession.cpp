#include "KestoSession.h"

#include <algorithm>
#include <climits>

#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

namespace vornet {

namespace {
// How long a logout waits for the device's acknowledgement before closing anyway.
constexpr int kLogoutWaitMs = 1000;
}  // namespace

KestoSession::KestoSession(int32_t login, std::string host, uint16_t port, WireConnection* connection)
    : m_login(login), m_host(std::move(host)), m_port(port), m_connection(connection) {}

KestoSession::~KestoSession() { close(0); }

int KestoSession::loginExchange(WireConnection& connection, const Json::Value& request, Deadline deadline,
                                Json::Value& reply) {
  std::string text = toJson(request);
  auto sent = connection.send(WireKind::Request, 0, text, nullptr, 0, deadline);
  if (sent == WireConnection::Result::Timeout) return KESTO_ERR_TIMEOUT;
  if (sent != WireConnection::Result::Ok) return KESTO_ERR_CONNECT;
  WireMessage m;
  for (;;) {
    auto r = connection.receive(m, deadline);
    if (r == WireConnection::Result::Timeout) return KESTO_ERR_TIMEOUT;
    if (r == WireConnection::Result::Protocol) return KESTO_ERR_PROTOCOL;
    if (r != WireConnection::Result::Ok) return KESTO_ERR_CONNECT;
    if (m.kind == WireKind::Reply && m.tag == 0) break;
  }
  return replyCode(m.json, reply);
}

int KestoSession::replyCode(const std::string& json, Json::Value& reply) {
  std::string error;
  if (!kelmbase::parseJsonObject(json, reply, &error)) {
    qCWarning(lcVornet) << "KestoSession: a reply that is not a JSON object:" << error.c_str();
    return KESTO_ERR_PROTOCOL;
  }
  kelmbase::JsonReader r(reply);
  const int ret = r.requireInt(wire::kRet, INT_MIN, KESTO_OK);
  if (!r.ok()) {
    qCWarning(lcVornet) << "KestoSession: malformed reply:" << r.error().c_str();
    return KESTO_ERR_PROTOCOL;
  }
  return ret;
}

void KestoSession::start(std::string token, SessionHandlers handlers) {
  m_token = std::move(token);
  m_handlers = std::move(handlers);
  m_reader = std::thread([this] { readerLoop(); });
}

void KestoSession::setKeepAlive(int intervalMs, int timeoutMs) {
  m_keepAliveIntervalMs = intervalMs;
  m_keepAliveTimeoutMs = timeoutMs;
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpKeepAlive;
  op["timeoutMs"] = timeoutMs;
  post(op, nullptr, 0);
}

bool KestoSession::post(const Json::Value& op, const void* binary, size_t binLength) {
  if (m_lost) return false;
  uint32_t seq = m_sequence++;
  auto sent = m_connection->send(WireKind::Request, seq, toJson(op), binary, binLength,
                                 deadlineIn(m_keepAliveTimeoutMs));
  // A message cut short leaves the stream unusable: end the connection, the reader reports the loss.
  if (sent == WireConnection::Result::Timeout) m_connection->shutdown();
  return sent == WireConnection::Result::Ok;
}

int KestoSession::request(Json::Value op, const void* binary, size_t binLength, int timeoutMs,
                          Json::Value* reply, std::vector<uint8_t>* replyBinary) {
  return exchange(std::move(op), binary, binLength, timeoutMs, true, reply, replyBinary);
}

int KestoSession::exchange(Json::Value op, const void* binary, size_t binLength, int timeoutMs, bool learn,
                           Json::Value* reply, std::vector<uint8_t>* replyBinary) {
  if (m_lost) return KESTO_ERR_CONNECT;
  const int waitMs = std::max(timeoutMs > 0 ? timeoutMs : 1, learn ? m_learntWaitMs.load() : 0);
  const Deadline start = Clock::now();
  Deadline deadline = start + std::chrono::milliseconds(waitMs);
  uint32_t seq = m_sequence++;
  auto pending = std::make_shared<Pending>();
  {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    m_pending[seq] = pending;
  }
  auto sent = m_connection->send(WireKind::Request, seq, toJson(op), binary, binLength, deadline);
  int ret = KESTO_OK;
  {
    std::unique_lock<std::mutex> lock(m_pendingMutex);
    if (sent != WireConnection::Result::Ok) {
      ret = sent == WireConnection::Result::Timeout ? KESTO_ERR_TIMEOUT : KESTO_ERR_CONNECT;
      if (sent == WireConnection::Result::Timeout) m_connection->shutdown();  // cut short: unusable
    } else if (!m_pendingDone.wait_until(lock, deadline, [&] { return pending->done; })) {
      ret = KESTO_ERR_TIMEOUT;
      // The connection is alive (the keep-alive says otherwise): the device is slow.
      if (learn) m_learntWaitMs = std::min(kMaxLearntWaitMs, 2 * waitMs);
    } else {
      ret = pending->ret;
      const auto tookMs =
          int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
      // Quick again: the extra wait shrinks to twice what the answer took.
      if (learn && m_learntWaitMs.load() > 0 && 4 * tookMs < waitMs)
        m_learntWaitMs = 2 * tookMs > std::max(timeoutMs, 1) ? 2 * tookMs : 0;
    }
    m_pending.erase(seq);
  }
  if (pending->done) {
    if (reply) *reply = std::move(pending->reply);
    if (replyBinary) *replyBinary = std::move(pending->binary);
  }
  return ret;
}

void KestoSession::close(int timeoutMs) {
  // From here on the end of the connection is ours, not a loss to report.
  m_closing = true;
  if (m_reader.joinable() && !m_lost && timeoutMs > 0) {
    Json::Value op;
    op[vornet::wire::kOp] = vornet::wire::kOpLogout;
    // A logout waits no longer for a slow device: the connection ends anyway.
    exchange(op, nullptr, 0, timeoutMs < kLogoutWaitMs ? timeoutMs : kLogoutWaitMs, false, nullptr, nullptr);
  }
  m_stop = true;
  m_connection->shutdown();
  if (m_reader.joinable()) {
    if (std::this_thread::get_id() == m_reader.get_id())
      m_reader.detach();
    else
      m_reader.join();
  }
  failAllPending(KESTO_ERR_CONNECT);
}

void KestoSession::failAllPending(int code) {
  std::lock_guard<std::mutex> lock(m_pendingMutex);
  for (auto& [seq, p] : m_pending) {
    if (!p->done) {
      p->done = true;
      p->ret = code;
    }
  }
  m_pendingDone.notify_all();
}

void KestoSession::markLost() {
  if (m_lost.exchange(true)) return;
  failAllPending(KESTO_ERR_CONNECT);
  if (!m_stop && !m_closing && m_handlers.onLost) m_handlers.onLost();
}

void KestoSession::readerLoop() {
  Deadline lastHeard = Clock::now();
  Deadline lastProbe = lastHeard;
  WireMessage m;
  while (!m_stop) {
    // Read every round, so a new keep-alive setting applies at once.
    Deadline nextProbe = lastProbe + std::chrono::milliseconds(m_keepAliveIntervalMs.load());
    Deadline silentLimit = lastHeard + std::chrono::milliseconds(m_keepAliveTimeoutMs.load());
    // close() shuts the connection down, which ends this wait at once: a
    // quiet session sleeps until traffic, its next probe or its silence limit.
    Deadline wake = std::min(nextProbe, silentLimit);
    auto r = m_connection->receive(m, wake);
    if (m_stop) break;
    Deadline now = Clock::now();
    // Probes go out on time even while other messages keep arriving.
    if (now >= nextProbe) {
      Json::Value op;
      op[vornet::wire::kOp] = vornet::wire::kOpKeepAlive;
      op["timeoutMs"] = m_keepAliveTimeoutMs.load();
      post(op, nullptr, 0);
      lastProbe = now;
    }
    if (r == WireConnection::Result::Timeout) {
      if (now >= silentLimit) {
        markLost();
        break;
      }
      continue;
    }
    if (r != WireConnection::Result::Ok) {
      markLost();
      break;
    }
    lastHeard = now;
    if (m.kind == WireKind::Reply) {
      Json::Value reply;
      const int ret = replyCode(m.json, reply);
      std::lock_guard<std::mutex> lock(m_pendingMutex);
      auto it = m_pending.find(m.tag);
      if (it != m_pending.end() && !it->second->done) {
        it->second->done = true;
        it->second->ret = ret;
        it->second->reply = std::move(reply);
        it->second->binary = std::move(m.binary);
        m_pendingDone.notify_all();
      }
    } else if (m.kind == WireKind::Event) {
      Json::Value event;
      std::string error;
      if (!kelmbase::parseJsonObject(m.json, event, &error))
        qCWarning(lcVornet) << "KestoSession: an event that is not a JSON object dropped:" << error.c_str();
      else if (m_handlers.onEvent)
        m_handlers.onEvent(event, std::move(m.binary));
    }
  }
}

}  // namespace vornet
