// Engine settings that carry secrets or built-in identities: the three
// password keys, the default device user name (also the default
// administrator's name) and the initial administrator password.
//
// They live in config.ini of the application folder:
//   [Security]          DevicePasswordKey, AlternateDeviceKey, UserPasswordKey
//                       (16 hex digits each), AdminName, InitialAdminPassword
//   [DefaultDeviceInfo] DefaultUser
// Missing or malformed values fall back to the defaults. Values are never
// written to any log. Any thread may call these functions.
#pragma once

#include <QString>

#include "kelmconf/PasswordKeys.h"

struct SecuritySettingsValues {
  PasswordKeys keys;
  QString defaultUserName = QStringLiteral("admin");
  QString adminName = QStringLiteral("admin");
  QString initialAdminPassword;
};

namespace SecuritySettings {
// Reads the settings from an INI file (defaults for whatever is missing).
SecuritySettingsValues readFrom(const QString& iniPath);
// Reloads the process-wide values from config.ini of the application folder.
void reload();
// Replaces the process-wide values (tests, and callers that read elsewhere).
void set(const SecuritySettingsValues& values);
// The process-wide values; read from config.ini on first use.
SecuritySettingsValues current();
PasswordKeys keys();
QString defaultUserName();
}  // namespace SecuritySettings
