// GENERAL_CONFIG_INFO assembled from the device's own part and its general,
// location and time records, and written back to all of them.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeConfigDevice.h"
#include "JsonTestHelpers.h"
#include "tessel/GeneralRecordAssembly.h"
#include "tessel/TesselApi.h"

using namespace tessel;
using namespace tesseltest;

namespace {

// Runs the general get and save calls against a fake device and judges them by the records it
// holds afterwards and by its call log. SetUp stores one blob per part: the typed device part, the
// three JSON-built records and the clock. Time takes two routes: a get reads it from the JSON time
// record, a save writes it to the clock record, so a test that reads a saved time back has to copy
// it across first. Failures are injected either for the next writes of a command (setResults) or
// for its calls until cleared (failures).
constexpr int32_t kDevice = 4201;
constexpr int32_t kFrench = 7;
constexpr int32_t kGerman = 8;

template <typename R>
Bytes toBytes(const R& r) {
  return bytesOf(r);
}

// Starts from a zeroed record and copies the shorter of the two sizes: a short blob leaves zeros
// at the end, a long one is cut. The cut lets a ConfigTimeRecord be read from the front of the
// larger clock blob.
template <typename R>
R fromBytes(const Bytes& b) {
  R r{};
  std::memcpy(static_cast<void*>(&r), b.data(), std::min(sizeof r, b.size()));
  return r;
}

// googletest builds a new fixture for each test, so the device registers, is filled and
// unregisters per test, and changed records or injected failures do not carry over.
class GeneralRecord : public testing::Test {
 protected:
  void SetUp() override {
    auto base = std::make_unique<GENERAL_CONFIG_INFO>();
    // The filler marks bytes that the assembly has no business changing; reserved4 is checked for
    // it after a read.
    std::memset(static_cast<void*>(base.get()), 0x5A, sizeof *base);
    base->timeZoneOffered = 1;
    base->timeZone = -480;
    base->videoStandardCount = 2;
    // The filler has to go before the names are copied in, or the unused entries would hold
    // unterminated 0x5A text.
    std::memset(base->videoStandards, 0, sizeof base->videoStandards);
    std::strcpy(base->videoStandards[0], "PAL");
    std::strcpy(base->videoStandards[1], "NTSC");
    // Both indexes differ from what the location record's texts lead to (French is 7, NTSC is 1),
    // so a read that kept the device part's values would show.
    base->language = 0;
    base->videoStandard = 0;
    // Differs from the 1234 the time record holds in the same word, which tells the two sources
    // apart.
    base->time.other = 99;
    device.records[{TESSEL_CMD_GENERAL, -1}] = toBytes(*base);

    ConfigGeneralRecord general{};
    general.overwrite = 1;
    general.autoLogout = 15;
    std::strcpy(general.machineName, "Hall");
    general.screenSaveTime = 4;
    device.records[{TESSEL_JSON_GENERAL, -1}] = toBytes(general);

    ConfigLocationRecord location{};
    std::strcpy(location.videoFormat, "NTSC");
    std::strcpy(location.language, "French");
    location.dateFormat = 2;
    location.dateSeparator = 1;
    location.timeFormat = 1;
    location.dstRule = 1;
    // Has no counterpart in the assembled record, so a save can only keep it by reading the
    // location record first.
    location.workDay = 62;
    location.dstStart = {2024, 3, 5, 0, 2, 0};
    location.dstEnd = {2024, 10, 5, 0, 3, 0};
    device.records[{TESSEL_JSON_LOCATION, -1}] = toBytes(location);

    ConfigTimeRecord time{2024, 5, 6, 1234, 7, 8, 9};
    device.records[{TESSEL_JSON_TIME, -1}] = toBytes(time);

    // Filler instead of a real time: whatever a save leaves alone in the clock can be recognised
    // byte for byte.
    Bytes clock = patternBytes(TESSEL_DEVICE_TIME_SIZE, 18);
    device.records[{TESSEL_CMD_DEVICE_TIME, -1}] = clock;
  }

