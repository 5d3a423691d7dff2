// The layouts the channel pages share: a digital channel's remote-device
// entry (604 bytes, 32 per channel block) and the network block of one
// device (144 bytes) that the recorder's search returns and an address
// change sends, with the texts the pages show for them. Every read is
// bounded by its field; nothing is written past one.
#pragma once

#include <QString>

namespace RemoteDeviceRecords {

// RemoteDeviceEntry.
constexpr int kEntryBytes = 604;
constexpr int kEnable = 0;
constexpr int kUserName = 1;
constexpr int kPassword = 65;
constexpr int kTextBytes = 64;
constexpr int kAddress = 129;
constexpr int kAddressBytes = 131;
constexpr int kProtocol = 260;
constexpr int kPort = 264;
constexpr int kRemoteChannel = 268;
constexpr int kConfigName = 276;
constexpr int kDeviceType = 340;
constexpr int kStream = 344;
// The kind of remote device that forces "Zone Time".
constexpr int kZoneTimeDeviceType = 3;
constexpr int kProtocolNat = 3;

// SDK_CONFIG_NET_COMMON.
constexpr int kNetBytes = 144;
constexpr int kHostName = 0;
constexpr int kHostAddress = 64;
constexpr int kNetMask = 68;
constexpr int kGateway = 72;
constexpr int kWebPort = 76;
constexpr int kTcpPort = 80;
constexpr int kSecureWebPort = 84;
constexpr int kUdpPort = 88;
constexpr int kMaxConnections = 92;
constexpr int kDeviceKind = 96;
constexpr int kExtraWord1 = 100;
constexpr int kExtraWord2 = 104;
constexpr int kExtraByte = 108;
constexpr int kMacText = 109;
constexpr int kMacBytes = 35;

// An entry is in use when its address is not empty.
bool entryUsed(const char* entry);
// The shown text of a remote device's kind (0..5), the number itself for
// any other.
QString deviceTypeText(int type);
// Four bytes in stored order, first octet first, as dotted text.
QString dotted(const char* fourBytes);

}  // namespace RemoteDeviceRecords
