#include <gtest/gtest.h>

#include <cstring>

#include "store/DeviceFields.h"

namespace {
Kelm_DeviceInfo sample() {
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  d.ID = 7;
  std::strcpy(d.Name, "cam");
  std::strcpy(d.Address, "127.0.0.1");
  std::strcpy(d.Password, "pw");
  return d;
}
}  // namespace

// Each field names exactly what it covers: a change of one member shows as
// that field only, and applying that field copies that member only.
TEST(DeviceFieldsTest, EachFieldCoversItsMembers) {
  const struct {
    const char* what;
    void (*change)(Kelm_DeviceInfo&);
    DeviceFields field;
  } cases[] = {
      {"group", [](Kelm_DeviceInfo& d) { d.GroupID = 3; }, DeviceField::kGroup},
      {"name", [](Kelm_DeviceInfo& d) { std::strcpy(d.Name, "other"); }, DeviceField::kName},
      {"address", [](Kelm_DeviceInfo& d) { std::strcpy(d.Address, "::1"); }, DeviceField::kAddress},
      {"port", [](Kelm_DeviceInfo& d) { d.Port = 1; }, DeviceField::kPort},
      {"cloud id", [](Kelm_DeviceInfo& d) { std::strcpy(d.CloudID, "SN"); }, DeviceField::kCloudId},
      {"mac", [](Kelm_DeviceInfo& d) { std::strcpy(d.MAC, "aa"); }, DeviceField::kMac},
      {"user", [](Kelm_DeviceInfo& d) { std::strcpy(d.UserName, "root"); }, DeviceField::kUserName},
      {"password", [](Kelm_DeviceInfo& d) { std::strcpy(d.Password, "new"); }, DeviceField::kPassword},
      {"alarm inputs", [](Kelm_DeviceInfo& d) { d.AlarmInputChan = 4; }, DeviceField::kChannels},
      {"device type", [](Kelm_DeviceInfo& d) { d.DeviceType = 9; }, DeviceField::kDeviceType},
      {"login type", [](Kelm_DeviceInfo& d) { d.LoginType = 5; }, DeviceField::kLoginType},
      {"vendor", [](Kelm_DeviceInfo& d) { d.Vendor = 1; }, DeviceField::kVendor},
      {"login flag", [](Kelm_DeviceInfo& d) { d.LoginFlag = 1; }, DeviceField::kLoginFlag},
      {"login result", [](Kelm_DeviceInfo& d) { d.LoginResult = -11; }, DeviceField::kLoginResult},
      {"login handle", [](Kelm_DeviceInfo& d) { d.LoginHandle = 12; }, DeviceField::kLoginHandle},
      {"second login", [](Kelm_DeviceInfo& d) { d.SubLoginHandle2 = 13; }, DeviceField::kSubLoginHandles},
      {"upgrade", [](Kelm_DeviceInfo& d) { d.UpgradeHandle = 14; }, DeviceField::kUpgradeHandle},
      {"capability", [](Kelm_DeviceInfo& d) { d.Capability = 15; }, DeviceField::kCapability},
      {"reserved text", [](Kelm_DeviceInfo& d) { std::strcpy(d.DeviceText, "x"); }, DeviceField::kReserved},
  };
  for (const auto& c : cases) {
    const Kelm_DeviceInfo before = sample();
    Kelm_DeviceInfo after = before;
    c.change(after);
    EXPECT_EQ(changedDeviceFields(before, after), c.field) << c.what;
    Kelm_DeviceInfo target = before;
    applyDeviceFields(target, after, c.field);
    EXPECT_EQ(changedDeviceFields(target, after), 0u) << c.what;
    applyDeviceFields(target, before, (DeviceField::kStored | DeviceField::kRuntime) & ~c.field);
    EXPECT_EQ(changedDeviceFields(target, after), 0u) << c.what << ": other fields leave it alone";
  }
}

// The version goes from the values' status block into the target's own one;
// the target keeps its block, and nothing else carries the version.
TEST(DeviceFieldsTest, VersionIsCopiedIntoTheTargetsOwnBlock) {
  const struct {
    const char* what;
    const char* version;
    DeviceFields fields;
    bool sameBlock;
    const char* expected;
  } cases[] = {
      {"login version", "V2", DeviceField::kVersion, false, "V2"},
      {"empty version", "", DeviceField::kVersion, false, "V1"},
      {"other fields", "V2", DeviceField::kStored | DeviceField::kRuntime, false, "V1"},
      {"the target's own block", "V2", DeviceField::kVersion, true, "V2"},
  };
  for (const auto& c : cases) {
    OemDeviceStatusInfo kept{};
    std::strcpy(kept.Version, "V1");
    OemDeviceStatusInfo learned{};
    std::memset(learned.Status, 7, sizeof(learned.Status));
    Kelm_DeviceInfo target = sample();
    target.OemStatus = &kept;
    Kelm_DeviceInfo values = sample();
    values.OemStatus = c.sameBlock ? &kept : &learned;
    std::strcpy(values.OemStatus->Version, c.version);
    applyDeviceFields(target, values, c.fields);
    const OemDeviceStatusInfo* block = target.OemStatus;  // packed field: read by value
    EXPECT_EQ(block, &kept) << c.what;
    EXPECT_STREQ(kept.Version, c.expected) << c.what;
    EXPECT_EQ(kept.Status[0], 0) << c.what << ": only the version is copied";
  }
}

TEST(DeviceFieldsTest, StoreFieldsNeverIncludeWhatTheStoreOwns) {
  Kelm_DeviceInfo target = sample();
  target.RefCount = 2;
  target.OemStatus = nullptr;
  Kelm_DeviceInfo values = sample();
  values.RefCount = 9;
  values.Released = 1;
  OemDeviceStatusInfo status;
  values.OemStatus = &status;
  std::memset(values.Name, 'n', sizeof(values.Name));  // no terminator in a caller's text
  applyDeviceFields(target, values, DeviceField::kStored | DeviceField::kRuntime);
  const int32_t refCount = target.RefCount;  // packed fields: compared as copies
  const OemDeviceStatusInfo* kept = target.OemStatus;
  EXPECT_EQ(refCount, 2);
  EXPECT_EQ(target.Released, 0);
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(std::strlen(target.Name), sizeof(target.Name) - 1) << "copied texts are terminated";
}
