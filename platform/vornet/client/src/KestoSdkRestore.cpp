// Flat C entry points: password-recovery exchanges, which need no login. Each
// is one request on a connection of its own; the device answers JSON text.
#include <cstring>

#include "KestoClient.h"
#include "KestoLastError.h"
#include "ReplyText.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;
using vornet::KestoClient;

namespace {

int exchange(const char* address, int port, const char* command, const char* parameter, char* buffer,
             uint32_t size, uint32_t* sizeOut) {
  if (sizeOut) *sizeOut = 0;
  if (!address || !command || !buffer || size == 0 || port <= 0 || port > 65535)
    return failWith(KESTO_ERR_PARAM);
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto deadline = vornet::deadlineIn(c->connectTimeoutMs());
  vornet::Socket socket;
  auto r = vornet::Socket::connectTo(address, uint16_t(port), deadline, socket);
  if (r != vornet::Socket::IoResult::Ok)
    return failWith(r == vornet::Socket::IoResult::Timeout ? KESTO_ERR_TIMEOUT : KESTO_ERR_CONNECT);
  vornet::WireConnection connection(std::move(socket));
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpRestore;
  op["command"] = command;
  if (parameter) op["parameter"] = parameter;
  // The device's reply text travels as the binary part of the answer.
  std::string json = vornet::toJson(op);
  if (connection.send(vornet::WireKind::Request, 0, json, nullptr, 0, deadline) !=
      vornet::WireConnection::Result::Ok)
    return failWith(KESTO_ERR_CONNECT);
  vornet::WireMessage m;
  auto got = connection.receive(m, deadline);
  if (got == vornet::WireConnection::Result::Timeout) return failWith(KESTO_ERR_TIMEOUT);
  if (got == vornet::WireConnection::Result::Protocol) return failWith(KESTO_ERR_PROTOCOL);
  if (got != vornet::WireConnection::Result::Ok) return failWith(KESTO_ERR_CONNECT);
  int ret = vornet::KestoSession::replyCode(m.json, reply);
  if (ret < 0) return failWith(ret);
  return vornet::deliverReplyText(m.binary, buffer, size, sizeOut);
}

}  // namespace

extern "C" {

int KESTO_GetRestorePwdInfo(const char* address, int port, const char* command, char* buffer, uint32_t size,
                            uint32_t* sizeOut, int) {
  return exchange(address, port, command, nullptr, buffer, size, sizeOut);
}

int KESTO_SetRestorePwdInfo(const char* address, int port, const char* command, const char* parameter,
                            char* reply, uint32_t replySize, uint32_t* sizeOut, int) {
  return exchange(address, port, command, parameter, reply, replySize, sizeOut);
}

}  // extern "C"
