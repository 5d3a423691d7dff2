// Flat C entry points: LAN search and the address change without login, over
// UDP datagrams that each carry one wire message. Devices (devicesim) answer on
// the LAN-search port of the loopback address.
#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "KestoClient.h"
#include "KestoLastError.h"
#include "VornetLog.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"
#include "vornet/WireProtocol.h"

using vornet::failWith;
using vornet::KestoClient;
using vornet::Socket;

namespace {

constexpr size_t kMaxDatagram = 65536;
// Searches without a time-out of their own listen this long.
constexpr int kDefaultSearchMs = 3000;

// Sends one request datagram to the LAN port and hands every answer to
// onReply until the time-out, or until onReply returns false.
int lanExchange(const std::string& json, const void* binary, size_t binLength, int timeoutMs,
                const std::function<bool(const vornet::WireMessage&)>& onReply) {
  auto c = KestoClient::instance();
  if (!c) return KESTO_ERR_NOT_INITIALISED;
  std::string ignored;
  Socket s = Socket::udpBound("127.0.0.1", 0, &ignored);
  if (!s.valid()) return KESTO_ERR_INTERNAL;
  vornet::WireMessage request;
  request.kind = vornet::WireKind::Request;
  request.tag = 1;
  request.json = json;
  if (binLength)
    request.binary.assign(static_cast<const uint8_t*>(binary),
                          static_cast<const uint8_t*>(binary) + binLength);
  auto bytes = vornet::encodeWireMessage(request);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(c->lanSearchPort()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::sendto(s.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to),
               sizeof(to)) < 0)
    return KESTO_ERR_CONNECT;
  auto deadline = vornet::deadlineIn(timeoutMs > 0 ? timeoutMs : kDefaultSearchMs);
  std::vector<uint8_t> buffer(kMaxDatagram);
  while (s.waitReadable(deadline) == Socket::IoResult::Ok) {
    ssize_t n = ::recv(s.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n <= 0) continue;
    vornet::WireDecoder decoder;
    decoder.feed(buffer.data(), size_t(n));
    vornet::WireMessage m;
    if (decoder.next(m) != vornet::WireDecoder::Status::Message || m.kind != vornet::WireKind::Reply)
      continue;
    if (!onReply(m)) break;
  }
  return KESTO_OK;
}

// Makes an answer keep the entry's promises: every text terminated. False
// when its identity (MAC, serial) lacks its terminating zero: cutting it
// would name another device.
bool checkEntry(SdkLanEntry& e) {
  if (!vornet::isTerminated(e.mac) || !vornet::isTerminated(e.serial)) {
    qCWarning(lcVornet) << "KESTO_SearchLan: an answer whose MAC or serial is not terminated dropped";
    return false;
  }
  for (auto [field, size] : {std::pair{e.hostName, sizeof(e.hostName)},
                             {e.text1, sizeof(e.text1)},
                             {e.text2, sizeof(e.text2)},
                             {e.text3, sizeof(e.text3)},
                             {e.text316, sizeof(e.text316)},
                             {e.text444, sizeof(e.text444)},
                             {e.randomUser, sizeof(e.randomUser)},
                             {e.randomPassword, sizeof(e.randomPassword)}})
    vornet::terminateText(field, size);
  return true;
}

// Collects distinct devices (by MAC) answering a search.
int search(int timeoutMs, const std::function<void(const SdkLanEntry&)>& found) {
  std::set<std::string> seen;
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpSearch;
  const std::string request = vornet::toJson(op);
  return lanExchange(request, nullptr, 0, timeoutMs, [&](const vornet::WireMessage& m) {
    if (m.binary.size() != sizeof(SdkLanEntry)) return true;
    SdkLanEntry e;
    std::memcpy(&e, m.binary.data(), sizeof(e));
    if (checkEntry(e) && seen.insert(vornet::fieldText(e.mac, sizeof(e.mac))).second) found(e);
    return true;
  });
}

}  // namespace

extern "C" {

int KESTO_SetLanSearchPort(int port) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (port <= 0 || port > 65535) return failWith(KESTO_ERR_PARAM);
  c->setLanSearchPort(port);
  return 1;
}

int KESTO_SearchLan(SdkLanEntry* buffer, uint32_t size, uint32_t* bytesOut, int timeoutMs) {
  if (!buffer || !bytesOut) return failWith(KESTO_ERR_PARAM);
  uint32_t capacity = size / sizeof(SdkLanEntry);
  uint32_t count = 0;
  int ret = search(timeoutMs, [&](const SdkLanEntry& e) {
    if (count < capacity) buffer[count++] = e;
  });
  if (ret < 0) return failWith(ret);
  *bytesOut = count * uint32_t(sizeof(SdkLanEntry));
  return 1;
}

int KESTO_SearchLanCallback(KestoLanFoundCallback callback, void* user, int timeoutMs) {
  if (!callback) return failWith(KESTO_ERR_PARAM);
  int ret = search(timeoutMs, [&](const SdkLanEntry& e) { callback(&e, user); });
  return ret < 0 ? failWith(ret) : 1;
}

int KESTO_SetConfigOverNet(int command, int subCommand, const void* record, uint32_t size, int timeoutMs) {
  if (!record || size != sizeof(SdkNetConfig)) {
    vornet::setLastError(KESTO_ERR_PARAM);
    return KESTO_ERR_PARAM;
  }
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpNetConfig;
  op["command"] = command;
  op["subCommand"] = subCommand;
  int answer = KESTO_ERR_TIMEOUT;
  int ret = lanExchange(vornet::toJson(op), record, size, timeoutMs, [&](const vornet::WireMessage& m) {
    Json::Value reply;
    answer = vornet::KestoSession::replyCode(m.json, reply);
    return false;
  });
  if (ret < 0) answer = ret;
  vornet::setLastError(answer < 0 ? answer : KESTO_OK);
  // The device's code, as the callers map it: 0 (success) or a negative code.
  return answer;
}

}  // extern "C"
