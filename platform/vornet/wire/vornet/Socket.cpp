#include "vornet/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "kelmbase/HostLookup.h"

namespace vornet {

int msUntil(Deadline d) {
  // Rounded up, so a wait never wakes just before its deadline and spins.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(d - Clock::now()).count();
  if (left <= 0) return 0;
  return left > 0x7fffffff ? 0x7fffffff : int(left);
}

namespace {

// Poll with EINTR retried; 1 ready, 0 time-out, -1 error.
int pollFor(int fd, short events, Deadline deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, msUntil(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) {
      if (Clock::now() >= deadline) return 0;
      continue;
    }
    return 1;
  }
}

// A listening address is given by whoever starts a listener (a name only in
// a hand-written devicesim configuration); its lookup may take this long.
constexpr int kBindLookupMs = 5000;

// The addresses of host:port before the deadline (brackets around an IPv6
// literal are dropped).
kelmbase::LookupResult resolve(const std::string& host, uint16_t port, int socktype, bool passive,
                               Deadline deadline, std::vector<kelmbase::HostAddress>& out) {
  kelmbase::HostQuery q;
  q.host = host;
  if (q.host.size() > 2 && q.host.front() == '[' && q.host.back() == ']')
    q.host = q.host.substr(1, q.host.size() - 2);
  q.service = std::to_string(port);
  q.socktype = socktype;
  q.passive = passive;
  return kelmbase::lookupHost(q, std::chrono::milliseconds(msUntil(deadline)), out);
}

void setNonBlocking(int fd, bool on) {
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
}

}  // namespace

Socket& Socket::operator=(Socket&& o) noexcept {
  if (this != &o) {
    close();
    m_fd = o.m_fd;
    o.m_fd = -1;
  }
  return *this;
}

void Socket::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void Socket::shutdown() {
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
}

Socket::IoResult Socket::connectTo(const std::string& host, uint16_t port, Deadline deadline, Socket& out) {
  std::vector<kelmbase::HostAddress> list;
  switch (resolve(host, port, SOCK_STREAM, false, deadline, list)) {
    case kelmbase::LookupResult::Ok: break;
    case kelmbase::LookupResult::Timeout: return IoResult::Timeout;
    default: return IoResult::Error;
  }
  for (const kelmbase::HostAddress& a : list) {
    Socket s(::socket(a.family, a.socktype | SOCK_CLOEXEC, a.protocol));
    if (!s.valid()) continue;
    setNonBlocking(s.fd(), true);
    int r = ::connect(s.fd(), reinterpret_cast<const sockaddr*>(&a.address), a.length);
    if (r != 0 && errno != EINPROGRESS) continue;
    if (r != 0) {
      int p = pollFor(s.fd(), POLLOUT, deadline);
      if (p == 0) return IoResult::Timeout;
      int err = 0;
      socklen_t len = sizeof(err);
      if (p < 0 || getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) continue;
    }
    int one = 1;
    setsockopt(s.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    out = std::move(s);
    return IoResult::Ok;
  }
  return IoResult::Error;
}

namespace {
// Binds the first resolved address of the given kind that takes it, after
// setOptions; a stream socket also starts listening.
Socket bindFirst(const std::string& address, uint16_t port, int socktype, std::string* error,
                 void (*setOptions)(int fd, int family)) {
  std::vector<kelmbase::HostAddress> list;
  if (resolve(address, port, socktype, true, deadlineIn(kBindLookupMs), list) != kelmbase::LookupResult::Ok) {
    if (error) *error = "cannot resolve " + address;
    return Socket();
  }
  for (const kelmbase::HostAddress& a : list) {
    Socket s(::socket(a.family, a.socktype | SOCK_CLOEXEC, a.protocol));
    if (!s.valid()) continue;
    setOptions(s.fd(), a.family);
    if (::bind(s.fd(), reinterpret_cast<const sockaddr*>(&a.address), a.length) != 0 ||
        (socktype == SOCK_STREAM && ::listen(s.fd(), 64) != 0)) {
      if (error) *error = std::strerror(errno);
      continue;
    }
    return s;
  }
  return Socket();
}
}  // namespace

Socket Socket::listenOn(const std::string& address, uint16_t port, std::string* error) {
  return bindFirst(address, port, SOCK_STREAM, error, [](int fd, int family) {
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof(one));
  });
}

Socket Socket::udpBound(const std::string& address, uint16_t port, std::string* error) {
  return bindFirst(address, port, SOCK_DGRAM, error, [](int fd, int) {
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof(one));
  });
}

uint16_t Socket::localPort() const {
  sockaddr_storage ss{};
  socklen_t len = sizeof(ss);
  if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
  if (ss.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
  return 0;
}

std::string Socket::peerAddress() const {
  sockaddr_storage ss{};
  socklen_t len = sizeof(ss);
  if (getpeername(m_fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (ss.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&ss)->sin_addr, text, sizeof(text));
  else if (ss.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&ss)->sin6_addr, text, sizeof(text));
  return text;
}

Socket::IoResult Socket::accept(Deadline deadline, Socket& out) {
  int p = pollFor(m_fd, POLLIN, deadline);
  if (p == 0) return IoResult::Timeout;
  if (p < 0) return IoResult::Error;
  int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0)
    return (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) ? IoResult::Timeout : IoResult::Error;
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  setNonBlocking(fd, true);
  out = Socket(fd);
  return IoResult::Ok;
}

Socket::IoResult Socket::sendAll(const void* data, size_t size, Deadline deadline) {
  iovec v{const_cast<void*>(data), size};
  return sendVector(&v, 1, deadline);
}

Socket::IoResult Socket::sendVector(struct iovec* iov, int count, Deadline deadline) {
  while (count > 0) {
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = size_t(count);
    ssize_t n = ::sendmsg(m_fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return IoResult::Error;
      int p = pollFor(m_fd, POLLOUT, deadline);
      if (p == 0) return IoResult::Timeout;
      if (p < 0) return IoResult::Error;
      continue;
    }
    size_t left = size_t(n);
    while (count > 0 && left >= iov->iov_len) {
      left -= iov->iov_len;
      ++iov;
      --count;
    }
    if (count > 0) {
      iov->iov_base = static_cast<char*>(iov->iov_base) + left;
      iov->iov_len -= left;
    }
  }
  return IoResult::Ok;
}

Socket::IoResult Socket::receiveSome(void* data, size_t capacity, size_t& received, Deadline deadline) {
  received = 0;
  for (;;) {
    ssize_t n = ::recv(m_fd, data, capacity, MSG_DONTWAIT);
    if (n > 0) {
      received = size_t(n);
      return IoResult::Ok;
    }
    if (n == 0) return IoResult::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return IoResult::Closed;
    int p = pollFor(m_fd, POLLIN, deadline);
    if (p == 0) return IoResult::Timeout;
    if (p < 0) return IoResult::Error;
  }
}

Socket::IoResult Socket::waitReadable(Deadline deadline) {
  int p = pollFor(m_fd, POLLIN, deadline);
  return p > 0 ? IoResult::Ok : (p == 0 ? IoResult::Timeout : IoResult::Error);
}

}  // namespace vornet
