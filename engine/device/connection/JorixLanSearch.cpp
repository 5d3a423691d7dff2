#include "device/connection/JorixLanSearch.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/util/TextRoutines.h"
#include "device/DeviceLogging.h"
#include "device/MapSdkError.h"
#include "kelmconf/Md5Digest.h"
#include "vornet/KestoSdk.h"

namespace {

// MAC texts are read up to this many characters.
constexpr size_t kMacTextChars = 32;
constexpr int kSecondSearchMode = 1;
constexpr int32_t kSdkVendor = 0;

template <size_t N>
void copyField(char (&to)[N], const char* from, size_t fromSize) {
  copyUtf8ToField(from, strnlen(from, fromSize), to, N);
}

void dotted(char (&to)[16], const uint8_t (&a)[4]) {
  std::snprintf(to, sizeof to, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
}

uint32_t addressOf(const char* text, size_t size) {
  in_addr a{};
  const QByteArray t = fieldBytes(text, size);
  return inet_pton(AF_INET, t.constData(), &a) == 1 ? a.s_addr : 0;
}

}  // namespace

QByteArray JorixLanSearch::deriveCloudSerial(const char* mac, size_t size) {
  std::string hex;
  for (size_t i = 0; i < size && i < kMacTextChars && mac[i]; ++i) {
    if (mac[i] != ':') hex.push_back(mac[i]);
  }
  const unsigned long long value = std::strtoull(hex.c_str(), nullptr, 16) + 5;
  char text[32];
  std::snprintf(text, sizeof text, "%012llx", value);
  char digest[17] = {};
  md5Hex(digest, text, Md5HexMiddleLower);
  return QByteArray(digest);
}

int JorixLanSearch::deviceTypeOfKind(int32_t kind) {
  switch (kind) {
    case 4: return 1;
    case 2: return 3;
    default: return 2;
  }
}

void JorixLanSearch::convertEntry(const SdkLanEntry& e, Kelm_LanDeviceInfo& out, bool withTexts,
                                  bool secondMode) {
  copyField(out.HostName, e.hostName, sizeof e.hostName);
  dotted(out.IPAddress, e.address);
  dotted(out.SubMask, e.mask);
  dotted(out.Gateway, e.gateway);
  if (e.serial[0]) {
    copyField(out.SerialNo, e.serial, sizeof e.serial);
  } else {
    copyUtf8ToField(deriveCloudSerial(e.mac, sizeof e.mac), out.SerialNo, sizeof out.SerialNo);
  }
  copyField(out.MAC, e.mac, sizeof e.mac);
  out.TCPPort = e.tcpPort;
  out.NetWords[0] = e.httpPort;    // 212 <- 220
  out.NetWords[1] = e.netWord208;  // 216 <- 208
  out.NetWords[2] = e.netWord216;  // 220 <- 216
  out.NetWords[3] = e.netWord224;
  out.NetWords[5] = e.netWord232;
  out.NetWords[6] = e.netWord236;
  out.NetByte = e.dhcp;
  if (withTexts && e.text316[0]) {
    copyField(out.Description, e.text316, sizeof e.text316);
    copyField(out.Model, e.text444, sizeof e.text444);
  }
  if (secondMode) {
    copyField(out.ExtraText1, e.text1, sizeof e.text1);
    copyField(out.ExtraText2, e.text2, sizeof e.text2);
    copyField(out.ExtraText3, e.text3, sizeof e.text3);
  } else if (withTexts) {
    // An IPv4 answer has no IPv6 texts: the same two fields carry the random
    // account of a device fresh from the factory (empty for any other).
    copyField(out.ExtraText1, e.randomUser, sizeof e.randomUser);
    copyField(out.ExtraText2, e.randomPassword, sizeof e.randomPassword);
  }
}

bool JorixLanSearch::search(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) {
  auto entries = std::make_unique<SdkLanEntry[]>(kMaxEntries);
  uint32_t bytes = 0;
  const int ok = KESTO_SearchLan(entries.get(), kMaxEntries * sizeof(SdkLanEntry), &bytes, timeoutMs);
  if (ok > 0 && bytes > 0 && devices && count) {
    int found = int(bytes / sizeof(SdkLanEntry));
    if (found > kMaxEntries) found = kMaxEntries;
    if (found > capacity) found = capacity;
    *count = found;
    for (int i = 0; i < found; ++i) {
      std::memset(&devices[i], 0, sizeof devices[i]);
      convertEntry(entries[i], devices[i], false, false);
      devices[i].Vendor = kSdkVendor;
      devices[i].DeviceType = 0;
    }
  }
  return ok > 0;
}

bool JorixLanSearch::searchWithCallback(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs,
                                        int mode) {
  std::lock_guard<std::mutex> lock(m_searchLock);
  m_devices = devices;
  m_capacity = devices ? capacity : 0;
  m_count = 0;
  m_mode = mode;
  const int ok = KESTO_SearchLanCallback(&JorixLanSearch::onDeviceFound, this, timeoutMs);
  if (ok > 0 && count) *count = m_count;
  m_devices = nullptr;
  m_capacity = 0;
  return ok > 0;
}

void JorixLanSearch::onDeviceFound(const SdkLanEntry* entry, void* user) {
  auto* self = static_cast<JorixLanSearch*>(user);
  if (!entry || !self) return;
  // Called on the SDK's thread while searchWithCallback holds the lock.
  if (self->m_count >= self->m_capacity) return;
  const bool secondMode = self->m_mode == kSecondSearchMode;
  if (secondMode && entry->text2[0] == 0) return;
  Kelm_LanDeviceInfo& out = self->m_devices[self->m_count];
  std::memset(&out, 0, sizeof out);
  convertEntry(*entry, out, true, secondMode);
  // Every answer of this search is a device of the SDK, whatever its kind:
  // the vendor word is what later chooses the connection that logs it in.
  out.Vendor = kSdkVendor;
  out.DeviceType = deviceTypeOfKind(entry->deviceKind);
  ++self->m_count;
}

void JorixLanSearch::buildNetConfig(const LanAddressConfig& r, SdkNetConfig& out) {
  std::memset(&out, 0, sizeof out);
  const Kelm_LanDeviceInfo& d = r.lanDevInfo;
  copyField(out.hostName, d.HostName, sizeof d.HostName);
  out.address = addressOf(d.IPAddress, sizeof d.IPAddress);
  out.mask = addressOf(d.SubMask, sizeof d.SubMask);
  out.gateway = addressOf(d.Gateway, sizeof d.Gateway);
  const int32_t words[7] = {d.NetWords[1], d.TCPPort,     d.NetWords[2], d.NetWords[0],
                            d.NetWords[3], d.NetWords[4], d.NetWords[5]};
  std::memcpy(out.words, words, sizeof words);
  out.dhcp = d.NetByte;
  copyField(out.mac, d.MAC, sizeof d.MAC);
  copyField(out.user, r.UserName, sizeof r.UserName);
  copyField(out.password, r.Password, sizeof r.Password);
  copyField(out.pcMac, r.HostMAC, sizeof r.HostMAC);
  out.flag = r.Flag;
}

int JorixLanSearch::modifyAddress(const LanAddressConfig* request) {
  if (!request) return MapSdkError(KESTO_ERR_PARAM, 0);
  SdkNetConfig config;
  buildNetConfig(*request, config);
  int rc = KESTO_SetConfigOverNet(kNetConfigCommand, kNetConfigSubCommand, &config, sizeof config,
                                  kModifyTimeoutMs);
  const Kelm_LanDeviceInfo& d = request->lanDevInfo;
  // Never the user name or the password.
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "ModifyIPWithoutLogin result" << rc
                                 << fieldText(d.IPAddress, sizeof d.IPAddress)
                                 << fieldText(d.SubMask, sizeof d.SubMask)
                                 << fieldText(d.Gateway, sizeof d.Gateway) << fieldText(d.MAC, sizeof d.MAC)
                                 << fieldText(request->HostMAC, sizeof request->HostMAC);
  // The device answers a refused password with -11404 here.
  if (rc == -11404) rc = KESTO_ERR_PASSWORD_INVALID;
  return MapSdkError(rc, 0);
}
