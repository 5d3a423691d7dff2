// The LAN search: a WS-Discovery probe to the simulator on loopback, its
// answers turned into LAN entries, one per device.
#include <cstring>
#include <string>

#include "CamlexTestBase.h"
#include "DiscoveryResponder.h"

namespace {

constexpr int kSearchMs = 800;

class CamlexDiscoveryTest : public CamlexTestBase {
 protected:
  std::vector<CamlexLanEntry> search(uint16_t port, int capacity, int* result = nullptr) {
    EXPECT_NE(CAMLEX_SetDiscoveryTarget("127.0.0.1", port, nullptr), 0);
    std::vector<CamlexLanEntry> entries(static_cast<size_t>(capacity));
    int found = -1;
    const int rc = CAMLEX_SearchDevice(entries.data(), capacity, &found, kSearchMs);
    if (result) *result = rc;
    EXPECT_GE(found, 0);
    entries.resize(size_t(std::max(found, 0)));
    return entries;
  }
};

TEST_F(CamlexDiscoveryTest, TheProbeFindsTheSimulator) {
  int rc = 0;
  const auto entries = search(camera->discoveryPort(), 8, &rc);
  EXPECT_NE(rc, 0);
  ASSERT_EQ(entries.size(), 1u);
  const CamlexLanEntry& e = entries[0];
  const onvifsim::SimConfig& c = camera->config();
  EXPECT_EQ(e.vendor, CAMLEX_VENDOR_ONVIF);
  EXPECT_STREQ(e.address, "127.0.0.1");
  EXPECT_EQ(e.port, camera->httpPort());
  EXPECT_STREQ(e.hostName, c.name.c_str());
  EXPECT_STREQ(e.model, c.model.c_str());
  EXPECT_STREQ(e.location, c.location.c_str());
  EXPECT_STREQ(e.mac, c.mac.c_str());
  EXPECT_EQ(std::string(e.serviceUrl), camera->deviceServiceUrl());
  EXPECT_EQ(std::strlen(e.serial), 31u);  // the endpoint's UUID digits, cut to the field
  EXPECT_STREQ(e.mask, "");
  EXPECT_EQ(camera->received().probes(), 0);  // the camera's log counts SOAP only

  // The answer leads to a working login.
  const int32_t handle = CAMLEX_Login(e.address, uint16_t(e.port), kUser, kPassword, 0, 0, 0, nullptr);
  EXPECT_GT(handle, 0);
}

TEST_F(CamlexDiscoveryTest, OneEntryPerDeviceWithinTheCapacity) {
  onvifsim::SimConfig config = cameraConfig();
  config.discovery = false;
  config.name = "Second";
  onvifsim::OnvifCamera second(config);
  std::string error;
  ASSERT_TRUE(second.start(&error)) << error;
  onvifsim::DiscoveryResponder shared;
  ASSERT_TRUE(shared.start("127.0.0.1", 0, &error)) << error;
  shared.announce(camera->announcement());
  shared.announce(second.announcement());

  auto entries = search(shared.port(), 8);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_STRNE(entries[0].serial, entries[1].serial);
  // Both probes (the first and its repeat) were answered, yet each device appears once.
  EXPECT_GE(shared.probes(), 2);

  entries = search(shared.port(), 1);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(CamlexDiscoveryTest, NobodyAnsweringIsAnEmptyResult) {
  onvifsim::DiscoveryResponder silent;
  std::string error;
  ASSERT_TRUE(silent.start("127.0.0.1", 0, &error)) << error;
  int rc = 0;
  EXPECT_TRUE(search(silent.port(), 8, &rc).empty());
  EXPECT_NE(rc, 0);
}

TEST_F(CamlexDiscoveryTest, BadArgumentsAreRefused) {
  CamlexLanEntry entry{};
  int found = 0;
  EXPECT_EQ(CAMLEX_SearchDevice(nullptr, 4, &found, 100), 0);
  EXPECT_EQ(CAMLEX_SearchDevice(&entry, 1, nullptr, 100), 0);
  EXPECT_EQ(CAMLEX_SearchDevice(&entry, 0, &found, 100), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
  EXPECT_EQ(CAMLEX_SetDiscoveryTarget(nullptr, 3702, nullptr), 0);
  EXPECT_EQ(CAMLEX_SetDiscoveryTarget("127.0.0.1", 0, nullptr), 0);
  ASSERT_NE(CAMLEX_SetDiscoveryTarget("not-an-address", 3702, nullptr), 0);
  EXPECT_EQ(CAMLEX_SearchDevice(&entry, 1, &found, 100), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
}

}  // namespace
