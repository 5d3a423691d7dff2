/*
 * Plays the device's side of a firmware upgrade as a fixed exchange: reply to the request, wait
 * for one message, then send events with the outcome. A refused request ends after the reply. The
 * verdict is recorded in the device's received data before the first event goes out, and a
 * successful run ends with a log entry.
 */
#include "UpgradeReceiver.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "DeviceSimLog.h"
#include "SimDevice.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

namespace devicesim {

using vornet::WireConnection;

namespace {
constexpr int kSendMs = 3000;
constexpr int kFileWaitMs = 60000;
// Pause between the simulated flash-writing steps.
constexpr auto kStepPause = std::chrono::milliseconds(20);
constexpr int kStateProgress = 2, kStateFinished = 1, kStateFailed = 3;
constexpr size_t kMaxFirmwareName = 127;
}  // namespace

void UpgradeReceiver::run(uint32_t sequence, const Json::Value& request) {
  m_connection.setKind(SimConnection::Kind::Media);
  const kelmbase::JsonReader r(request);
  const std::string token = r.getString("token");
  // An online upgrade names the firmware the device offered and sends no file.
  const std::string firmware = r.getString("firmware", {}, kMaxFirmwareName);
  int ret = m_device.sessionAlive(token) ? KESTO_OK : KESTO_ERR_INVALID_HANDLE;
  // Checked after the session, so a malformed request reports a protocol error even when its token
  // is dead as well.
  if (!r.ok()) {
    qCWarning(lcDeviceSim) << "device" << m_device.number()
                           << "refuses a malformed upgrade request:" << r.error().c_str();
    ret = KESTO_ERR_PROTOCOL;
  }
  m_connection.setIdentity(token);
  Json::Value answer;
  answer[vornet::wire::kRet] = ret;
  // The reply is sent before ret is looked at, so a refusal reaches the client too.
  if (m_connection.wire().send(vornet::WireKind::Reply, sequence, vornet::toJson(answer), nullptr, 0,
                               vornet::deadlineIn(kSendMs)) != WireConnection::Result::Ok ||
      ret != KESTO_OK)
    return;
  vornet::WireMessage file;
  // An online upgrade also waits here for a message, though its content does not affect the
  // verdict.
  if (m_connection.wire().receive(file, vornet::deadlineIn(kFileWaitMs)) != WireConnection::Result::Ok)
    return;
  // The length test keeps memcmp inside the data: a two-byte file "BA" is accepted, "BAD1" is not.
  bool bad = firmware.empty() ? file.binary.empty() || (file.binary.size() >= 3 &&
                                                        std::memcmp(file.binary.data(), "BAD", 3) == 0)
                              : firmware != m_device.offeredFirmware();
  Json::Value entry;
  entry["size"] = Json::UInt(file.binary.size());
  entry["accepted"] = !bad;
  if (!firmware.empty()) entry["firmware"] = firmware;
  m_device.received().append("upgrades", entry);
  auto event = [&](int state, int total, int sent) {
    Json::Value e;
    e[vornet::wire::kEvent] = vornet::wire::kEventUpgrade;
    e["state"] = state;
    e["total"] = total;
    e["sent"] = sent;
    return m_connection.wire().send(vornet::WireKind::Event, 0, vornet::toJson(e), nullptr, 0,
                                    vornet::deadlineIn(kSendMs)) == WireConnection::Result::Ok;
  };
  if (bad) {
    event(kStateFailed, 0, -2);
    return;
  }
  // Sends 25, 50, 75 and 100 as the sent value with total at -1; the finished event below puts the
  // byte count in both fields. A failed send ends the run without a log entry.
  for (int progress = 25; progress <= 100 && !m_connection.stopping(); progress += 25) {
    std::this_thread::sleep_for(kStepPause);
    if (!event(kStateProgress, -1, progress)) return;
  }
  int size = int(file.binary.size());
  event(kStateFinished, size, size);
  m_device.addLogEntry("Upgrade",
                       firmware.empty() ? "firmware of " + std::to_string(size) + " bytes" : firmware,
                       DeviceLogBook::kSystem);
}

}  // namespace devicesim
