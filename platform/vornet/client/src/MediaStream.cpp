#include "MediaStream.h"

#include "KestoSession.h"
#include "vornet/JsonText.h"

namespace vornet {

namespace {
// Upper bound of one reader wait, so a stop is seen promptly.
constexpr int kReaderSliceMs = 200;
// How long a send on the media connection may block.
constexpr int kControlSendMs = 2000;
}  // namespace

MediaStream::MediaStream(int32_t handle, int32_t login) : m_handle(handle), m_login(login) {}

MediaStream::~MediaStream() {
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_stop = true;
  }
  m_callbackSet.notify_all();
  m_connection.shutdown();
  if (m_reader.joinable()) {
    if (std::this_thread::get_id() == m_reader.get_id())
      m_reader.detach();
    else
      m_reader.join();
  }
}

int MediaStream::open(const std::string& host, uint16_t port, const Json::Value& request, int timeoutMs,
                      Json::Value* reply) {
  Deadline deadline = deadlineIn(timeoutMs);
  Socket socket;
  auto c = Socket::connectTo(host, port, deadline, socket);
  if (c == Socket::IoResult::Timeout) return KESTO_ERR_TIMEOUT;
  if (c != Socket::IoResult::Ok) return KESTO_ERR_CONNECT;
  m_connection.attach(std::move(socket));
  Json::Value answer;
  int ret = KestoSession::loginExchange(m_connection, request, deadline, answer);
  if (reply) *reply = answer;
  return ret;
}

void MediaStream::setDataCallback(KestoRealDataCallback callback, void* user) {
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_data = callback;
    m_dataUser = user;
  }
  m_callbackSet.notify_all();
}

void MediaStream::setPositionCallback(KestoPositionCallback callback, void* user) {
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_position = callback;
    m_positionUser = user;
  }
  m_callbackSet.notify_all();
}

bool MediaStream::setDownloadPath(const std::string& path) {
  m_file.reset(std::fopen(path.c_str(), "wb"));
  return m_file != nullptr;
}

void MediaStream::start() {
  m_reader = std::thread([this, self = shared_from_this()] { readerLoop(self); });
}

bool MediaStream::control(const Json::Value& op) {
  return m_connection.send(WireKind::Request, m_sequence++, toJson(op), nullptr, 0,
                           deadlineIn(kControlSendMs)) == WireConnection::Result::Ok;
}

void MediaStream::stop() {
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_stop = true;
  }
  m_callbackSet.notify_all();
  m_connection.shutdown();
  if (m_reader.joinable()) {
    if (std::this_thread::get_id() == m_reader.get_id())
      m_reader.detach();
    else
      m_reader.join();
  }
  std::lock_guard<std::mutex> lock(m_callbackMutex);
  m_data = nullptr;
  m_position = nullptr;
}

void MediaStream::readerLoop(std::shared_ptr<MediaStream> self) {
  {
    std::unique_lock<std::mutex> lock(m_callbackMutex);
    m_callbackSet.wait(lock, [this] { return m_stop || m_data || m_file || m_position; });
  }
  WireMessage m;
  while (!m_stop) {
    auto r = m_connection.receive(m, deadlineIn(kReaderSliceMs));
    if (m_stop) break;
    if (r == WireConnection::Result::Timeout) continue;
    if (r != WireConnection::Result::Ok) break;
    if (m.kind == WireKind::Media) {
      if (m_file) std::fwrite(m.binary.data(), 1, m.binary.size(), m_file.get());
      KestoRealDataCallback cb;
      void* user;
      {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        cb = m_data;
        user = m_dataUser;
      }
      if (cb) cb(m_handle, KESTO_DATA_PRIVATE_FRAME, m.binary.data(), uint32_t(m.binary.size()), user);
    } else if (m.kind == WireKind::Event) {
      Json::Value event;
      if (!parseJson(m.json, event) || event.get("event", "").asString() != "position") continue;
      int total = event.get("total", 0).asInt();
      int current = event.get("current", 0).asInt();
      if (current < 0) {
        if (m_file) std::fflush(m_file.get());
        m_finished = true;
      }
      KestoPositionCallback cb;
      void* user;
      {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        cb = m_position;
        user = m_positionUser;
      }
      if (cb) cb(m_handle, total, current, user);
    }
  }
  if (m_file) std::fflush(m_file.get());
  m_finished = true;
  (void)self;
}

}  // namespace vornet
