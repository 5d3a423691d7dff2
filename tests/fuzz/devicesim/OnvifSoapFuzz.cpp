// devicesim's simulated ONVIF camera on what a client sends its SOAP
// service: HTTP requests arriving in pieces of any size, one after another
// on a connection, each answered in full: a status the service sends (200,
// 400 or 500) and, for 200, a SOAP envelope.
//
// Input: byte 0 is the piece size less one; byte 1 bit 0 says what the rest
// is: the bytes the client sends (set), or one SOAP envelope that is sent as
// a POST with its length (clear); in an envelope each "@TOKEN@" becomes a
// valid WS-Security header (a fresh UsernameToken for admin/admin), so
// mutations reach the actions behind the password check.
#include <tinyxml2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SimActions.h"
#include "SimConfig.h"
#include "SimReceivedLog.h"
#include "SoapService.h"
#include "TextRequestParser.h"
#include "UsernameToken.h"

namespace {

constexpr size_t kMaxBody = 64 * 1024;
constexpr int kMaxRequests = 8;

void check(bool condition) {
  if (!condition) abort();
}

std::string securityHeader(const onvifsim::SimConfig& config) {
  const camlex::UsernameToken token =
      camlex::makeUsernameToken(config.password, std::chrono::system_clock::now());
  return "<s:Header><wsse:Security xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-wssecurity-secext-1.0.xsd\" xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-wssecurity-utility-1.0.xsd\"><wsse:UsernameToken><wsse:Username>" +
         config.user +
         "</wsse:Username><wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-username-token-profile-1.0#PasswordDigest\">" +
         token.digestBase64 + "</wsse:Password><wsse:Nonce>" + token.nonceBase64 +
         "</wsse:Nonce><wsu:Created>" + token.created +
         "</wsu:Created></wsse:UsernameToken></wsse:Security></s:Header>";
}

void checkReply(const onvifsim::SimHttpReply& reply) {
  const std::string& raw = reply.raw;
  check(raw.rfind("HTTP/1.1 ", 0) == 0 && raw.size() > 12);
  const std::string status = raw.substr(9, 3);
  check(status == "200" || status == "400" || status == "500");
  const size_t head = raw.find("\r\n\r\n");
  check(head != std::string::npos);
  if (status != "200") return;
  tinyxml2::XMLDocument doc;
  check(doc.Parse(raw.data() + head + 4, raw.size() - head - 4) == tinyxml2::XML_SUCCESS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t piece = size_t(data[0]) + 1;
  const bool raw = data[1] & 1;
  onvifsim::SimConfig config;
  config.sources = onvifsim::defaultSources();
  std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  if (!raw) {
    const std::string marker = "@TOKEN@";
    for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at)) {
      const std::string header = securityHeader(config);
      bytes.replace(at, marker.size(), header);
      at += header.size();
    }
    bytes =
        "POST /onvif/device_service HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/soap+xml\r\n"
        "Content-Length: " +
        std::to_string(bytes.size()) + "\r\n\r\n" + bytes;
  }

  onvifsim::SimReceivedLog log;
  onvifsim::SimActions actions(config, log);
  actions.setPorts(8080, 8554);
  onvifsim::SoapService soap(config, actions, log);
  onvifsim::TextRequestParser parser(kMaxBody);
  int requests = 0;
  for (size_t pos = 0; pos < bytes.size() && requests < kMaxRequests; pos += piece) {
    onvifsim::TextRequestParser::State state = parser.feed(std::string_view(bytes).substr(pos, piece));
    while (state == onvifsim::TextRequestParser::State::Done && requests < kMaxRequests) {
      checkReply(soap.handle(parser.take()));
      ++requests;
      state = parser.feed({});
    }
    if (state == onvifsim::TextRequestParser::State::Error) break;
  }
  return 0;
}
