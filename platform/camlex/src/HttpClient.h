// A small blocking HTTP/1.1 client for SOAP requests: one POST per
// connection (Connection: close), a deadline on the monotonic clock for the
// whole exchange (name lookup, connect, send, answer) and a bounded answer.
//
// Any thread that is not a GUI thread may call it; it needs no event loop
// (the socket lives on the calling thread for the length of the call).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Deadline.h"
#include "HttpResponseParser.h"

namespace camlex {

struct HttpTarget {
  std::string host;  // name, IPv4 or IPv6 (without brackets)
  uint16_t port = 80;
  std::string path = "/";  // path and query, starting with '/'
};

// "host:port" as URLs and the Host header write it: an IPv6 address in
// brackets; without ":80" when the default port is left out.
std::string authority(const HttpTarget& target, bool leaveOutDefaultPort);

struct HttpResult {
  int error = 0;  // 0, or a CamlexError: offline, time-out or bad reply
  HttpResponse response;
};

// The largest SOAP answer accepted: media profiles of a big recorder stay
// well below it.
constexpr size_t kMaxSoapReplyBytes = 2 * 1024 * 1024;

HttpResult httpPost(const HttpTarget& target, std::string_view contentType, std::string_view body,
                    Deadline deadline, size_t maxReplyBytes = kMaxSoapReplyBytes);

}  // namespace camlex
