#include "device/connection/OnvifSettings.h"

#include "device/DeviceLogging.h"
#include "device/connection/IHostResolver.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"

namespace {
const QString kGroup = QStringLiteral("Onvif");
constexpr int kMaxPort = 65535;
}  // namespace

OnvifSettings OnvifSettings::load() {
  const IniFile ini(KelmPaths::appDir() + QStringLiteral("/config.ini"));
  OnvifSettings s;
  const QString address = ini.value(kGroup, QStringLiteral("DiscoveryAddress")).trimmed();
  if (IHostResolver::isDottedIpv4(address))
    s.discoveryAddress = address;
  else if (!address.isEmpty())
    qCWarning(lcDeviceSdk) << "Onvif/DiscoveryAddress is not an IPv4 address; the standard group is used";
  const int port = ini.intValue(kGroup, QStringLiteral("DiscoveryPort"), kDefaultDiscoveryPort);
  if (port > 0 && port <= kMaxPort)
    s.discoveryPort = uint16_t(port);
  else
    qCWarning(lcDeviceSdk) << "Onvif/DiscoveryPort" << port << "is not a port; the standard port is used";
  const QString nic = ini.value(kGroup, QStringLiteral("DiscoveryInterface")).trimmed();
  if (IHostResolver::isDottedIpv4(nic))
    s.discoveryInterface = nic;
  else if (!nic.isEmpty())
    qCWarning(lcDeviceSdk) << "Onvif/DiscoveryInterface is not an IPv4 address; every interface is used";
  return s;
}
