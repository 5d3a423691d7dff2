// The system's name resolution (IPv4), with a deadline like every other
// blocking call: a name the resolver cannot answer in time does not resolve.
#pragma once

#include "device/connection/IHostResolver.h"

class SystemHostResolver : public IHostResolver {
 public:
  // A login waits this long for a name before it gives up on it; as long as
  // the login's own connect time-out.
  static constexpr int kLookupTimeoutMs = 5000;

  QString resolveIpv4(const QString& host) override;
};
