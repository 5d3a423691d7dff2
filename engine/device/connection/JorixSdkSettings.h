// What the device-SDK connection reads from config.ini in the application
// folder: the registry (P2P) server, whether to skip P2P, whether the SDK
// encrypts, the UDP port of the LAN search, and the language sent to devices
// after login.
#pragma once

#include <QString>

struct JorixSdkSettings {
  QString serverAddress;  // SeverSet/SeverIp, "host" or "host:port"; empty = none
  bool skipP2P = false;   // SeverSet/SkipP2P
  bool encrypt = true;    // SeverSet/Encrypt (integer, default 1)
  // SeverSet/LanSearchPort: where LAN searches are sent; a value outside
  // 1-65535 keeps the default.
  int lanSearchPort = kDefaultLanSearchPort;

  static constexpr int kDefaultLanSearchPort = 34569;

  static QString configPath();
  static JorixSdkSettings load();
  // Local/Language, read at every login so a changed language applies at once.
  static QString language();
};
