#include <gtest/gtest.h>

#include <cstring>

#include "device/connection/JorixLanSearch.h"
#include "kelmconf/Md5Digest.h"

namespace {
SdkLanEntry sampleEntry() {
  SdkLanEntry e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.hostName, "NVR-Yard");
  const uint8_t addr[4] = {192, 168, 1, 10}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 1, 1};
  std::memcpy(e.address, addr, 4);
  std::memcpy(e.mask, mask, 4);
  std::memcpy(e.gateway, gw, 4);
  std::strcpy(e.text1, "first");
  std::strcpy(e.text2, "second");
  std::strcpy(e.text3, "third");
  e.netWord208 = 208;
  e.tcpPort = 34567;
  e.netWord216 = 216;
  e.httpPort = 80;
  e.netWord224 = 224;
  e.netWord228 = 228;
  e.netWord232 = 232;
  e.netWord236 = 236;
  e.dhcp = 1;
  std::strcpy(e.mac, "00:12:34:56:78:9a");
  std::strcpy(e.serial, "SN0001");
  e.deviceKind = 4;
  std::strcpy(e.text316, "description");
  std::strcpy(e.text444, "model");
  return e;
}
}  // namespace

TEST(JorixLanSearch, ConvertsEveryField) {
  const SdkLanEntry e = sampleEntry();
  Kelm_LanDeviceInfo out;
  std::memset(&out, 0, sizeof out);
  JorixLanSearch::convertEntry(e, out, false, false);
  EXPECT_STREQ(out.HostName, "NVR-Yard");
  EXPECT_STREQ(out.IPAddress, "192.168.1.10");
  EXPECT_STREQ(out.SubMask, "255.255.255.0");
  EXPECT_STREQ(out.Gateway, "192.168.1.1");
  EXPECT_STREQ(out.SerialNo, "SN0001");
  EXPECT_STREQ(out.MAC, "00:12:34:56:78:9a");
  EXPECT_EQ(out.TCPPort, 34567);
  const int32_t words[7] = {80, 208, 216, 224, 0, 232, 236};  // 212..236
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out.NetWords[i], words[i]) << "word " << 212 + 4 * i;
  EXPECT_EQ(out.NetByte, 1);
  EXPECT_STREQ(out.Description, "");
  EXPECT_STREQ(out.ExtraText1, "");

  std::memset(&out, 0, sizeof out);
  JorixLanSearch::convertEntry(e, out, true, true);
  EXPECT_STREQ(out.Description, "description");
  EXPECT_STREQ(out.Model, "model");
  EXPECT_STREQ(out.ExtraText1, "first");
  EXPECT_STREQ(out.ExtraText2, "second");
  EXPECT_STREQ(out.ExtraText3, "third");
}

TEST(JorixLanSearch, DerivesASerialFromTheMacWhenNoneIsReported) {
  char expected[17] = {};
  md5Hex(expected, "00123456789f", Md5HexMiddleLower);
  const char mac[] = "00:12:34:56:78:9a";
  EXPECT_EQ(JorixLanSearch::deriveCloudSerial(mac, sizeof mac), QByteArray(expected));

  SdkLanEntry e = sampleEntry();
  std::memset(e.serial, 0, sizeof e.serial);
  Kelm_LanDeviceInfo out;
  std::memset(&out, 0, sizeof out);
  JorixLanSearch::convertEntry(e, out, false, false);
  EXPECT_STREQ(out.SerialNo, expected);
  EXPECT_EQ(std::strlen(out.SerialNo), 16u);
}

TEST(JorixLanSearch, DeviceTypeByDeviceKind) {
  EXPECT_EQ(JorixLanSearch::deviceTypeOfKind(4), 1);
  EXPECT_EQ(JorixLanSearch::deviceTypeOfKind(2), 3);
  EXPECT_EQ(JorixLanSearch::deviceTypeOfKind(0), 2);
  EXPECT_EQ(JorixLanSearch::deviceTypeOfKind(7), 2);
}

TEST(JorixLanSearch, AddressChangeRecord) {
  LanAddressConfig r;
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.lanDevInfo.HostName, "NVR");
  std::strcpy(r.lanDevInfo.IPAddress, "10.0.0.7");
  std::strcpy(r.lanDevInfo.SubMask, "255.0.0.0");
  std::strcpy(r.lanDevInfo.Gateway, "10.0.0.1");
  std::strcpy(r.lanDevInfo.MAC, "00:12:34:56:78:9a");
  r.lanDevInfo.TCPPort = 34567;
  for (int i = 0; i < 7; ++i) r.lanDevInfo.NetWords[i] = 212 + 4 * i;
  r.lanDevInfo.NetByte = 1;
  std::strcpy(r.UserName, "admin");
  std::strcpy(r.Password, "pw");
  std::strcpy(r.HostMAC, "aa:bb:cc:dd:ee:ff");
  r.Flag = 1;
  SdkNetConfig c;
  JorixLanSearch::buildNetConfig(r, c);
  EXPECT_STREQ(c.hostName, "NVR");
  const uint8_t* a = reinterpret_cast<const uint8_t*>(&c.address);
  EXPECT_EQ(a[0], 10);
  EXPECT_EQ(a[3], 7);
  const uint8_t* m = reinterpret_cast<const uint8_t*>(&c.mask);
  EXPECT_EQ(m[0], 255);
  EXPECT_EQ(m[1], 0);
  // Words 76..100 from the request's words 216, 208, 220, 212, 224, 228, 232.
  const int32_t words[7] = {216, 34567, 220, 212, 224, 228, 232};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(c.words[i], words[i]) << i;
  EXPECT_EQ(c.dhcp, 1);
  EXPECT_STREQ(c.mac, "00:12:34:56:78:9a");
  EXPECT_STREQ(c.user, "admin");
  EXPECT_STREQ(c.password, "pw");
  EXPECT_STREQ(c.pcMac, "aa:bb:cc:dd:ee:ff");
  EXPECT_EQ(c.flag, 1);
}
