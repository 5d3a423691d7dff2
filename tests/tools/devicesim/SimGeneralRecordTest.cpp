// A simulated device's general settings: the typed part of its general
// record a fresh device holds, and its clock, which runs on from what a
// client set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoSdk.h"

using namespace devicesim;

namespace {

// Seconds of a "YYYY-MM-DD hh:mm:ss" text counted as UTC, or -1.
int64_t secondsOf(const std::string& text) {
  std::tm t{};
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                  &t.tm_sec) != 6)
    return -1;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  return int64_t(timegm(&t));
}

std::string clockText(ConfigStore& store) {
  Json::Value value;
  return store.getJson("OPTimeQuery", -1, value) && value.isString() ? value.asString() : std::string();
}

std::vector<uint8_t> timeRecord(int year, int month, int day, int hour, int minute, int second) {
  std::vector<uint8_t> r(ConfigStore::recordSize(KESTO_CMD_DEVICE_TIME), 0);
  const int32_t words[] = {year, month, day, 0, hour, minute, second};
  std::memcpy(r.data(), words, sizeof words);
  return r;
}

}  // namespace

TEST(SimGeneralRecord, AFreshDeviceListsLanguagesAndStandardsAndKeepsItsZone) {
  ConfigStore store(DeviceProfile{});
  std::vector<uint8_t> bytes;
  ASSERT_EQ(store.get(TESSEL_CMD_GENERAL, -1, 0, bytes), KESTO_OK);
  ASSERT_EQ(bytes.size(), sizeof(GENERAL_CONFIG_INFO));
  GENERAL_CONFIG_INFO r;
  std::memcpy(&r, bytes.data(), sizeof r);
  EXPECT_EQ(r.timeZoneOffered, 1);
  EXPECT_EQ(r.timeZone, -480);
  ASSERT_GE(r.languageCount, 2);
  EXPECT_STREQ(r.languages[0], "English");
  EXPECT_STREQ(r.languages[2], "French");
  ASSERT_EQ(r.videoStandardCount, 2);
  EXPECT_STREQ(r.videoStandards[0], "PAL");
  EXPECT_STREQ(r.videoStandards[1], "NTSC");
  EXPECT_EQ(r.diskFullAction, 1);
  EXPECT_EQ(r.standbyMinutes, 10);
  EXPECT_EQ(r.dstStart.month, 3);
  EXPECT_EQ(r.dstEnd.month, 10);
}

TEST(SimGeneralRecord, ClockRunsOnFromWhatAClientSet) {
  struct Case {
    const char* what;
    std::vector<uint8_t> written;
    int64_t expected;  // seconds the clock shows now; -1: this machine's own clock
  } cases[] = {
      {"a date and time", timeRecord(2030, 6, 15, 12, 0, 0), secondsOf("2030-06-15 12:00:00")},
      {"the last second of a leap day", timeRecord(2028, 2, 29, 23, 59, 59),
       secondsOf("2028-02-29 23:59:59")},
      {"month 13", timeRecord(2030, 13, 1, 0, 0, 0), -1},
      {"30 February", timeRecord(2030, 2, 30, 0, 0, 0), -1},
      {"hour 24", timeRecord(2030, 1, 1, 24, 0, 0), -1},
      {"a short record", std::vector<uint8_t>(12, 1), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigStore store(DeviceProfile{});
    const std::time_t before = std::time(nullptr);
    // A record of the wrong size is refused; only the record's own size sets the clock.
    store.set(KESTO_CMD_DEVICE_TIME, -1, c.written);
    const int64_t shown = secondsOf(clockText(store));
    ASSERT_GT(shown, 0);
    if (c.expected < 0) {
      std::tm local{};
      localtime_r(&before, &local);
      EXPECT_LE(std::llabs(shown - int64_t(timegm(&local))), 60);
    } else {
      EXPECT_GE(shown, c.expected);
      EXPECT_LE(shown, c.expected + 60);
    }
  }
  // A text a test fixed stays whatever the clock does.
  ConfigStore store(DeviceProfile{});
  store.setJson("OPTimeQuery", -1, Json::Value("2020-02-29 23:59:58"));
  store.set(KESTO_CMD_DEVICE_TIME, -1, timeRecord(2030, 6, 15, 12, 0, 0));
  EXPECT_EQ(clockText(store), "2020-02-29 23:59:58");
}
