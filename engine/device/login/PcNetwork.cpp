#include "device/login/PcNetwork.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

namespace {
// The hardware address text keeps at most this many characters.
constexpr int kMacTextMax = 31;

QByteArray dotted(const sockaddr* a) {
  char text[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const sockaddr_in*>(a);
  if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) return {};
  return QByteArray(text);
}
}  // namespace

PcNetworkData SystemPcNetwork::firstInterfaceUp() const {
  PcNetworkData out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  // The first interface, in the system's order, that is up and not loopback.
  std::string chosen;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (i->ifa_name && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK)) {
      chosen = i->ifa_name;
      break;
    }
  }
  if (!chosen.empty()) {
    out.interfaceUp = true;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_name || chosen != i->ifa_name || !i->ifa_addr) continue;
      if (i->ifa_addr->sa_family == AF_PACKET) {
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        QByteArray mac;
        for (int b = 0; b < ll->sll_halen && b < 8; ++b) {
          if (b) mac += ':';
          mac += QByteArray::number(ll->sll_addr[b], 16).rightJustified(2, '0').toUpper();
        }
        out.mac = mac.left(kMacTextMax);
      } else if (i->ifa_addr->sa_family == AF_INET && i->ifa_netmask) {
        const QByteArray address = dotted(i->ifa_addr);
        if (address.isEmpty() || address == "127.0.0.1") continue;
        out.address = address;
        out.mask = dotted(i->ifa_netmask);
      }
    }
  }
  freeifaddrs(list);
  return out;
}
