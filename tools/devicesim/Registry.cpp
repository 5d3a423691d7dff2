#include "Registry.h"

#include "DeviceSimLog.h"
#include "SimDevice.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/WireConnection.h"

namespace devicesim {

namespace {
constexpr int kAcceptSliceMs = 100;
// One resolve exchange; clients send their request at once.
constexpr int kExchangeTimeoutMs = 3000;
}  // namespace

bool Registry::start(int port, std::string& error) {
  m_listener = vornet::Socket::listenOn("127.0.0.1", uint16_t(port), &error);
  if (!m_listener.valid()) {
    error = "registry: cannot listen on port " + std::to_string(port) + " (" + error + ")";
    return false;
  }
  m_port = m_listener.localPort();
  m_thread = std::thread([this] { run(); });
  return true;
}

void Registry::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  m_listener.close();
}

void Registry::run() {
  while (!m_stop) {
    vornet::Socket client;
    if (m_listener.accept(vornet::deadlineIn(kAcceptSliceMs), client) == vornet::Socket::IoResult::Ok)
      answer(std::move(client));
  }
}

void Registry::answer(vornet::Socket socket) {
  vornet::WireConnection wire(std::move(socket));
  auto deadline = vornet::deadlineIn(kExchangeTimeoutMs);
  vornet::WireMessage m;
  if (wire.receive(m, deadline) != vornet::WireConnection::Result::Ok) return;
  Json::Value op, reply;
  int ret = KESTO_ERR_NOT_SUPPORTED;
  kelmbase::parseJsonObject(m.json, op);
  const kelmbase::JsonReader r(op);
  const std::string name = r.getString(vornet::wire::kOp);
  const std::string serial = r.getString("serial");
  if (!r.ok()) {
    qCWarning(lcDeviceSim) << "registry refuses a malformed request:" << r.error().c_str();
    ret = KESTO_ERR_PROTOCOL;
  } else if (name == vornet::wire::kOpResolve) {
    SimDevice* device = m_lookup(serial);
    if (!device || !device->online()) {
      ret = KESTO_ERR_DEVICE_OFFLINE;
    } else {
      ret = KESTO_OK;
      reply["address"] = device->address();
      reply["port"] = device->port();
      reply["relay"] = device->profile().relay;
    }
  }
  reply[vornet::wire::kRet] = ret;
  wire.send(vornet::WireKind::Reply, m.tag, vornet::toJson(reply), nullptr, 0, deadline);
}

}  // namespace devicesim