  FakeConfigDevice device{kDevice};
};

// The JSON-built records, which a device checks and may refuse, are written
// first; a part refused after others were written puts those back, so a
// failed save changed nothing; one that cannot be put back makes the save
// a partial one, never a plain failure.
TEST_F(GeneralRecord, ASaveRefusedHalfwayPutsBackWhatItWroteOrSaysItIsPartial) {
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  // One change for the general record and one for the location record, so a write that was not put
  // back differs from the copies taken below.
  r->standbyMinutes = 30;
  r->dateFormat = 1;
  const Bytes part = device.record(TESSEL_CMD_GENERAL);
  const Bytes general = device.record(TESSEL_JSON_GENERAL);
  const Bytes location = device.record(TESSEL_JSON_LOCATION);
  const Bytes clock = device.record(TESSEL_CMD_DEVICE_TIME);
  struct Case {
    uint32_t refused;  // the part whose write is refused
    // Answers for other commands, used up one per write. In the last case {1, -10005} lets the
    // first write of the general record through and refuses the second, which is the attempt to
    // put it back.
    std::vector<std::pair<uint32_t, std::vector<int32_t>>> also;
    int32_t result;
  } cases[] = {
      // The first part refused: nothing was written.
      {TESSEL_JSON_GENERAL, {}, -10005},
      {TESSEL_JSON_LOCATION, {}, -10005},
      {TESSEL_CMD_GENERAL, {}, -10005},
      {TESSEL_CMD_DEVICE_TIME, {}, -10005},
      // The general record's settings were written and refuse to go back.
      {TESSEL_JSON_LOCATION, {{TESSEL_JSON_GENERAL, {1, -10005}}}, TESSEL_ERR_PARTLY_SAVED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    // Answers a case did not use up would otherwise refuse writes of the next one.
    device.setResults.clear();
    device.setResults[c.refused] = {-10005};
    for (const auto& [command, answers] : c.also) device.setResults[command] = answers;
    EXPECT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), c.result);
    // The general record keeps its new values here, so the copies no longer match. This case has
    // to stay last, as later ones would start from a changed device.
    if (c.result == TESSEL_ERR_PARTLY_SAVED) continue;
    EXPECT_TRUE(device.record(TESSEL_CMD_GENERAL) == part);
    EXPECT_TRUE(device.record(TESSEL_JSON_GENERAL) == general);
    EXPECT_TRUE(device.record(TESSEL_JSON_LOCATION) == location);
    EXPECT_TRUE(device.record(TESSEL_CMD_DEVICE_TIME) == clock);
  }
  // Nothing refused: every part is written.
  device.setResults.clear();
  ASSERT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  EXPECT_EQ(fromBytes<ConfigGeneralRecord>(device.record(TESSEL_JSON_GENERAL)).autoLogout, 30);
  EXPECT_EQ(fromBytes<ConfigLocationRecord>(device.record(TESSEL_JSON_LOCATION)).dateFormat, 1);
}

}  // namespace

TEST_F(GeneralRecord, ReadingTakesTheSettingsFromTheJsonRecordsAndTheRestFromTheDevicesPart) {
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  EXPECT_EQ(r->timeZone, -480);
  // Comes from overwrite in the general record, as standbyMinutes comes from its autoLogout.
  EXPECT_EQ(r->diskFullAction, 1);
  EXPECT_EQ(r->standbyMinutes, 15);
  EXPECT_EQ(r->videoStandard, 1) << "NTSC is the device's second standard";
  EXPECT_EQ(r->language, kFrench);
  EXPECT_EQ(r->dateFormat, 2);
  EXPECT_EQ(r->dateSeparator, 1);
  EXPECT_EQ(r->timeFormat, 1);
  // Comes from dstRule, which is 1 in the location record.
  EXPECT_EQ(r->dstEnabled, 1);
  EXPECT_EQ(r->dstStart.month, 3);
  EXPECT_EQ(r->dstEnd.hour, 3);
  EXPECT_EQ(r->time.year, 2024);
  EXPECT_EQ(r->time.month, 5);
  EXPECT_EQ(r->time.day, 6);
  EXPECT_EQ(r->time.hour, 7);
  EXPECT_EQ(r->time.minute, 8);
  EXPECT_EQ(r->time.second, 9);
  EXPECT_EQ(r->time.other, 99) << "the word at 12 is the device part's";
  EXPECT_EQ(r->reserved4[0], 0x5A);
}

