// LAN devices: the blocking search, the address change without login, and
// the two address requests that the login module carries out.
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <cstdio>
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/TextRoutines.h"
#include "facade/CConfigureHandle.h"
#include "store/CDataCenter.h"

namespace {
// The search merges every answer into the LAN cache.
constexpr bool kMergeIntoCache = true;
// Bytes of a hardware address.
constexpr int kMacBytes = 6;

// The hardware address of the first interface of this PC that is up (not
// the loopback), as "xx:xx:xx:xx:xx:xx"; empty when there is none.
QByteArray firstInterfaceMac() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  QByteArray mac;
  for (ifaddrs* i = list; i && mac.isEmpty(); i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET) continue;
    if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
    if (ll->sll_halen != kMacBytes) continue;
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", ll->sll_addr[0], ll->sll_addr[1],
                  ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4], ll->sll_addr[5]);
    mac = text;
  }
  freeifaddrs(list);
  return mac;
}

template <size_t N>
void copyText(char (&field)[N], const char* text) {
  copyUtf8ToField(text, text ? std::strlen(text) : 0, field, N);
}
}  // namespace

KELM_API int Kelm_Client_SearchDevice(Kelm_LanDeviceInfo* buffer, int* count, bool includeKnown,
                                      int searchTime, int searchKind) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  CConfigureHandle::Instance()->searchDevice(buffer, count, includeKnown, kMergeIntoCache, searchTime,
                                             searchKind);
  return KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_ModifyIPWithoutLogin(const char* lanKey, const char* address, int port,
                                              const char* mask, const char* gateway, const char* user,
                                              const char* password) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!lanKey || !address) return KELM_ERR_BAD_ARGUMENT;
  CDataCenter* dc = CDataCenter::Instance();
  const QString key = QString::fromUtf8(lanKey);
  Kelm_LanDeviceInfo record;
  const int found = dc->lanCache().lanDeviceByKey(key, &record);
  if (found <= 0) return found;
  copyText(record.IPAddress, address);
  copyText(record.SubMask, mask);
  copyText(record.Gateway, gateway);
  record.TCPPort = port;
  LanAddressConfig request;
  std::memset(&request, 0, sizeof request);
  request.lanDevInfo = record;
  copyText(request.UserName, user);
  copyText(request.Password, password);
  copyUtf8ToField(firstInterfaceMac(), request.HostMAC, sizeof request.HostMAC);
  const int result = CConfigureHandle::Instance()->modifyIpWithoutLogin(request);
  // The cache takes the new address only once the device has it.
  if (result > 0) dc->lanCache().storeLanDevice(key, record);
  std::memset(&request, 0, sizeof request);  // the password does not linger
  return result;
}

KELM_API int Kelm_Client_GetAutoGetAddress(int32_t deviceId, Kelm_LanDeviceInfo* record) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return CConfigureHandle::Instance()->getAutoAddress(deviceId, record);
}

KELM_API int Kelm_Client_ModifyDeviceIP(int32_t deviceId, LanAddressConfig* config, int flag) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return CConfigureHandle::Instance()->modifyDeviceIp(deviceId, config, flag);
}

KELM_API int Kelm_Client_DeviceLoginOrLogout(int32_t deviceId, bool login) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (login)
    CConfigureHandle::Instance()->deviceLogin(deviceId);
  else
    CConfigureHandle::Instance()->deviceLogout(deviceId);
  return KELM_DONE;
}
