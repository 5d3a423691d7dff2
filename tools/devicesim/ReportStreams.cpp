#include "ReportStreams.h"

#include <json/json.h>

#include "AddressProbe.h"
#include "SimDevice.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCommands.h"

namespace devicesim {

namespace {

using Clock = std::chrono::steady_clock;
// A ping goes out once a second and waits at most that long for its answer.
constexpr auto kPingInterval = std::chrono::milliseconds(1000);
constexpr auto kPingTimeout = std::chrono::milliseconds(1000);
// Traffic figures come twice a second.
constexpr auto kTrafficInterval = std::chrono::milliseconds(500);
// How long sending one report may block.
constexpr int kReportSendMs = 5000;
constexpr char kPingName[] = "ping";
// The device's "Ret" for a report that carries a result.
constexpr int kRetAnswered = 1;
// Where the appointed address is kept (the client's "AppointPingIp" write).
constexpr char kPingAddressConfig[] = "AppointPingIp";

}  // namespace

ReportStreams::ReportStreams(SimDevice& device, SimConnection& connection)
    : m_device(device), m_connection(connection) {}

ReportStreams::~ReportStreams() { stopAll(); }

void ReportStreams::start(int type, const std::string& name) {
  const Key key{type, name};
  if (m_streams.count(key)) return;
  auto stream = std::make_unique<Stream>();
  Stream& s = *stream;
  s.thread = std::thread([this, key, &s] { run(key, s); });
  m_streams[key] = std::move(stream);
}

void ReportStreams::stop(int type, const std::string& name) {
  auto it = m_streams.find({type, name});
  if (it == m_streams.end()) return;
  end(*it->second);
  m_streams.erase(it);
}

void ReportStreams::stopAll() {
  for (auto& [key, stream] : m_streams) end(*stream);
  m_streams.clear();
}

void ReportStreams::end(Stream& stream) {
  {
    std::lock_guard<std::mutex> lock(stream.mutex);
    stream.stopping = true;
  }
  stream.wake.notify_all();
  if (stream.thread.joinable()) stream.thread.join();
}

void ReportStreams::run(const Key& key, Stream& stream) {
  const bool ping = key.second == kPingName;
  uint64_t lastSent = 0, lastReceived = 0;
  auto lastAt = Clock::now();
  std::tie(lastSent, lastReceived) = m_device.trafficBytes();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(stream.mutex);
      if (stream.wake.wait_for(lock, ping ? kPingInterval : kTrafficInterval,
                               [&] { return stream.stopping; }))
        return;
    }
    if (m_device.behaviour().silent || m_connection.stopping()) continue;
    const std::string text = ping ? pingReport() : trafficReport(lastSent, lastReceived, lastAt);
    Json::Value e;
    e[vornet::wire::kEvent] = vornet::wire::kEventUpload;
    e["type"] = key.first;
    e["name"] = key.second;
    m_connection.wire().send(vornet::WireKind::Event, 0, vornet::toJson(e), text.data(), text.size(),
                             vornet::deadlineIn(kReportSendMs));
  }
}

std::string ReportStreams::pingReport() {
  Json::Value appointed;
  std::string address;
  if (m_device.config().getJson(kPingAddressConfig, -1, appointed) && appointed.isObject() &&
      appointed["pingIpAddr"].isString())
    address = appointed["pingIpAddr"].asString();
  ProbeAnswer answer;
  if (m_device.unreachable(address)) {
    answer.realIp = address;
    answer.milliseconds = int(kPingTimeout.count());
  } else {
    answer = probeAddress(address, kPingTimeout);
  }
  Json::Value doc;
  doc["Ret"] = answer.answered ? kRetAnswered : 0;
  doc["time"] = answer.milliseconds;
  doc["realIP"] = answer.realIp;
  m_device.received().count("pingReports");
  return vornet::toJson(doc);
}

std::string ReportStreams::trafficReport(uint64_t& lastSent, uint64_t& lastReceived,
                                         Clock::time_point& lastAt) {
  const auto [sent, received] = m_device.trafficBytes();
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - lastAt).count();
  // Connections that closed take their bytes with them: no negative rates.
  const uint64_t sentDelta = sent > lastSent ? sent - lastSent : 0;
  const uint64_t receivedDelta = received > lastReceived ? received - lastReceived : 0;
  lastSent = sent;
  lastReceived = received;
  lastAt = now;
  const auto transRate = uint64_t(seconds > 0 ? double(sentDelta) / seconds : 0);
  const auto recvRate = uint64_t(seconds > 0 ? double(receivedDelta) / seconds : 0);
  m_device.noteTrafficReport(transRate, recvRate);
  Json::Value doc;
  doc["Ret"] = kRetAnswered;
  doc["TransRate"] = Json::UInt64(transRate);
  doc["RecvRate"] = Json::UInt64(recvRate);
  return vornet::toJson(doc);
}

}  // namespace devicesim
