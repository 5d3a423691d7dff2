// LAN search and address change without login, against devicesim's UDP port.
#include <arpa/inet.h>

#include <cstring>
#include <set>

#include "SdkTestBase.h"
#include "vornet/JsonText.h"

namespace {

class KestoLan : public SdkTestBase {
 protected:
  kelmtest::DeviceSim::Options simOptions() override {
    kelmtest::DeviceSim::Options o;
    o.devices = 3;
    o.lanSearch = true;
    o.extraArgs = {"--user", "admin:secret"};
    return o;
  }
  void SetUp() override {
    SdkTestBase::SetUp();
    ASSERT_NE(sim.lanPort(), 0);
    ASSERT_NE(KESTO_SetLanSearchPort(sim.lanPort()), 0);
  }
  SdkNetConfig netConfig(const std::string& mac, const char* password) {
    SdkNetConfig c{};
    vornet::copyText(c.mac, sizeof(c.mac), mac);
    vornet::copyText(c.user, sizeof(c.user), "admin");
    vornet::copyText(c.password, sizeof(c.password), password);
    inet_pton(AF_INET, "127.0.0.7", &c.address);
    c.flag = 1;
    return c;
  }
  static void onFound(const SdkLanEntry* e, void* user) {
    static_cast<std::vector<SdkLanEntry>*>(user)->push_back(*e);
  }
};

TEST_F(KestoLan, SearchFindsEveryOnlineDevice) {
  ASSERT_TRUE(sim.offline(3, true));
  std::vector<SdkLanEntry> entries(10);
  uint32_t bytes = 0;
  ASSERT_EQ(KESTO_SearchLan(entries.data(), uint32_t(entries.size() * sizeof(SdkLanEntry)), &bytes, 500), 1);
  ASSERT_EQ(bytes, 2 * sizeof(SdkLanEntry));
  std::set<std::string> serials;
  for (int i = 0; i < 2; ++i) {
    serials.insert(entries[size_t(i)].serial);
    EXPECT_EQ(entries[size_t(i)].address[0], 127);
    EXPECT_NE(entries[size_t(i)].mac[0], 0);
  }
  EXPECT_EQ(serials, (std::set<std::string>{sim.serial(1), sim.serial(2)}));
  int port1 = entries[0].tcpPort == sim.devicePort(1) || entries[1].tcpPort == sim.devicePort(1);
  EXPECT_TRUE(port1);
}

TEST_F(KestoLan, SearchStopsAtTheBufferAndCallsBackPerDevice) {
  SdkLanEntry one[1];
  uint32_t bytes = 0;
  ASSERT_EQ(KESTO_SearchLan(one, sizeof(one), &bytes, 500), 1);
  EXPECT_EQ(bytes, sizeof(SdkLanEntry));
  std::vector<SdkLanEntry> found;
  ASSERT_EQ(KESTO_SearchLanCallback(&KestoLan::onFound, &found, 500), 1);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(KESTO_SearchLan(nullptr, 0, &bytes, 500), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(KestoLan, AddressChangeByMac) {
  std::string mac = sim.query("list")[1]["mac"].asString();
  SdkNetConfig ok = netConfig(mac, "secret");
  EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &ok, sizeof(ok), 3000), 0);
  Json::Value changes = sim.received(2)["netConfigs"];
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]["address"].asString(), "127.0.0.7");
  EXPECT_EQ(changes[0]["result"].asInt(), 0);
  // Passwords never appear in the read-back.
  EXPECT_EQ(vornet::toJson(sim.received(2)).find("secret"), std::string::npos);

  SdkNetConfig wrong = netConfig(mac, "nope");
  EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &wrong, sizeof(wrong), 3000), KESTO_ERR_PASSWORD);
  SdkNetConfig nobody = netConfig("02:ff:ff:ff:ff:ff", "secret");
  EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &nobody, sizeof(nobody), 300), KESTO_ERR_TIMEOUT);
  EXPECT_EQ(KESTO_SetConfigOverNet(20, 254, &ok, 12, 300), KESTO_ERR_PARAM);
}

}  // namespace
