#include "kelmconf/SecuritySettings.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "kelmconf/ConfLog.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"

namespace {

constexpr int kKeyHexDigits = 16;

std::mutex g_mutex;
std::optional<SecuritySettingsValues> g_values;

// Parses 16 hex digits into key; leaves key unchanged otherwise.
void readKey(const IniFile& ini, const char* name, PasswordKey& key) {
  const auto text = ini.find(QStringLiteral("Security"), QLatin1String(name));
  if (!text) return;
  const QByteArray hex = text->trimmed().toLatin1();
  bool ok = hex.size() == kKeyHexDigits;
  for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
  if (!ok) {
    // The value itself is a secret: name the key only.
    qCWarning(lcConf) << "Security/" << name << "is not 16 hex digits; using the default";
    return;
  }
  const QByteArray bytes = QByteArray::fromHex(hex);
  std::copy(bytes.begin(), bytes.end(), key.begin());
}
}  // namespace

namespace SecuritySettings {

SecuritySettingsValues readFrom(const QString& iniPath) {
  SecuritySettingsValues v;
  const IniFile ini(iniPath);
  readKey(ini, "DevicePasswordKey", v.keys.device);
  readKey(ini, "AlternateDeviceKey", v.keys.alternate);
  readKey(ini, "UserPasswordKey", v.keys.user);
  v.defaultUserName =
      ini.value(QStringLiteral("DefaultDeviceInfo"), QStringLiteral("DefaultUser"), v.defaultUserName);
  if (v.defaultUserName.isEmpty()) v.defaultUserName = QStringLiteral("admin");
  v.adminName = ini.value(QStringLiteral("Security"), QStringLiteral("AdminName"), v.defaultUserName);
  if (v.adminName.isEmpty()) v.adminName = v.defaultUserName;
  v.initialAdminPassword = ini.value(QStringLiteral("Security"), QStringLiteral("InitialAdminPassword"));
  return v;
}

void reload() {
  SecuritySettingsValues v = readFrom(KelmPaths::appDir() + QStringLiteral("/config.ini"));
  std::lock_guard lock(g_mutex);
  g_values = std::move(v);
}

void set(const SecuritySettingsValues& values) {
  std::lock_guard lock(g_mutex);
  g_values = values;
}

SecuritySettingsValues current() {
  {
    std::lock_guard lock(g_mutex);
    if (g_values) return *g_values;
  }
  reload();
  std::lock_guard lock(g_mutex);
  return *g_values;
}

PasswordKeys keys() { return current().keys; }
QString defaultUserName() { return current().defaultUserName; }

}  // namespace SecuritySettings
