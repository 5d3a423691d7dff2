// The simulated device's ping: one probe of an IPv4 address with an ICMP
// echo over an unprivileged datagram socket, or, where the system refuses
// those (net.ipv4.ping_group_range), a TCP connect to the device port: a
// connection accepted or refused both show the address is there.
//
// Only numeric addresses are probed, so no name lookup ever leaves the
// machine. Any thread.
#pragma once

#include <chrono>
#include <string>

namespace devicesim {

struct ProbeAnswer {
  bool answered = false;
  int milliseconds = 0;  // the round trip, or the time waited
  std::string realIp;    // the address that answered (the probed one)
};

ProbeAnswer probeAddress(const std::string& address, std::chrono::milliseconds timeout);

}  // namespace devicesim
