#include "UpgradeTransfer.h"

#include "KestoSession.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

namespace vornet {

namespace {
// The device may take a while between progress reports while it writes flash.
constexpr int kProgressSilenceMs = 60000;
constexpr int kSendFileMs = 60000;
constexpr int kReaderSliceMs = 200;
// The sent count of a progress report that says the upgrade failed.
constexpr int32_t kFailedSent = -2;
}  // namespace

UpgradeTransfer::UpgradeTransfer(int32_t handle, int32_t login, KestoUpgradeCallback callback, void* user)
    : m_handle(handle), m_login(login), m_callback(callback), m_user(user) {}

UpgradeTransfer::~UpgradeTransfer() { stop(); }

int UpgradeTransfer::start(const std::string& host, uint16_t port, const std::string& token,
                           std::vector<uint8_t> file, int timeoutMs, const std::string& firmware) {
  Deadline deadline = deadlineIn(timeoutMs);
  Socket socket;
  auto c = Socket::connectTo(host, port, deadline, socket);
  if (c == Socket::IoResult::Timeout) return KESTO_ERR_TIMEOUT;
  if (c != Socket::IoResult::Ok) return KESTO_ERR_CONNECT;
  m_connection.attach(std::move(socket));
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpUpgrade;
  op["token"] = token;
  op["size"] = Json::UInt(file.size());
  if (!firmware.empty()) op["firmware"] = firmware;
  Json::Value reply;
  int ret = KestoSession::loginExchange(m_connection, op, deadline, reply);
  if (ret < 0) return ret;
  m_file = std::move(file);
  m_firmware = firmware;
  m_thread = std::thread([this] { run(); });
  return KESTO_OK;
}

void UpgradeTransfer::stop() {
  m_stop = true;
  m_connection.shutdown();
  if (m_thread.joinable()) {
    if (std::this_thread::get_id() == m_thread.get_id())
      m_thread.detach();
    else
      m_thread.join();
  }
}

void UpgradeTransfer::report(int32_t total, int32_t sent) {
  if (m_callback && !m_stop) m_callback(m_login, m_handle, total, sent, m_user);
}

void UpgradeTransfer::run() {
  int32_t total = int32_t(m_file.size());
  Json::Value op;
  op[wire::kOp] = wire::kOpFirmware;
  if (!m_firmware.empty()) op["firmware"] = m_firmware;
  if (m_connection.send(WireKind::Request, 1, toJson(op), m_file.data(), m_file.size(),
                        deadlineIn(kSendFileMs)) != WireConnection::Result::Ok) {
    m_state = kFailed;
    report(total, kFailedSent);
    return;
  }
  // An online upgrade hands nothing over: the device fetches the firmware.
  if (m_firmware.empty()) report(total, total);
  Deadline silence = deadlineIn(kProgressSilenceMs);
  WireMessage m;
  while (!m_stop) {
    auto r = m_connection.receive(m, std::min(silence, deadlineIn(kReaderSliceMs)));
    if (r == WireConnection::Result::Timeout) {
      if (Clock::now() < silence) continue;
      m_state = kFailed;
      report(0, kFailedSent);
      return;
    }
    if (r != WireConnection::Result::Ok) {
      if (m_state == kInProgress) {
        m_state = kFailed;
        report(0, kFailedSent);
      }
      return;
    }
    silence = deadlineIn(kProgressSilenceMs);
    if (m.kind != WireKind::Event) continue;
    Json::Value event;
    kelmbase::parseJson(m.json, event);
    kelmbase::JsonReader e(event);
    const int state = e.getInt("state", kInProgress, kFinished, kFailed);
    const int32_t total = e.getInt("total", 0);
    const int32_t sent = e.getInt("sent", 0);
    if (!e.ok()) {
      // Progress we cannot read leaves the upgrade's outcome unknown: report it as failed.
      qCWarning(lcVornet) << "UpgradeTransfer: malformed progress of upgrade" << m_handle << ":"
                          << e.error().c_str();
      m_state = kFailed;
      report(0, kFailedSent);
      return;
    }
    if (state == kFinished || state == kFailed) m_state = state;
    report(total, sent);
    if (state != kInProgress) return;
  }
}

}  // namespace vornet
