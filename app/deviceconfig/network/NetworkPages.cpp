// The network service tabs of the configuration dialog in its page table.
// Until the network page itself (function 18) exists they sit in a container
// of their own that no button offers; moving them is this table's change.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "network/CNetDASConfig.h"
#include "network/CNetDomainServerSetConfig.h"
#include "network/CNetGodEyeConfig.h"
#include "network/CNetIpv6Config.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetLocalSDKPlatformConfig.h"
#include "network/CNetMobileConfig.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPhoneConfig.h"
#include "network/CNetPhoneMultiMediaMsgConfig.h"
#include "network/NetworkCapability.h"

namespace {

constexpr int kTabs = ConfigFunctionId::NetworkServiceTabs;

// A tab shown where the capability record offers its service.
std::function<bool(const DeviceConfigContext&)> offered(int capabilityByte) {
  return [capabilityByte](const DeviceConfigContext& context) { return context.capability(capabilityByte); };
}

}  // namespace

void registerConfigPages_network(ConfigPageTable& table) {
  table.add(containerRow(kTabs, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Network Services")));
  table.add(tabRow<CNetDASConfig>(kTabs, 4, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "DAS"),
                                  offered(NetworkCapability::kAccessServer)));
  table.add(tabRow<CNetDomainServerSetConfig>(kTabs, 8,
                                              QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Domain Server"),
                                              offered(NetworkCapability::kDomainServer)));
  table.add(tabRow<CNetGodEyeConfig>(kTabs, 11, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "God Eye"),
                                     offered(NetworkCapability::kGodEye)));
  ConfigPageRow ipv6 = tabRow<CNetIpv6Config>(kTabs, 13, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "IPV6"),
                                              offered(NetworkCapability::kIpv6));
  ipv6.roundTripEdit = &CNetIpv6Config::roundTripEdit;
  table.add(ipv6);
  table.add(tabRow<CNetKeyBoardConfig>(kTabs, 14, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Key Board"),
                                       offered(NetworkCapability::kKeyboard)));
  ConfigPageRow platform = tabRow<CNetLocalSDKPlatformConfig>(
      kTabs, 15, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "LocalSDKPlatForm"),
      offered(NetworkCapability::kLocalSdkPlatform));
  platform.roundTripEdit = &CNetLocalSDKPlatformConfig::roundTripEdit;
  table.add(platform);
  table.add(tabRow<CNetMobileConfig>(kTabs, 16, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Mobile"),
                                     offered(NetworkCapability::kMobile)));
  ConfigPageRow ntp = tabRow<CNetNTPConfig>(kTabs, 17, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "NTP"),
                                            offered(NetworkCapability::kNtp));
  ntp.roundTripEdit = &CNetNTPConfig::roundTripEdit;
  table.add(ntp);
  table.add(tabRow<CNetPhoneConfig>(kTabs, 18, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Phone"),
                                    offered(NetworkCapability::kPhone)));
  table.add(tabRow<CNetPhoneMultiMediaMsgConfig>(kTabs, 19,
                                                 QT_TRANSLATE_NOOP("CDeviceConfigWidget", "PhoneMultiMsg"),
                                                 offered(NetworkCapability::kPhoneMessage)));
}
