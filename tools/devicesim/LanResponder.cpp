/*
 * Answers LAN searches and address changes on a loopback UDP socket from one thread of its own.
 * start() binds the socket and launches run(), which decodes a datagram, reads the operation's
 * name and either describes the online devices through answerOf() or passes a new address to
 * changeAddress(). Replies carry the request's tag, so a client can match them. Datagrams that
 * don't decode, or name another operation, get no reply.
 */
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
// Bounds how long stop() waits for an idle thread, as run() looks at m_stop again after each
// slice.
constexpr int kReceiveSliceMs = 100;
// Larger than the biggest UDP payload over IPv4 (65507 bytes), so a datagram is not cut short.
constexpr size_t kMaxDatagram = 65536;

// An IPv6 answer's mask: a /64 network.
constexpr char kIpv6Mask[] = "ffff:ffff:ffff:ffff::";

void sendTo(int fd, const sockaddr_storage& to, socklen_t len, const vornet::WireMessage& m) {
  auto bytes = vornet::encodeWireMessage(m);
  ::sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), len);
}

std::string dotted(uint32_t networkOrder) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &networkOrder, text, sizeof(text));
  return text;
}

// Copies the four bytes in network order; text that is not a dotted IPv4 address leaves the target
// as it was, which is zero in answerOf().
void putAddress(uint8_t (&to)[4], const std::string& dottedText) {
  in_addr a{};
  if (inet_pton(AF_INET, dottedText.c_str(), &a) == 1) std::memcpy(to, &a, sizeof to);
}
}  // namespace

SdkLanEntry LanResponder::answerOf(SimDevice& d) {
  // Zeroed first, because the whole record is sent as raw bytes and a field not set below must
  // read as zero.
  SdkLanEntry e{};
  const DeviceProfile& s = d.profile();
  const NetAddress net = d.netAddress();
  vornet::copyText(e.hostName, sizeof(e.hostName), s.deviceText);
  putAddress(e.address, net.address);
  putAddress(e.mask, net.mask);
  putAddress(e.gateway, net.gateway);
  e.tcpPort = d.port();
  e.httpPort = 80;
  vornet::copyText(e.mac, sizeof(e.mac), s.mac);
  vornet::copyText(e.serial, sizeof(e.serial), s.serial);
  e.deviceKind = s.deviceType;
  // An IPv6 search lists the devices that listen on an IPv6 address too.
  const std::string v6 = d.ipv6Address();
  if (!v6.empty()) {
    vornet::copyText(e.text1, sizeof(e.text1), v6);
    vornet::copyText(e.text2, sizeof(e.text2), v6);
    vornet::copyText(e.text3, sizeof(e.text3), kIpv6Mask);
  }
  std::string user, password;
  d.accounts().factoryAccount(user, password);
  vornet::copyText(e.randomUser, sizeof(e.randomUser), user);
  vornet::copyText(e.randomPassword, sizeof(e.randomPassword), password);
  return e;
}

int LanResponder::changeAddress(SimDevice& d, const SdkNetConfig& cfg) {
  int ret = d.checkLogin(vornet::fieldText(cfg.user, sizeof(cfg.user)),
                         vornet::fieldText(cfg.password, sizeof(cfg.password)), "lan");
  const NetAddress to{dotted(cfg.address), dotted(cfg.mask), dotted(cfg.gateway)};
  std::string error;
  // The move is tried only once the login check has passed; a refused login keeps its own code.
  if (ret == KESTO_OK && !d.moveTo(to, error)) {
    qCWarning(lcDeviceSim).noquote() << "LAN address change refused:" << error.c_str();
    ret = KESTO_ERR_CONFIG_FAILED;
  }
  // Refused attempts are recorded too, with the address asked for and the resulting code.
  Json::Value e;
  e["address"] = to.address;
  e["mask"] = to.mask;
  e["gateway"] = to.gateway;
  e["result"] = ret;
  d.received().append("netConfigs", e);
  return ret;
}

bool LanResponder::start(int port, std::string& error) {
  m_socket = vornet::Socket::udpBound("127.0.0.1", uint16_t(port), &error);
  if (!m_socket.valid()) {
    error = "LAN search: cannot bind UDP port " + std::to_string(port) + " (" + error + ")";
    return false;
  }
  // With port 0 the system picks a free port, so the bound one is read back for port().
  m_port = m_socket.localPort();
  m_thread = std::thread([this] { run(); });
  return true;
}

void LanResponder::stop() {
  // The order matters: the thread uses the socket until it sees the flag, so the socket is closed
  // only after the join.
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
    // MSG_DONTWAIT keeps the thread from blocking if the datagram reported as readable turns out
    // to be gone; a blocked thread would not notice m_stop.
    ssize_t n = ::recvfrom(m_socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n <= 0) continue;
    // A new decoder for each datagram, so bytes left from a broken one can't spoil the next.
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
      // One datagram goes out per online device: with three online and one offline, the client
      // gets three replies with the same tag.
      for (const auto& d : m_simulator.devices()) {
        if (!d->online()) continue;
        const SdkLanEntry e = answerOf(*d);
        vornet::WireMessage r;
        r.kind = vornet::WireKind::Reply;
        r.tag = m.tag;
        r.json = okReply;
        r.binary.assign(reinterpret_cast<const uint8_t*>(&e),
                        reinterpret_cast<const uint8_t*>(&e) + sizeof(e));
        sendTo(m_socket.fd(), from, fromLen, r);
      }
    } else if (name == vornet::wire::kOpNetConfig && m.binary.size() == sizeof(SdkNetConfig)) {
      SdkNetConfig cfg;
      // The size was matched above, so this fills cfg exactly; copying avoids relying on the
      // buffer's alignment.
      std::memcpy(&cfg, m.binary.data(), sizeof(cfg));
      std::string mac = vornet::fieldText(cfg.mac, sizeof(cfg.mac));
      for (const auto& d : m_simulator.devices()) {
        // The MAC is compared as exact text, so letter case and separators must match the profile.
        // A request whose MAC matches no device gets no reply.
        if (d->profile().mac != mac) continue;
        const int ret = changeAddress(*d, cfg);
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
