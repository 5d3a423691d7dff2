// The tabs of the network page (function 18) in their order, each with the
// capability byte that offers it: the one place that says where a network
// tab goes, so a new tab is one row of a page table. TCP/IP is always there.
#pragma once

#include <QtGlobal>
#include <functional>

#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "network/NetworkCapability.h"

namespace NetworkTab {

struct Tab {
  int order;
  const char* title;  // translated in the "CDeviceConfigWidget" context
  int capability;     // -1: always offered
};

#define NETWORK_TAB(order, title, capability) \
  Tab { order, QT_TRANSLATE_NOOP("CDeviceConfigWidget", title), capability }
constexpr Tab kTcpIp = NETWORK_TAB(1, "TCP/IP", -1);
constexpr Tab kIpv6 = NETWORK_TAB(2, "IPV6", NetworkCapability::kIpv6);
constexpr Tab kDas = NETWORK_TAB(3, "DAS", NetworkCapability::kAccessServer);
constexpr Tab kCloud = NETWORK_TAB(4, "Cloud", NetworkCapability::kCloud);
constexpr Tab kEmail = NETWORK_TAB(5, "Email", NetworkCapability::kEmail);
constexpr Tab kFtp = NETWORK_TAB(6, "FTP", NetworkCapability::kFtp);
constexpr Tab kDdns = NETWORK_TAB(7, "DDNS", NetworkCapability::kDdns);
constexpr Tab kPppoe = NETWORK_TAB(8, "PPPoE", NetworkCapability::kPppoe);
constexpr Tab kRtsp = NETWORK_TAB(9, "RTSP", NetworkCapability::kRtsp);
constexpr Tab kIpFilter = NETWORK_TAB(10, "IPFiliter", NetworkCapability::kIpFilter);
constexpr Tab kNtp = NETWORK_TAB(11, "NTP", NetworkCapability::kNtp);
constexpr Tab kWireless = NETWORK_TAB(12, "3G", NetworkCapability::kWireless);
constexpr Tab kAlarmCenter = NETWORK_TAB(13, "Alarm Center", NetworkCapability::kAlarmCenter);
constexpr Tab kArsp = NETWORK_TAB(14, "ARSP", NetworkCapability::kArsp);
constexpr Tab kSerialTransfer = NETWORK_TAB(15, "TransFunction", NetworkCapability::kSerialTransfer);
constexpr Tab kMobile = NETWORK_TAB(16, "Mobile", NetworkCapability::kMobile);
constexpr Tab kUpnp = NETWORK_TAB(17, "UPNP", NetworkCapability::kUpnp);
constexpr Tab kWifi = NETWORK_TAB(18, "Wifi", NetworkCapability::kWifi);
constexpr Tab kDomainServer = NETWORK_TAB(19, "Domain Server", NetworkCapability::kDomainServer);
constexpr Tab kGodEye = NETWORK_TAB(20, "God Eye", NetworkCapability::kGodEye);
constexpr Tab kKeyboard = NETWORK_TAB(21, "Key Board", NetworkCapability::kKeyboard);
constexpr Tab kLocalSdkPlatform = NETWORK_TAB(22, "LocalSDKPlatForm", NetworkCapability::kLocalSdkPlatform);
constexpr Tab kPhone = NETWORK_TAB(23, "Phone", NetworkCapability::kPhone);
constexpr Tab kPhoneMessage = NETWORK_TAB(24, "PhoneMultiMsg", NetworkCapability::kPhoneMessage);
constexpr Tab kSpvmn = NETWORK_TAB(25, "SPVMN", NetworkCapability::kSpvmn);
constexpr Tab kVpn = NETWORK_TAB(26, "VPN", NetworkCapability::kVpn);
constexpr Tab kPushMessage = NETWORK_TAB(27, "PMS", NetworkCapability::kPushMessage);
#undef NETWORK_TAB

// The row of Page as the network page's tab.
template <class Page>
ConfigPageRow row(const Tab& tab) {
  std::function<bool(const DeviceConfigContext&)> gate;
  if (tab.capability >= 0) {
    gate = [capability = tab.capability](const DeviceConfigContext& context) {
      return context.capability(capability);
    };
  }
  return tabRow<Page>(ConfigFunctionId::Network, tab.order, tab.title, std::move(gate));
}

}  // namespace NetworkTab
