// ICMP echo ("ping") with an injectable implementation.
//
// pingHost() sends one echo request and waits, on the monotonic clock, for
// the matching echo reply. The engine uses it to choose between an immediate
// and a delayed device login, and to find free addresses. Tests replace the
// pinger with a fake (tests/support) so that no address but loopback is ever contacted.
#pragma once

#include <QByteArray>
#include <memory>

class IPinger {
 public:
  virtual ~IPinger() = default;
  // True when the host answered within timeoutMs. Blocking; any thread.
  virtual bool ping(const QByteArray& host, int timeoutMs) = 0;
};

// Installs the process-wide pinger (null restores the real one).
void setPinger(std::shared_ptr<IPinger> pinger);
std::shared_ptr<IPinger> currentPinger();

// Pings through the process-wide pinger; false for a null or empty host.
bool pingHost(const char* host, int timeoutMs);
