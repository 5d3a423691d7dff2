// The simulated device's restore of default settings: what it offers, and a
// restore that puts exactly the flagged groups' records back to their
// defaults (the accounts included) and answers as it was told to.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"
#include "vornet/KestoCodes.h"

namespace {

using devicesim::ConfigStore;

class SimMaintenanceRecords : public ::testing::Test {
 protected:
  SimMaintenanceRecords() : m_store(std::make_unique<ConfigStore>(devicesim::DeviceProfile{})) {}
  std::vector<uint8_t> read(uint32_t command, int channel = -1) {
    std::vector<uint8_t> out;
    EXPECT_EQ(m_store->get(command, channel, 0, out), KESTO_OK);
    return out;
  }
  // Changes one byte of a record so a restore can be seen to put it back.
  void touch(uint32_t command, int channel) {
    std::vector<uint8_t> r = read(command, channel);
    ASSERT_FALSE(r.empty());
    r[0] ^= 0x5a;
    ASSERT_EQ(m_store->set(command, channel, r), KESTO_OK);
  }
  int restore(std::initializer_list<size_t> flags) {
    std::vector<uint8_t> r(14, 0);
    for (size_t f : flags) r[f] = 1;
    return m_store->set(TESSEL_CMD_RESUME_DEFAULT, -1, r);
  }

  std::unique_ptr<ConfigStore> m_store;
};

TEST_F(SimMaintenanceRecords, TheOfferNamesItsThreeOptionalGroups) {
  EXPECT_EQ(read(TESSEL_CMD_DEFAULT_SET), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SimMaintenanceRecords, ARestorePutsBackOnlyTheFlaggedGroups) {
  const std::vector<uint8_t> general = read(TESSEL_CMD_GENERAL);
  const std::vector<uint8_t> record = read(TESSEL_CMD_RECORD, 0);
  const std::vector<uint8_t> users = read(TESSEL_CMD_USER_MANAGE);
  touch(TESSEL_CMD_GENERAL, -1);
  touch(TESSEL_CMD_RECORD, 0);
  _USER_GROUP_INFO group{};
  std::strcpy(group.name, "staff");
  std::vector<uint8_t> bytes(sizeof group);
  std::memcpy(bytes.data(), &group, sizeof group);
  ASSERT_EQ(m_store->set(TESSEL_CMD_GROUP_ADD, -1, bytes), KESTO_OK);

  EXPECT_EQ(restore({5}), KESTO_OK);  // record settings only
  EXPECT_EQ(read(TESSEL_CMD_RECORD, 0), record);
  EXPECT_NE(read(TESSEL_CMD_GENERAL), general);
  EXPECT_NE(read(TESSEL_CMD_USER_MANAGE), users);

  m_store->setRestoreAnswer(KESTO_ERR_TIMEOUT);
  EXPECT_EQ(restore({3, 10}), KESTO_ERR_TIMEOUT);
  EXPECT_NE(read(TESSEL_CMD_GENERAL), general) << "a failed restore restores nothing";

  m_store->setRestoreAnswer(KESTO_ERR_REBOOT_NEEDED);
  EXPECT_EQ(restore({3, 10}), KESTO_ERR_REBOOT_NEEDED);
  EXPECT_EQ(read(TESSEL_CMD_GENERAL), general);
  EXPECT_EQ(read(TESSEL_CMD_USER_MANAGE), users) << "the accounts are the fresh device's again";
}

}  // namespace

namespace {

// The automatic maintenance a fresh device answers: a reboot every day at
// 03:00, files deleted after 30 days, the upgrade switch offered and off.
TEST(SimMaintenanceDefaults, AutomaticMaintenanceAndUpgradeInformationHoldValues) {
  ConfigStore store(devicesim::DeviceProfile{});
  std::vector<uint8_t> r;
  ASSERT_EQ(store.get(TESSEL_CMD_AUTO_MAINTAIN, -1, 0, r), KESTO_OK);
  ASSERT_EQ(r.size(), 96u);
  const auto word = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
  };
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(word(4), 1);
  EXPECT_EQ(word(8), 3);
  EXPECT_EQ(word(12), 30);
  EXPECT_EQ(r[16], 1);
  EXPECT_EQ(r[84], 0);
  ASSERT_EQ(store.get(TESSEL_CMD_UPGRADE, -1, 0, r), KESTO_OK);
  ASSERT_EQ(r.size(), 2988u);
  EXPECT_STREQ(reinterpret_cast<const char*>(r.data()), "devicesim-board");
}

}  // namespace
