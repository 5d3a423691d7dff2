// Turns the addresses a device announces (service XAddrs, stream URIs,
// subscription managers) into addresses the library will use. The host is
// always the one the user logged in to: credentials and password digests go
// to no other machine, whatever a reply says, and devices behind address
// translation that announce their inner address still work. Port, path and
// query come from the announcement.
#pragma once

#include <optional>
#include <string>

#include "HttpClient.h"

namespace camlex {

// The device service's address for a login (host name, IPv4 or IPv6; port 0 means 80).
HttpTarget deviceServiceTarget(const std::string& host, uint16_t port);

// An announced http URL on the device's host. An https announcement keeps the
// device service's port (the library speaks plain HTTP). Empty optional for
// anything that is not a valid http(s) URL.
std::optional<HttpTarget> serviceTarget(const std::string& announced, const HttpTarget& device);

struct StreamAddress {
  std::string url;     // with the credentials, for the RTSP client only
  std::string masked;  // the same without them, for logs
};
// An announced rtsp URL on the device's host with the credentials inserted
// (percent-encoded); credentials the announcement carried are dropped.
std::optional<StreamAddress> streamAddress(const std::string& announced, const std::string& deviceHost,
                                           const std::string& user, const std::string& password);

// "http://host:port/path" of a target, for logs and WS-Addressing.
std::string targetUrl(const HttpTarget& target);

}  // namespace camlex