TEST_F(GeneralRecord, SavingWritesEveryPartAndKeepsWhatTheRecordDoesNotCarry) {
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  r->diskFullAction = 0;
  r->standbyMinutes = 30;
  r->language = kGerman;
  r->videoStandard = 0;
  r->dateFormat = 1;
  r->dateSeparator = 2;
  r->timeFormat = 0;
  r->dstEnabled = 0;
  r->dstStart.day = 6;
  // The fourth value, 77, is the word at 12. It reaches the device part, which is written whole,
  // but not the clock, which keeps its own.
  r->time = {2025, 12, 31, 77, 23, 59, 58};
  const Bytes clockBefore = device.record(TESSEL_CMD_DEVICE_TIME);
  ASSERT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);

  EXPECT_TRUE(device.record(TESSEL_CMD_GENERAL) == toBytes(*r)) << "the device's part is written whole";
  const auto general = fromBytes<ConfigGeneralRecord>(device.record(TESSEL_JSON_GENERAL));
  EXPECT_EQ(general.overwrite, 0);
  EXPECT_EQ(general.autoLogout, 30);
  EXPECT_STREQ(general.machineName, "Hall") << "members the record does not carry stay";
  EXPECT_EQ(general.screenSaveTime, 4);
  const auto location = fromBytes<ConfigLocationRecord>(device.record(TESSEL_JSON_LOCATION));
  EXPECT_STREQ(location.language, "German");
  // Index 0 is turned back into a text through the device's own list, where PAL comes first.
  EXPECT_STREQ(location.videoFormat, "PAL");
  EXPECT_EQ(location.dateFormat, 1);
  EXPECT_EQ(location.dateSeparator, 2);
  EXPECT_EQ(location.timeFormat, 0);
  EXPECT_EQ(location.dstRule, 0);
  EXPECT_EQ(location.dstStart.day, 6);
  EXPECT_EQ(location.workDay, 62);
  const Bytes clock = device.record(TESSEL_CMD_DEVICE_TIME);
  ASSERT_EQ(clock.size(), size_t(TESSEL_DEVICE_TIME_SIZE));
  const auto time = fromBytes<ConfigTimeRecord>(clock);
  EXPECT_EQ(time.year, 2025);
  EXPECT_EQ(time.second, 58);
  EXPECT_EQ(time.other, fromBytes<ConfigTimeRecord>(clockBefore).other) << "the word at 12 is the clock's";
  // The time record takes the first 28 bytes of the clock; a save must carry over what follows.
  EXPECT_TRUE(std::equal(clock.begin() + 28, clock.end(), clockBefore.begin() + 28))
      << "the rest of the clock stays";

  // The device shows the new clock in its time query: the record reads back unchanged.
  device.records[{TESSEL_JSON_TIME, -1}] = Bytes(clock.begin(), clock.begin() + 28);
  auto back = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_EQ(Tessel_GetGeneralConfigInfo(back.get(), kDevice), TESSEL_OK);
  back->time.other = r->time.other;
  EXPECT_TRUE(toBytes(*back) == toBytes(*r));
}

