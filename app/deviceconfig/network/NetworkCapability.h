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
}  // namespace NetworkCapability
