// LAN search and address change without login through the device-SDK
// connection, against devicesim's UDP port on loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "device/ISocketInterFace.h"
#include "vornet/KestoSdk.h"

namespace {

class JorixLan : public DeviceTest {
 protected:
  static constexpr int kSearchMs = 500;

  void SetUp() override {
    DeviceTest::SetUp();
    kelmtest::DeviceSim::Options o;
    o.devices = 2;
    o.lanSearch = true;
    o.extraArgs = {"--user", "admin:secret"};
    std::string error;
    ASSERT_TRUE(sim.start(o, &error)) << error;
    conn = GetSocketInterFace(0, 0);
    ASSERT_NE(KESTO_SetLanSearchPort(sim.lanPort()), 0);
  }
  void TearDown() override {
    ReleaseSocketInterFace(0, 0);
    sim.stop();
    DeviceTest::TearDown();
  }

  LanAddressConfig request(const std::string& mac, const char* password) {
    LanAddressConfig r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.lanDevInfo.MAC, mac.c_str(), sizeof r.lanDevInfo.MAC - 1);
    std::strcpy(r.lanDevInfo.IPAddress, "127.0.0.7");
    std::strcpy(r.lanDevInfo.SubMask, "255.0.0.0");
    std::strcpy(r.lanDevInfo.Gateway, "127.0.0.1");
    r.lanDevInfo.TCPPort = 34567;
    std::strcpy(r.UserName, "admin");
    std::strncpy(r.Password, password, sizeof r.Password - 1);
    r.Flag = 1;
    return r;
  }

  kelmtest::DeviceSim sim;
  ISocketInterFace* conn = nullptr;
};

}  // namespace

TEST_F(JorixLan, SearchFillsTheEngineRecords) {
  Kelm_LanDeviceInfo found[10];
  int count = 10;
  ASSERT_TRUE(conn->SearchDevice(found, 10, &count, kSearchMs));
  ASSERT_EQ(count, 2);
  std::set<std::string> serials;
  for (int i = 0; i < count; ++i) {
    serials.insert(found[i].SerialNo);
    EXPECT_STREQ(found[i].IPAddress, "127.0.0.1");
    EXPECT_NE(found[i].MAC[0], 0);
    EXPECT_TRUE(found[i].TCPPort == sim.devicePort(1) || found[i].TCPPort == sim.devicePort(2));
    EXPECT_EQ(found[i].Vendor, 0);
    EXPECT_EQ(found[i].DeviceType, 0);
  }
  EXPECT_EQ(serials, (std::set<std::string>{sim.serial(1), sim.serial(2)}));

  // A full array keeps what fits.
  count = 1;
  ASSERT_TRUE(conn->SearchDevice(found, 1, &count, kSearchMs));
  EXPECT_EQ(count, 1);
}

TEST_F(JorixLan, CallbackSearchCountsEveryDeviceUpToTheCapacity) {
  Kelm_LanDeviceInfo found[10];
  int count = -1;
  ASSERT_TRUE(conn->SearchDeviceV2(found, 10, &count, kSearchMs, 0));
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) {
    EXPECT_STREQ(found[i].IPAddress, "127.0.0.1");
    // The SDK serves every answer of its own search, whatever the device's
    // kind: the vendor word chooses the connection that logs the device in.
    EXPECT_EQ(found[i].Vendor, 0);
    EXPECT_EQ(found[i].DeviceType, 2) << "devicesim's devices report kind 0, a camera";
  }
  count = -1;
  ASSERT_TRUE(conn->SearchDeviceV2(found, 1, &count, kSearchMs, 0));
  EXPECT_EQ(count, 1) << "later devices are dropped without failing the search";
}

TEST_F(JorixLan, AddressChangeByMacGivesEngineCodes) {
  const std::string mac = sim.query("list")[0]["mac"].asString();
  LanAddressConfig ok = request(mac, "secret");
  EXPECT_EQ(conn->ModifyIPWithoutLogin(&ok), 1);
  const Json::Value changes = sim.received(1)["netConfigs"];
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]["address"].asString(), "127.0.0.7");
  LanAddressConfig wrong = request(mac, "nope");
  EXPECT_EQ(conn->ModifyIPWithoutLogin(&wrong), -7);
  EXPECT_EQ(conn->ModifyIPWithoutLogin(nullptr), -1);
}
