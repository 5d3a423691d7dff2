// What the ONVIF connection reads from config.ini in the application folder:
// where the LAN search sends its WS-Discovery probe. By default the probe
// goes to the standard multicast group on every interface; a site may name
// one interface, or a unicast address and port (a camera on another segment,
// or a simulator on loopback). Read at every search, so a change applies at once.
#pragma once

#include <QString>
#include <cstdint>

struct OnvifSettings {
  // WS-Discovery's own multicast group and port.
  static constexpr const char* kDefaultDiscoveryAddress = "239.255.255.250";
  static constexpr uint16_t kDefaultDiscoveryPort = 3702;

  QString discoveryAddress = QString::fromLatin1(kDefaultDiscoveryAddress);  // Onvif/DiscoveryAddress
  uint16_t discoveryPort = kDefaultDiscoveryPort;                            // Onvif/DiscoveryPort
  QString discoveryInterface;  // Onvif/DiscoveryInterface: IPv4 of the interface; empty = all

  // The settings of config.ini; a value that is not an IPv4 address or a port
  // leaves its default (and says so in the log).
  static OnvifSettings load();
};
