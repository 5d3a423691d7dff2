// The system's name resolution (getaddrinfo, IPv4).
#pragma once

#include "device/connection/IHostResolver.h"

class SystemHostResolver : public IHostResolver {
 public:
  QString resolveIpv4(const QString& host) override;
};