TEST_F(GeneralRecord, NamesTheTablesDoNotKnowKeepTheIndexesOfTheDevicesPart) {
  auto location = fromBytes<ConfigLocationRecord>(device.record(TESSEL_JSON_LOCATION));
  std::strcpy(location.language, "Klingon");
  std::strcpy(location.videoFormat, "SECAM");
  device.records[{TESSEL_JSON_LOCATION, -1}] = toBytes(location);
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  EXPECT_EQ(r->language, 0);
  EXPECT_EQ(r->videoStandard, 0);

  // Indexes outside the tables send the device's own texts back.
  r->language = 32;
  r->videoStandard = 2;
  ASSERT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), TESSEL_OK);
  const auto saved = fromBytes<ConfigLocationRecord>(device.record(TESSEL_JSON_LOCATION));
  EXPECT_STREQ(saved.language, "Klingon");
  EXPECT_STREQ(saved.videoFormat, "SECAM");
  // Pins the table's length. With one more language, 32 would become a valid index and the check
  // above would no longer test the fallback.
  EXPECT_EQ(languageKeys().size(), 32u);
  EXPECT_EQ(languageKeys()[31], "Dutch");
}

TEST_F(GeneralRecord, AnyPartThatFailsFailsTheWholeRecord) {
  for (uint32_t command : {uint32_t(TESSEL_CMD_GENERAL), uint32_t(TESSEL_JSON_GENERAL),
                           uint32_t(TESSEL_JSON_LOCATION), uint32_t(TESSEL_JSON_TIME)}) {
    SCOPED_TRACE(command);
    // Assigning the whole map replaces the previous entry, so exactly one part fails per round.
    device.failures = {{command, -103}};
    auto r = std::make_unique<GENERAL_CONFIG_INFO>();
    EXPECT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), -103);
  }
  device.failures.clear();
  // The rounds above also read the general record; without clearing the log the count of 0 below
  // could not hold.
  device.calls.clear();
  // The call itself succeeds but reports a wrong byte count, which has to fail the read as a
  // malformed answer. The device part is read first, so the JSON records are not asked for.
  device.answerSizes[TESSEL_CMD_GENERAL] = 8000;
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  EXPECT_EQ(Tessel_GetGeneralConfigInfo(r.get(), kDevice), TESSEL_ERR_MALFORMED);
  EXPECT_EQ(device.countCalls(FakeConfigDevice::Kind::Get, TESSEL_JSON_GENERAL), 0u) << "reading stops";
  EXPECT_EQ(Tessel_GetGeneralConfigInfo(nullptr, kDevice), TESSEL_ERR_PARAM);
}

TEST_F(GeneralRecord, ASaveStopsAtTheFirstPartThatFails) {
  auto r = std::make_unique<GENERAL_CONFIG_INFO>();
  // An entry in failures fails reads as well as writes of the command. The save reads the general
  // record to keep members such as machineName, so it ends before writing it.
  device.failures = {{TESSEL_JSON_GENERAL, -11306}};
  EXPECT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), -11306);
  EXPECT_EQ(device.countCalls(FakeConfigDevice::Kind::Set, TESSEL_JSON_GENERAL), 0u)
      << "a general record that could not be read is not overwritten";
  EXPECT_EQ(device.countCalls(FakeConfigDevice::Kind::Get, TESSEL_JSON_LOCATION), 0u);

  // Replaces the earlier failure, so the general record is served again and the save gets as far
  // as the clock, whose failed read must prevent its write.
  device.failures = {{TESSEL_CMD_DEVICE_TIME, -10005}};
  EXPECT_EQ(Tessel_SaveGeneralConfigInfo(r.get(), kDevice), -10005);
  EXPECT_EQ(device.countCalls(FakeConfigDevice::Kind::Set, TESSEL_CMD_DEVICE_TIME), 0u);
  EXPECT_EQ(Tessel_SaveGeneralConfigInfo(nullptr, kDevice), TESSEL_ERR_PARAM);
}
