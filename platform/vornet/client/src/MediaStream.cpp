#include "MediaStream.h"

#include <cerrno>
#include <cstring>

#include "KestoSession.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

namespace vornet {

namespace {
// Upper bound of one reader wait, so a stop is seen promptly.
constexpr int kReaderSliceMs = 200;
// How long a send on the media connection may block.
constexpr int kControlSendMs = 2000;
// How long frames wait for the device's mark of a seek: a device that does
// not mark its seeks gets its pictures again after this.
constexpr int64_t kSeekMarkMs = 3000;

int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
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

bool MediaStream::setDownloadPath(const std::string& path, bool fresh, bool* taken) {
  m_file.reset(std::fopen(path.c_str(), fresh ? "wbx" : "wb"));
  const int error = errno;
  if (taken) *taken = !m_file && error == EEXIST;
  // Unbuffered: a refused write shows at the frame it concerns, not at some later flush.
  if (m_file) std::setvbuf(m_file.get(), nullptr, _IONBF, 0);
  if (!m_file && !(taken && *taken))
    qCWarning(lcVornet) << "MediaStream: download" << m_handle
                        << "cannot create its file:" << std::strerror(error);
  return m_file != nullptr;
}

void MediaStream::start() {
  m_reader = std::thread([this, self = shared_from_this()] { readerLoop(self); });
}

bool MediaStream::control(const Json::Value& op) {
  if (op.isObject() && kelmbase::JsonReader(op).getString(wire::kOp) == wire::kOpSeek) {
    // From now on the frames wait for the device's mark; one already in the
    // callback is let finish first (bounded: the callback may wait for room).
    std::unique_lock delivery(m_deliveryMutex, std::defer_lock);
    (void)delivery.try_lock_for(std::chrono::milliseconds(kControlSendMs));
    m_seekSentMs = steadyMs();
    ++m_seeksPending;
  }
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

bool MediaStream::writeToFile(const std::vector<uint8_t>& data) {
  if (!m_file) return true;
  if (std::fwrite(data.data(), 1, data.size(), m_file.get()) == data.size()) return true;
  qCWarning(lcVornet) << "MediaStream: download" << m_handle
                      << "cannot write its file:" << std::strerror(errno);
  return false;
}

bool MediaStream::flushFile() {
  if (!m_file || std::fflush(m_file.get()) == 0) return true;
  qCWarning(lcVornet) << "MediaStream: download" << m_handle
                      << "cannot write its file:" << std::strerror(errno);
  return false;
}

void MediaStream::reportPosition(int32_t total, int32_t current) {
  KestoPositionCallback cb;
  void* user;
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    cb = m_position;
    user = m_positionUser;
  }
  if (cb) cb(m_handle, total, current, user);
}

bool MediaStream::beforeSeekMark() {
  if (m_seeksPending.load() <= 0) return false;
  if (steadyMs() - m_seekSentMs.load() <= kSeekMarkMs) return true;
  qCWarning(lcVornet) << "MediaStream: playback" << m_handle << "got no mark of its seek; its pictures go on";
  m_seeksPending = 0;
  return false;
}

void MediaStream::readerLoop(std::shared_ptr<MediaStream> self) {
  {
    std::unique_lock<std::mutex> lock(m_callbackMutex);
    m_callbackSet.wait(lock, [this] { return m_stop || m_data || m_file || m_position; });
  }
  WireMessage m;
  bool failed = false;
  int failure = KESTO_ERR_FILE_WRITE;
  bool ended = false;  // the device sent its end mark
  while (!m_stop && !failed) {
    auto r = m_connection.receive(m, deadlineIn(kReaderSliceMs));
    if (m_stop) break;
    if (r == WireConnection::Result::Timeout) continue;
    if (r != WireConnection::Result::Ok) break;
    if (m.kind == WireKind::Media) {
      // A file that cannot take the data (full disk, read-only target) ends the
      // download now, as a failure, instead of "finishing" without the data.
      if (!writeToFile(m.binary)) {
        failed = true;
        break;
      }
      KestoRealDataCallback cb;
      void* user;
      {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        cb = m_data;
        user = m_dataUser;
      }
      std::lock_guard delivery(m_deliveryMutex);
      if (cb && !beforeSeekMark())
        cb(m_handle, KESTO_DATA_PRIVATE_FRAME, m.binary.data(), uint32_t(m.binary.size()), user);
    } else if (m.kind == WireKind::Event) {
      Json::Value event;
      if (!kelmbase::parseJsonObject(m.json, event)) continue;
      kelmbase::JsonReader e(event);
      const std::string kind = e.getString(wire::kEvent);
      if (kind == wire::kEventSeeked) {
        if (m_seeksPending.load() > 0) --m_seeksPending;
        continue;
      }
      if (kind != wire::kEventPosition) continue;
      const int32_t total = e.getInt("total", 0);
      const int32_t current = e.getInt("current", 0, KESTO_POSITION_END);
      if (!e.ok()) {
        qCWarning(lcVornet) << "MediaStream: malformed position of" << m_handle
                            << "ignored:" << e.error().c_str();
        continue;
      }
      if (current == KESTO_POSITION_END) {
        if (!flushFile()) {
          failed = true;
          break;
        }
        ended = true;
        m_finished = true;
      }
      reportPosition(total, current);
    }
  }
  if (!failed && !flushFile()) failed = true;
  if (!failed && !ended && !m_stop && (m_file || m_position)) {
    // A playback or download whose connection ends before the device's end
    // mark did not deliver the whole recording.
    failed = true;
    failure = KESTO_ERR_CONNECT;
  }
  if (failed) {
    m_failed = true;
    // Reported at once, never as the end mark.
    if (!m_stop) reportPosition(failure, KESTO_POSITION_FAILED);
  }
  m_finished = true;
  (void)self;
}

}  // namespace vornet
