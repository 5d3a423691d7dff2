// Name resolution with a deadline. getaddrinfo() blocks for as long as the
// system's resolver likes (seconds per server and try); every blocking call of
// ours has a deadline on the monotonic clock, so lookups go through here.
//
// A lookup that passes its deadline is abandoned: the call returns Timeout at
// once, and the system finishes (or cancels) the lookup in the background; its
// memory is released by a later lookup once it has finished. Any thread.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

namespace kelmbase {

struct HostAddress {
  int family = 0;    // AF_INET or AF_INET6
  int socktype = 0;  // SOCK_STREAM, SOCK_DGRAM (as asked)
  int protocol = 0;
  sockaddr_storage address{};
  socklen_t length = 0;
};

enum class LookupResult { Ok, NotFound, Timeout };

struct HostQuery {
  std::string host;      // a name or a numeric address; empty with passive: any address
  std::string service;   // a port number, or empty
  int family = 0;        // AF_UNSPEC (0), AF_INET or AF_INET6
  int socktype = 0;      // 0: any
  bool passive = false;  // addresses to bind to rather than to connect to
};

// The addresses of a host, in the resolver's order, within timeout. Numeric
// addresses never wait.
LookupResult lookupHost(const HostQuery& query, std::chrono::milliseconds timeout,
                        std::vector<HostAddress>& out);

// How many abandoned lookups are still running (for tests).
size_t pendingAbandonedLookups();

}  // namespace kelmbase
