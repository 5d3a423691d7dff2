// A TCP or UDP socket that closes itself. Every blocking operation takes a
// deadline on the monotonic clock and returns once it has passed.
#pragma once

#include <sys/uio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vornet {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

inline Deadline deadlineIn(int milliseconds) {
  return Clock::now() + std::chrono::milliseconds(milliseconds);
}
int msUntil(Deadline d);  // 0 when passed

class Socket {
 public:
  enum class IoResult { Ok, Timeout, Closed, Error };

  Socket() = default;
  explicit Socket(int fd) : m_fd(fd) {}
  ~Socket() { close(); }
  Socket(Socket&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
  Socket& operator=(Socket&& o) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool valid() const { return m_fd >= 0; }
  int fd() const { return m_fd; }
  void close();
  // Wakes a thread blocked on this socket (poll sees it readable, recv returns 0).
  void shutdown();

  // Connects to host (IPv4, IPv6 or a name) and port before the deadline.
  // Returns Ok, Timeout (the name lookup counts against the deadline too), or
  // Error (refused, unreachable, unresolvable).
  static IoResult connectTo(const std::string& host, uint16_t port, Deadline deadline, Socket& out);
  // Listening TCP socket on address:port (port 0 picks a free one).
  static Socket listenOn(const std::string& address, uint16_t port, std::string* error = nullptr);
  static Socket udpBound(const std::string& address, uint16_t port, std::string* error = nullptr);
  uint16_t localPort() const;
  std::string peerAddress() const;

  // Accepts one connection; Timeout when none arrives before the deadline.
  IoResult accept(Deadline deadline, Socket& out);
  IoResult sendAll(const void* data, size_t size, Deadline deadline);
  IoResult sendVector(struct iovec* iov, int count, Deadline deadline);
  // Receives what is there (at least one byte), waiting until the deadline.
  IoResult receiveSome(void* data, size_t capacity, size_t& received, Deadline deadline);
  // Waits until readable; Ok when readable, Timeout otherwise.
  IoResult waitReadable(Deadline deadline);

 private:
  int m_fd = -1;
};

}  // namespace vornet
