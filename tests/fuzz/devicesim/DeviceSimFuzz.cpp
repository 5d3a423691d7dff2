// devicesim fed what a client might send: the requests of a session, media
// and upgrade openings and their controls, registry requests and LAN
// datagrams. Nothing may end the simulator, and it keeps serving other
// clients afterwards: after every input a well-formed login (or registry or
// LAN request) must still be answered.
//
// Input: byte 0 picks the mode (% 4): 0 one connection to a fresh device
// (login, control requests, media or upgrade openings); 1 the same, beside a
// logged-in session whose token the input names as FUZZTOKEN0000000; 2 one
// connection to the registry; 3 one UDP datagram to the LAN responder. The
// rest is the bytes the client sends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Simulator.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"
#include "vornet/WireConnection.h"

namespace {

using vornet::Socket;
using vornet::WireConnection;
using vornet::WireKind;
using vornet::WireMessage;

// Bound of every wait for the simulator; answers come long before.
constexpr int kWaitMs = 10000;
constexpr char kTokenMark[] = "FUZZTOKEN0000000";
constexpr size_t kTokenLength = sizeof kTokenMark - 1;

std::unique_ptr<devicesim::Simulator> g_simulator;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "devicesim fuzz: %s\n", what);
  std::abort();
}

Socket connectTo(uint16_t port) {
  Socket s;
  if (Socket::connectTo("127.0.0.1", port, vornet::deadlineIn(kWaitMs), s) != Socket::IoResult::Ok)
    broken("the simulator does not accept a connection");
  return s;
}

// Sends the bytes, ends the sending side and reads until the simulator ends the connection.
void sendAndDrain(Socket& s, const uint8_t* data, size_t size) {
  s.sendAll(data, size, vornet::deadlineIn(kWaitMs));
  ::shutdown(s.fd(), SHUT_WR);
  uint8_t buffer[65536];
  size_t got = 0;
  const auto deadline = vornet::deadlineIn(kWaitMs);
  while (s.receiveSome(buffer, sizeof buffer, got, deadline) == Socket::IoResult::Ok) {}
  if (vornet::Clock::now() >= deadline) broken("the simulator did not end a connection whose client left");
}

// A well-formed request and its reply on a connection; the reply's object.
Json::Value exchange(WireConnection& c, const Json::Value& request) {
  if (c.send(WireKind::Request, 0, vornet::toJson(request), nullptr, 0, vornet::deadlineIn(kWaitMs)) !=
      WireConnection::Result::Ok)
    broken("a request cannot be sent");
  WireMessage m;
  if (c.receive(m, vornet::deadlineIn(kWaitMs)) != WireConnection::Result::Ok || m.kind != WireKind::Reply)
    broken("a well-formed request is not answered");
  Json::Value reply;
  if (!kelmbase::parseJsonObject(m.json, reply)) broken("a reply is not a JSON object");
  return reply;
}

// Logs in as admin; the session's token.
std::string login(WireConnection& c) {
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpLogin;
  op["user"] = "admin";
  op["password"] = "";
  const Json::Value reply = exchange(c, op);
  kelmbase::JsonReader r(reply);
  if (r.getInt(vornet::wire::kRet, -1) != KESTO_OK) broken("a fresh device refuses its administrator");
  return r.getString("token");
}

void deviceConnection(const uint8_t* data, size_t size, bool withSession) {
  const devicesim::Simulator& sim = *g_simulator;
  devicesim::SimDevice device(1, sim.options().devices.front(), sim.media(), sim.options());
  std::string error;
  if (!device.start(error)) broken("a fresh device does not start");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<WireConnection> session;
  if (withSession) {
    session = std::make_unique<WireConnection>(connectTo(device.port()));
    const std::string token = login(*session);
    if (token.size() != kTokenLength) broken("a session token of another length");
    for (size_t at = bytes.find(kTokenMark); at != std::string::npos; at = bytes.find(kTokenMark, at))
      bytes.replace(at, kTokenLength, token);
  }
  Socket s = connectTo(device.port());
  sendAndDrain(s, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // Still serving: another client logs in.
  WireConnection other(connectTo(device.port()));
  login(other);
  device.stop();
}

void registryConnection(const uint8_t* data, size_t size) {
  Socket s = connectTo(g_simulator->registryPort());
  sendAndDrain(s, data, size);
  WireConnection other(connectTo(g_simulator->registryPort()));
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpResolve;
  op["serial"] = g_simulator->devices().front()->profile().serial;
  if (kelmbase::JsonReader(exchange(other, op)).getInt(vornet::wire::kRet, -1) != KESTO_OK)
    broken("the registry stops resolving");
}

void lanDatagram(const uint8_t* data, size_t size) {
  Socket s = Socket::udpBound("127.0.0.1", 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(g_simulator->lanPort());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::sendto(s.fd(), data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
  // A search after it is answered only once the responder is past the input.
  static uint32_t probe = 0x5EA20000;
  WireMessage request;
  request.tag = ++probe;
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpSearch;
  request.json = vornet::toJson(op);
  const auto bytes = vornet::encodeWireMessage(request);
  ::sendto(s.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
  std::vector<uint8_t> buffer(65536);
  const auto deadline = vornet::deadlineIn(kWaitMs);
  while (s.waitReadable(deadline) == Socket::IoResult::Ok) {
    const ssize_t n = ::recv(s.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n <= 0) continue;
    vornet::WireDecoder decoder;
    decoder.feed(buffer.data(), size_t(n));
    WireMessage m;
    if (decoder.next(m) == vornet::WireDecoder::Status::Message && m.tag == probe) {
      if (m.binary.size() != sizeof(SdkLanEntry)) broken("a LAN answer is not one entry");
      return;
    }
  }
  broken("the LAN responder stops answering");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QLoggingCategory::setFilterRules(QStringLiteral("kelm.*=false"));
  devicesim::SimulatorOptions options;
  devicesim::DeviceProfile device;
  // Small, short pictures: encoded once here, served by every device.
  devicesim::parseStreamText("64x48@5", device.main);
  devicesim::parseStreamText("64x48@5:noaudio", device.sub);
  options.devices.push_back(device);
  options.devices.front().serial = "SIM00000001";
  options.devices.front().mac = "02:00:5e:00:00:01";
  options.loopFrames = 5;
  options.lanPort = 0;
  g_simulator = std::make_unique<devicesim::Simulator>(options);
  std::string error;
  if (!g_simulator->start(error)) {
    std::fprintf(stderr, "devicesim fuzz: %s\n", error.c_str());
    std::abort();
  }
  std::atexit([] { g_simulator.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 4;
  ++data;
  --size;
  switch (mode) {
    case 0: deviceConnection(data, size, false); break;
    case 1: deviceConnection(data, size, true); break;
    case 2: registryConnection(data, size); break;
    default: lanDatagram(data, size); break;
  }
  return 0;
}
