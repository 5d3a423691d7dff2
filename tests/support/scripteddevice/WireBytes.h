// Wire messages as bytes, for scripting what a device sends.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "vornet/WireProtocol.h"

namespace kelmtest {

inline std::vector<uint8_t> wireMessage(vornet::WireKind kind, uint32_t tag, const std::string& json,
                                        const void* binary = nullptr, size_t binLength = 0) {
  vornet::WireMessage m;
  m.kind = kind;
  m.tag = tag;
  m.json = json;
  if (binLength)
    m.binary.assign(static_cast<const uint8_t*>(binary), static_cast<const uint8_t*>(binary) + binLength);
  return vornet::encodeWireMessage(m);
}

// A reply to the request with sequence number tag (0: the opening request).
inline std::vector<uint8_t> wireReply(uint32_t tag, const std::string& json, const void* binary = nullptr,
                                      size_t binLength = 0) {
  return wireMessage(vornet::WireKind::Reply, tag, json, binary, binLength);
}

inline std::vector<uint8_t> wireEvent(const std::string& json, const void* binary = nullptr,
                                      size_t binLength = 0) {
  return wireMessage(vornet::WireKind::Event, 0, json, binary, binLength);
}

inline std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A device's answer to a login that lets the client in.
inline std::vector<uint8_t> loginAccepted() {
  return wireReply(0,
                   R"({"ret":0,"token":"0123456789abcdef","info":{"version":"V1","serial":"S1","analog":4,)"
                   R"("digital":0,"alarmIn":4,"alarmOut":1,"deviceType":0,"deviceText":"scripted"}})");
}

}  // namespace kelmtest
