// This PC's own network data for the address repair and suggestion: the
// hardware address, IPv4 address and mask of the first interface that is up
// and is not a loopback interface (on Linux the first interface listed is
// the loopback one, which would give nothing usable). Among that interface's
// IPv4 entries other than 127.0.0.1, the last one wins.
//
// Threads: read on the relogin worker and the login module's bus thread,
// each time anew; implementations are safe for concurrent calls.
#pragma once

#include <QByteArray>
#include <memory>

struct PcNetworkData {
  bool interfaceUp = false;  // an interface that is up and not loopback exists
  QByteArray mac;            // "AA:BB:CC:DD:EE:FF", at most 31 characters
  QByteArray address;        // dotted IPv4, empty when the interface has none
  QByteArray mask;
};

class IPcNetwork {
 public:
  virtual ~IPcNetwork() = default;
  virtual PcNetworkData firstInterfaceUp() const = 0;
};

// The system's interface list (getifaddrs).
class SystemPcNetwork : public IPcNetwork {
 public:
  PcNetworkData firstInterfaceUp() const override;
};
