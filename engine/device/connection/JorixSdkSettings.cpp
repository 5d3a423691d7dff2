#include "device/connection/JorixSdkSettings.h"

#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
#include "vornet/KestoSdk.h"

static_assert(JorixSdkSettings::kDefaultLanSearchPort == KESTO_DEFAULT_LAN_SEARCH_PORT,
              "the LAN search port defaults to the SDK's own");

QString JorixSdkSettings::configPath() { return KelmPaths::appDir() + QStringLiteral("/config.ini"); }

JorixSdkSettings JorixSdkSettings::load() {
  IniFile ini(configPath());
  JorixSdkSettings s;
  s.serverAddress = ini.value(QStringLiteral("SeverSet"), QStringLiteral("SeverIp")).trimmed();
  s.skipP2P = ini.boolValue(QStringLiteral("SeverSet"), QStringLiteral("SkipP2P"), false);
  s.encrypt = ini.intValue(QStringLiteral("SeverSet"), QStringLiteral("Encrypt"), 1) != 0;
  const int port =
      ini.intValue(QStringLiteral("SeverSet"), QStringLiteral("LanSearchPort"), kDefaultLanSearchPort);
  if (port > 0 && port <= 65535) s.lanSearchPort = port;
  return s;
}

QString JorixSdkSettings::language() {
  return IniFile(configPath()).value(QStringLiteral("Local"), QStringLiteral("Language"));
}
