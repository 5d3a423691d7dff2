#include "device/connection/JorixSdkSettings.h"

#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"

QString JorixSdkSettings::configPath() { return KelmPaths::appDir() + QStringLiteral("/config.ini"); }

JorixSdkSettings JorixSdkSettings::load() {
  IniFile ini(configPath());
  JorixSdkSettings s;
  s.serverAddress = ini.value(QStringLiteral("SeverSet"), QStringLiteral("SeverIp")).trimmed();
  s.skipP2P = ini.boolValue(QStringLiteral("SeverSet"), QStringLiteral("SkipP2P"), false);
  s.encrypt = ini.intValue(QStringLiteral("SeverSet"), QStringLiteral("Encrypt"), 1) != 0;
  return s;
}

QString JorixSdkSettings::language() {
  return IniFile(configPath()).value(QStringLiteral("Local"), QStringLiteral("Language"));
}
