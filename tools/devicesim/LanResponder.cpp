#include "LanResponder.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>
#include <vector>

#include "DeviceSimLog.h"
#include "Simulator.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"
#include "vornet/WireProtocol.h"

namespace devicesim {

namespace {
constexpr int kReceiveSliceMs = 100;
constexpr size_t kMaxDatagram = 65536;

void sendTo(int fd, const sockaddr_storage& to, socklen_t len, const vornet::WireMessage& m) {
  auto bytes = vornet::encodeWireMessage(m);
  ::sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), len);
}
}  // namespace

bool LanResponder::start(int port, std::string& error) {
  m_socket = vornet::Socket::udpBound("127.0.0.1", uint16_t(port), &error);
  if (!m_socket.valid()) {
    error = "LAN search: cannot bind UDP port " + std::to_string(port) + " (" + error + ")";
    return false;
  }
  m_port = m_socket.localPort();
  m_thread = std::thread([this] { run(); });
  return true;
}

void LanResponder::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  m_socket.close();
}

void LanResponder::run() {
  std::vector<uint8_t> buffer(kMaxDatagram);
  Json::Value ok;
  ok[vornet::wire::kRet] = KESTO_OK;
  const std::string okReply = vornet::toJson(ok);
  while (!m_stop) {
    if (m_socket.waitReadable(vornet::deadlineIn(kReceiveSliceMs)) != vornet::Socket::IoResult::Ok) continue;
    sockaddr_storage from{};
    socklen_t fromLen = sizeof(from);
    ssize_t n = ::recvfrom(m_socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n <= 0) continue;
    vornet::WireDecoder decoder;
    decoder.feed(buffer.data(), size_t(n));
    vornet::WireMessage m;
    if (decoder.next(m) != vornet::WireDecoder::Status::Message) continue;
    Json::Value op;
    kelmbase::parseJsonObject(m.json, op);
    const kelmbase::JsonReader request(op);
    const std::string name = request.getString(vornet::wire::kOp);
    if (!request.ok()) {
      qCWarning(lcDeviceSim) << "LAN responder ignores a malformed request:" << request.error().c_str();
      continue;
    }
    if (name == vornet::wire::kOpSearch) {
      for (const auto& d : m_simulator.devices()) {
        if (!d->online()) continue;
        SdkLanEntry e{};
        const DeviceProfile& s = d->profile();
        vornet::copyText(e.hostName, sizeof(e.hostName), s.deviceText);
        inet_pton(AF_INET, s.address.c_str(), e.address);
        e.mask[0] = e.mask[1] = e.mask[2] = 255;
        e.gateway[0] = 127;
        e.gateway[3] = 1;
        e.tcpPort = d->port();
        e.httpPort = 80;
        vornet::copyText(e.mac, sizeof(e.mac), s.mac);
        vornet::copyText(e.serial, sizeof(e.serial), s.serial);
        e.deviceKind = s.deviceType;
        vornet::WireMessage r;
        r.kind = vornet::WireKind::Reply;
        r.tag = m.tag;
        r.json = okReply;
        r.binary.assign(reinterpret_cast<uint8_t*>(&e), reinterpret_cast<uint8_t*>(&e) + sizeof(e));
        sendTo(m_socket.fd(), from, fromLen, r);
      }
    } else if (name == vornet::wire::kOpNetConfig && m.binary.size() == sizeof(SdkNetConfig)) {
      SdkNetConfig cfg;
      std::memcpy(&cfg, m.binary.data(), sizeof(cfg));
      std::string mac = vornet::fieldText(cfg.mac, sizeof(cfg.mac));
      for (const auto& d : m_simulator.devices()) {
        if (d->profile().mac != mac) continue;
        int ret = d->checkLogin(vornet::fieldText(cfg.user, sizeof(cfg.user)),
                                vornet::fieldText(cfg.password, sizeof(cfg.password)), "lan");
        char addr[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &cfg.address, addr, sizeof(addr));
        Json::Value e;
        e["address"] = addr;
        e["result"] = ret;
        d->received().append("netConfigs", e);
        vornet::WireMessage r;
        r.kind = vornet::WireKind::Reply;
        r.tag = m.tag;
        Json::Value answer;
        answer[vornet::wire::kRet] = ret;
        r.json = vornet::toJson(answer);
        sendTo(m_socket.fd(), from, fromLen, r);
      }
    }
  }
}

}  // namespace devicesim
