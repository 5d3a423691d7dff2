// The capability bytes that offer the network service tabs.
#pragma once

namespace NetworkCapability {
constexpr int kIpFilter = 43;
constexpr int kDdns = 45;
constexpr int kEmail = 46;
constexpr int kNtp = 48;
constexpr int kArsp = 51;
constexpr int kWireless = 52;
constexpr int kMobile = 53;
constexpr int kFtp = 55;
constexpr int kAlarmCenter = 57;
constexpr int kPhone = 63;
constexpr int kPhoneMessage = 64;
constexpr int kAccessServer = 65;
constexpr int kLocalSdkPlatform = 66;
constexpr int kGodEye = 67;
constexpr int kKeyboard = 70;
constexpr int kDomainServer = 75;
constexpr int kIpv6 = 88;
constexpr int kCloud = 68;
constexpr int kPppoe = 49;
constexpr int kRtsp = 62;
constexpr int kSerialTransfer = 154;
constexpr int kUpnp = 54;
constexpr int kWifi = 56;
constexpr int kSpvmn = 71;
constexpr int kVpn = 69;
constexpr int kPushMessage = 72;
// Not a tab: the SPVMN tab shows its SIP address row where it is set.
constexpr int kSipAddress = 91;
}  // namespace NetworkCapability
