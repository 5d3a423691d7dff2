// The real pinger: an ICMP datagram socket where the system allows it
// (net.ipv4.ping_group_range), else a raw socket (needs CAP_NET_RAW), else a
// clear failure. Each call uses its own sequence number and accepts only an
// echo reply from the pinged address that carries it.
#pragma once

#include "core/util/Pinger.h"

class IcmpPinger : public IPinger {
 public:
  enum class SocketKind { None, Datagram, Raw };

  bool ping(const QByteArray& host, int timeoutMs) override;

  // Which socket kind this process can open (probe; opens and closes one).
  static SocketKind availableSocketKind();
};
