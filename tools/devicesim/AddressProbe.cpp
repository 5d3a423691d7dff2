/*
 * Finds out whether an IPv4 address answers within a timeout. An ICMP echo is tried first, and a
 * TCP connection only when no ICMP socket can be had or sending is not permitted; silence is not a
 * reason to fall back. Both attempts share one deadline, so the fallback gets just the time that
 * is left.
 */
#include "AddressProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devicesim {

namespace {

using Clock = std::chrono::steady_clock;
// TCP fallback's port: the devices' own, answered or refused on any host.
constexpr uint16_t kFallbackPort = 34567;

// Closes the descriptor on each return path. Copying is deleted because two owners would close the
// same number twice.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

int msSince(Clock::time_point start) {
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Never negative, since poll() takes a negative timeout as waiting without end.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

// -1 when the system refuses unprivileged ICMP, else 1 answered / 0 not.
int icmpEcho(const sockaddr_in& to, Clock::time_point deadline) {
  Fd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (fd.get() < 0) return -1;
  icmphdr request{};
  request.type = ICMP_ECHO;
  request.un.echo.sequence = htons(1);  // the kernel sets the id and the checksum
  // Of the send errors, only a missing permission leads to the TCP attempt; another one, such as
  // no route, counts as no answer.
  if (::sendto(fd.get(), &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
    return errno == EACCES || errno == EPERM ? -1 : 0;
  for (;;) {
    pollfd p{fd.get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    // The time left is worked out again on each pass, so signals and other packets do not extend
    // the wait.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    uint8_t reply[256];
    const ssize_t got = ::recv(fd.get(), reply, sizeof reply, 0);
    if (got >= ssize_t(sizeof(icmphdr)) && reinterpret_cast<const icmphdr*>(reply)->type == ICMP_ECHOREPLY)
      return 1;
    if (remainingMs(deadline) == 0) return 0;
  }
}

bool tcpReaches(sockaddr_in to, Clock::time_point deadline) {
  Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return false;
  to.sin_port = htons(kFallbackPort);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
  // A refusal is still a reply, so it counts as reached.
  if (errno == ECONNREFUSED) return true;
  if (errno != EINPROGRESS) return false;
  pollfd p{fd.get(), POLLOUT, 0};
  int ready;
  do ready = ::poll(&p, 1, remainingMs(deadline));
  while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  // Writable means the connection attempt has ended, not that it succeeded; SO_ERROR holds the
  // outcome.
  int error = 0;
  socklen_t length = sizeof error;
  ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length);
  return error == 0 || error == ECONNREFUSED;
}

}  // namespace

ProbeAnswer probeAddress(const std::string& address, std::chrono::milliseconds timeout) {
  ProbeAnswer answer;
  answer.realIp = address;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
    answer.milliseconds = int(timeout.count());
    return answer;
  }
  const auto start = Clock::now();
  const auto deadline = start + timeout;
  int echoed = icmpEcho(to, deadline);
  if (echoed < 0) echoed = tcpReaches(to, deadline) ? 1 : 0;
  answer.answered = echoed == 1;
  // With a 500 ms timeout, an answer after 12 ms gives 12 and silence gives 500.
  answer.milliseconds = answer.answered ? msSince(start) : int(timeout.count());
  return answer;
}

}  // namespace devicesim
