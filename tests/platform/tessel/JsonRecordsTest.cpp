// The general, location and time records read from the device's JSON replies
// and written back as JSON: byte-exact records, members as the device sends
// and reads them, and no success for a reply that is not what it should be.
#include <gtest/gtest.h>

#include <cstring>

#include "JsonTestHelpers.h"
#include "tessel/TesselApi.h"
#include "tessel/TesselJson.h"

using namespace tessel;
using namespace tesseltest;

namespace {

// Calls jsonToConfig and configToJson directly, with no device involved. Sample settings are
// wrapped into replies, converted, and compared field by field or as byte images at fixed offsets;
// written text is parsed again first, so spacing does not matter. Reading gives 1 on success, the
// negated Ret for a refusal and -1 for a malformed reply, while writing gives true or false. Where
// it matters which bytes a conversion leaves alone, the record starts out filled with kUntouched.
constexpr uint8_t kUntouched = 0xAB;

// Sets every byte, padding included, so a skipped byte can be told from one written as 0. A zeroed
// record would hide the difference.
template <typename R>
R filled() {
  R r;
  std::memset(static_cast<void*>(&r), kUntouched, sizeof r);
  return r;
}

// Uses the member names of the device's replies. ScreenAutoShutDown has a capital D here, unlike
// the name configToJson writes.
Json::Value sampleGeneral() {
  Json::Value g(Json::objectValue);
  g["LocalNo"] = 7;
  g["OverWrite"] = "OverWrite";
  g["IranCalendarEnable"] = 300;  // low 8 bits: 44
  g["FontSize"] = -1;
  g["MachineName"] = "Lobby NVR";
  g["VideoOutPut"] = "VGA";
  g["AutoLogout"] = 10;
  g["ScreenAutoShutDown"] = 30;
  g["ScreenSaveTime"] = 5;
  return g;
}

// The arguments follow the order of the six 32-bit values a DST point takes in the record, 24
// bytes in all.
Json::Value dstPoint(int year, int month, int week, int day, int hour, int minute) {
  Json::Value p(Json::objectValue);
  p["Year"] = year;
  p["Month"] = month;
  p["Week"] = week;
  p["Day"] = day;
  p["Hour"] = hour;
  p["Minute"] = minute;
  return p;
}

// A complete reply content; tests change or remove single members of it, so a different result can
// be traced to that member.
Json::Value sampleLocation() {
  Json::Value l(Json::objectValue);
  l["VideoFormat"] = "PAL";
  l["Language"] = "English";
  l["DateFormat"] = "DDMMYY";
  l["DateSeparator"] = ".";
  l["TimeFormat"] = "12";
  l["DSTRule"] = "On";
  l["WorkDay"] = 62;
  l["IranCalendar"] = 0;
  l["DSTStart"] = dstPoint(2024, 3, 5, 0, 2, 0);
  l["DSTEnd"] = dstPoint(2024, 10, 5, 0, 3, 0);
  return l;
}

// Passes the record's exact size, the smallest the conversion accepts. Tests for smaller sizes
// call jsonToConfig themselves.
template <typename R>
int32_t toRecord(const std::string& reply, uint32_t command, R& r) {
  return jsonToConfig(reply, command, &r, sizeof r);
}

}  // namespace

TEST(GeneralJson, AReplyFillsTheRecordToTheByteAndLeavesUnlistedBytesAlone) {
  auto r = filled<ConfigGeneralRecord>();
  ASSERT_EQ(toRecord(deviceReply("General.General", sampleGeneral()), TESSEL_JSON_GENERAL, r), 1);
  // Starts as untouched bytes and gets only what the conversion should write. Bytes 10 and 11,
  // between the two one-byte fields and the name, therefore have to stay 0xAB.
  std::vector<uint8_t> expected(92, kUntouched);
  putAt<int32_t>(expected, 0, 7);
  putAt<int32_t>(expected, 4, 1);
  expected[8] = 44;
  // FontSize is cut to its low 8 bits too: -1 becomes 0xFF.
  expected[9] = 0xFF;
  // The name's field is cleared over all 64 bytes before the text goes in, so nothing of an
  // earlier, longer name can remain behind it.
  std::memset(expected.data() + 12, 0, 64);
  putText(expected, 12, "Lobby NVR");
  putAt<int32_t>(expected, 76, 1);
  putAt<int32_t>(expected, 80, 10);
  putAt<int32_t>(expected, 84, 30);
  putAt<int32_t>(expected, 88, 5);
  EXPECT_EQ(bytesOf(r), expected);
}

TEST(GeneralJson, OverwriteAndVideoOutputFollowTheDevicesTexts) {
  // OverWrite is searched for within the text and case counts: "xOverWritex" gives 1, "overwrite"
  // gives 0. Auto wins over VGA when both occur, so "AutoVGA" gives 0. An output text without a
  // known name leaves the field as it was.
  struct Case {
    const char* overwrite;
    const char* output;
    int32_t overwriteField;
    int32_t outputField;  // 77 = the field kept its value
  } cases[] = {
      {"StopRecord", "Auto", 0, 0}, {"OverWrite", "TV", 1, 2},        {"overwrite", "VGA", 0, 1},
      {"", "HDMI", 0, 77},          {"xOverWritex", "AutoVGA", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overwrite + std::string("/") + c.output);
    Json::Value g = sampleGeneral();
    g["OverWrite"] = c.overwrite;
    g["VideoOutPut"] = c.output;
    ConfigGeneralRecord r{};
    // No output text maps to 77, so finding it afterwards means the field was not written.
    r.videoOutput = 77;
    ASSERT_EQ(toRecord(deviceReply("General.General", g), TESSEL_JSON_GENERAL, r), 1);
    EXPECT_EQ(r.overwrite, c.overwriteField);
    EXPECT_EQ(r.videoOutput, c.outputField);
  }
}

TEST(GeneralJson, WritingSendsTheDevicesTextsAndItsOwnMemberNames) {
  ConfigGeneralRecord r{};
  r.localNumber = 3;
  r.overwrite = 0;
  // Must come out as -1 and not 255: the one-byte field is written with its sign.
  r.iranCalendarEnable = -1;
  r.fontSize = 2;
  std::strcpy(r.machineName, "Gate \"A\"\\\n");
  // Not a known output code, so the text falls back to "Auto".
  r.videoOutput = 5;
  r.autoLogout = 10;
  r.screenAutoShutdown = 20;
  r.screenSaveTime = 30;
  std::string text, name;
  ASSERT_TRUE(configToJson(TESSEL_JSON_GENERAL, &r, sizeof r, text, name));
  EXPECT_EQ(name, "General.General");
  ASSERT_EQ(text.back(), '\n');
  const Json::Value v = parsed(text);
  ASSERT_TRUE(v.isObject()) << text;
  EXPECT_EQ(v["OverWrite"], "StopRecord");
  EXPECT_EQ(v["VideoOutPut"], "Auto");
  EXPECT_EQ(v["IranCalendarEnable"], -1);
  EXPECT_EQ(v["MachineName"], "Gate \"A\"\\\n") << "texts are escaped, never pasted";
  EXPECT_EQ(v["ScreenAutoShutdown"], 20);
  EXPECT_FALSE(v.isMember("ScreenAutoShutDown"));
  // jsoncpp returns member names sorted, hence the alphabetical list. Comparing the whole list
  // also catches a member that should not be sent.
  EXPECT_EQ(v.getMemberNames(), (std::vector<std::string>{
                                    "AutoLogout", "FontSize", "IranCalendarEnable", "LocalNo", "MachineName",
                                    "OverWrite", "ScreenAutoShutdown", "ScreenSaveTime", "VideoOutPut"}));
  // A value other than 0 or 1 still writes "OverWrite".
  r.overwrite = 9;
  r.videoOutput = 2;
  ASSERT_TRUE(configToJson(TESSEL_JSON_GENERAL, &r, sizeof r, text, name));
  EXPECT_EQ(parsed(text)["OverWrite"], "OverWrite");
  EXPECT_EQ(parsed(text)["VideoOutPut"], "TV");
}

TEST(LocationJson, AReplyFillsTheRecordToTheByte) {
  auto r = filled<ConfigLocationRecord>();
  ASSERT_EQ(toRecord(deviceReply("General.Location", sampleLocation()), TESSEL_JSON_LOCATION, r), 1);
  // The record starts as 0xAB but zeros are expected around the values: unlike the general record,
  // this one is written in full, including the tails of its text fields.
  std::vector<uint8_t> expected(112, 0);
  putText(expected, 0, "PAL");
  putText(expected, 8, "English");
  putAt<int32_t>(expected, 40, 2);
  putAt<int32_t>(expected, 44, 0);
  putAt<int32_t>(expected, 48, kTimeFormat12);
  putAt<int32_t>(expected, 52, 1);
  putAt<int32_t>(expected, 56, 62);
  putAt<int32_t>(expected, 60, 0);
  // The two points lie side by side at 64 and 88, and the second ends at 112, the size of the
  // record.
  const int32_t start[] = {2024, 3, 5, 0, 2, 0};
  const int32_t end[] = {2024, 10, 5, 0, 3, 0};
  std::memcpy(expected.data() + 64, start, sizeof start);
  std::memcpy(expected.data() + 88, end, sizeof end);
  EXPECT_EQ(bytesOf(r), expected);
}

TEST(LocationJson, EveryCodedTextReadsAndWritesBackAsTheDeviceSentIt) {
  struct Case {
    const char* member;
    const char* text;
    // A pointer to member lets one loop check a different field for each row.
    int32_t ConfigLocationRecord::*field;
    int32_t value;
  } cases[] = {
      {"DateFormat", "YYMMDD", &ConfigLocationRecord::dateFormat, 0},
      {"DateFormat", "MMDDYY", &ConfigLocationRecord::dateFormat, 1},
      {"DateFormat", "DDMMYY", &ConfigLocationRecord::dateFormat, 2},
      {"DateSeparator", ".", &ConfigLocationRecord::dateSeparator, 0},
      {"DateSeparator", "-", &ConfigLocationRecord::dateSeparator, 1},
      {"DateSeparator", "/", &ConfigLocationRecord::dateSeparator, 2},
      {"TimeFormat", "24", &ConfigLocationRecord::timeFormat, kTimeFormat24},
      {"TimeFormat", "12", &ConfigLocationRecord::timeFormat, kTimeFormat12},
      {"DSTRule", "Off", &ConfigLocationRecord::dstRule, 0},
      {"DSTRule", "On", &ConfigLocationRecord::dstRule, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + "=" + c.text);
    Json::Value l = sampleLocation();
    l[c.member] = c.text;
    ConfigLocationRecord r{};
    ASSERT_EQ(toRecord(deviceReply("General.Location", l), TESSEL_JSON_LOCATION, r), 1);
    EXPECT_EQ(r.*c.field, c.value);
    std::string text, name;
    ASSERT_TRUE(configToJson(TESSEL_JSON_LOCATION, &r, sizeof r, text, name));
    EXPECT_EQ(name, "General.Location");
    // Checks the opposite direction from the same row, so the reading and writing tables cannot
    // drift apart for these texts.
    EXPECT_EQ(parsed(text)[c.member], c.text);
  }
}

TEST(LocationJson, ValuesOutsideTheCodesWriteTheDefaultTexts) {
  ConfigLocationRecord r{};
  // The default is not simply the text of code 0: 7 gives "YYMMDD", which is code 0, but a dstRule
  // of 9 gives "On", which is code 1.
  r.dateFormat = 7;
  r.dateSeparator = -3;
  r.timeFormat = 5;
  r.dstRule = 9;
  std::string text, name;
  ASSERT_TRUE(configToJson(TESSEL_JSON_LOCATION, &r, sizeof r, text, name));
  const Json::Value v = parsed(text);
  EXPECT_EQ(v["DateFormat"], "YYMMDD");
  EXPECT_EQ(v["DateSeparator"], ".");
  EXPECT_EQ(v["TimeFormat"], "12");
  EXPECT_EQ(v["DSTRule"], "On");
  // A DST point of zeros is still sent, as an object with its numbers.
  EXPECT_EQ(v["DSTStart"]["Year"], 0);
  EXPECT_TRUE(v["DSTEnd"].isObject());
}

TEST(LocationJson, TheFourTextMembersMustBeThereAndBeTexts) {
  for (const char* member : {"VideoFormat", "Language", "DateFormat", "DateSeparator"}) {
    SCOPED_TRACE(member);
    Json::Value l = sampleLocation();
    l.removeMember(member);
    ConfigLocationRecord r{};
    EXPECT_EQ(toRecord(deviceReply("General.Location", l), TESSEL_JSON_LOCATION, r), -1);
    // Puts the member back as a number, so the second check is about its type and no longer about
    // its absence.
    l[member] = 4;
    EXPECT_EQ(toRecord(deviceReply("General.Location", l), TESSEL_JSON_LOCATION, r), -1);
  }
  // Any other member may be missing: it reads as 0 (DSTRule, not "Off", as on).
  Json::Value l(Json::objectValue);
  // An empty text is still a text and passes; only the type and the presence are required.
  for (const char* member : {"VideoFormat", "Language", "DateFormat", "DateSeparator"}) l[member] = "";
  // Starting from 0xAB proves that missing members are written as 0 and not skipped.
  auto r = filled<ConfigLocationRecord>();
  ASSERT_EQ(toRecord(deviceReply("General.Location", l), TESSEL_JSON_LOCATION, r), 1);
  EXPECT_EQ(r.workDay, 0);
  EXPECT_EQ(r.dstStart.year, 0);
  EXPECT_EQ(r.dstRule, 1);
  // A missing TimeFormat reads as 24 hours, although an unknown code is written as "12".
  EXPECT_EQ(r.timeFormat, kTimeFormat24);
}

TEST(TimeJson, TheTimeQueryFillsItsOffsetsAndLeavesTheWordAt12) {
  Json::Value root(Json::objectValue);
  root["Name"] = "OPTimeQuery";
  root["Ret"] = 100;
  root["SessionID"] = "0x1";
  // Under OPTimeQuery the reply carries a plain text, not an object as the other records do. The
  // date is a leap day, which must be accepted.
  root["OPTimeQuery"] = "2020-02-29 23:59:58";
  auto r = filled<ConfigTimeRecord>();
  ASSERT_EQ(toRecord(Json::writeString(Json::StreamWriterBuilder(), root), TESSEL_JSON_TIME, r), 1);
  // The values below go from offset 8 straight to 16, so bytes 12 to 15 must still be 0xAB.
  std::vector<uint8_t> expected(28, kUntouched);
  putAt<int32_t>(expected, 0, 2020);
  putAt<int32_t>(expected, 4, 2);
  putAt<int32_t>(expected, 8, 29);
  putAt<int32_t>(expected, 16, 23);
  putAt<int32_t>(expected, 20, 59);
  putAt<int32_t>(expected, 24, 58);
  EXPECT_EQ(bytesOf(r), expected);
}

TEST(TimeJson, ATimeTextOfAnotherFormIsRefusedAndWritesNothing) {
  // Covers missing parts, other separators, a month of 13, an hour of 24, a leading minus and text
  // after the seconds: the whole text has to match, not just its beginning.
  for (const char* text :
       {"2020-02-29", "2020-02-29 23:59", "2020/02/29 23:59:58", "2020-13-01 00:00:00", "2020-02-29 24:00:00",
        "2020-02-29 23:59:58 extra", "-2020-02-29 23:59:58", "", "2020-02-29T23:59:58"}) {
    SCOPED_TRACE(text);
    Json::Value root(Json::objectValue);
    root["Name"] = "OPTimeQuery";
    root["Ret"] = 100;
    root["OPTimeQuery"] = text;
    auto r = filled<ConfigTimeRecord>();
    EXPECT_EQ(toRecord(Json::writeString(Json::StreamWriterBuilder(), root), TESSEL_JSON_TIME, r), -1);
    // The time is checked completely before anything is stored, whereas a general record keeps the
    // members converted before a failure.
    EXPECT_EQ(bytesOf(r), std::vector<uint8_t>(28, kUntouched));
  }
  std::string text, name;
  ConfigTimeRecord r{};
  EXPECT_FALSE(configToJson(TESSEL_JSON_TIME, &r, sizeof r, text, name)) << "the time record is read only";
}

TEST(JsonRecords, ARecordWrittenAndReadBackIsTheSameRecord) {
  ConfigGeneralRecord general{};
  // The cut to 8 bits happens here, 300 becoming 44. What follows compares record with record,
  // where nothing more is lost.
  ASSERT_EQ(toRecord(deviceReply("General.General", sampleGeneral()), TESSEL_JSON_GENERAL, general), 1);
  ConfigLocationRecord location{};
  ASSERT_EQ(toRecord(deviceReply("General.Location", sampleLocation()), TESSEL_JSON_LOCATION, location), 1);
  std::string text, name;
  ASSERT_TRUE(configToJson(TESSEL_JSON_GENERAL, &general, sizeof general, text, name));
  // The device takes this member with a lower-case "d" and sends it back with
  // an upper-case one.
  Json::Value stored = parsed(text);
  stored["ScreenAutoShutDown"] = stored["ScreenAutoShutdown"];
  stored.removeMember("ScreenAutoShutdown");
  ConfigGeneralRecord generalBack{};
  ASSERT_EQ(toRecord(deviceReply(name, stored), TESSEL_JSON_GENERAL, generalBack), 1);
  // A conversion does not write bytes 10 and 11, so comparing whole records relies on both having
  // started out alike.
  EXPECT_EQ(bytesOf(generalBack), bytesOf(general));
  ASSERT_TRUE(configToJson(TESSEL_JSON_LOCATION, &location, sizeof location, text, name));
  ConfigLocationRecord locationBack{};
  ASSERT_EQ(toRecord(deviceReply(name, parsed(text)), TESSEL_JSON_LOCATION, locationBack), 1);
  EXPECT_EQ(bytesOf(locationBack), bytesOf(location));
}

TEST(JsonRecords, AMemberOfTheWrongTypeEndsTheConversion) {
  Json::Value g = sampleGeneral();
  g["MachineName"] = 12;  // a number where a text belongs
  ConfigGeneralRecord r{};
  // The sample's AutoLogout is 10, so 99 survives only if the conversion stopped before reaching
  // it.
  r.autoLogout = 99;
  EXPECT_EQ(toRecord(deviceReply("General.General", g), TESSEL_JSON_GENERAL, r), -1);
  EXPECT_EQ(r.localNumber, 7) << "members before the wrong one keep their new values";
  EXPECT_EQ(r.autoLogout, 99) << "members after it are not written";
  // Numbers must be JSON integers that fit 32 bits: "7", 1.5 and 2 to the power of 40 are all
  // refused. The limit is not the field's width, as IranCalendarEnable accepts 300 and cuts it.
  for (const char* bad : {"LocalNo", "AutoLogout", "IranCalendarEnable"}) {
    Json::Value h = sampleGeneral();
    h[bad] = "7";
    EXPECT_EQ(toRecord(deviceReply("General.General", h), TESSEL_JSON_GENERAL, r), -1) << bad;
    h[bad] = 1.5;
    EXPECT_EQ(toRecord(deviceReply("General.General", h), TESSEL_JSON_GENERAL, r), -1) << bad;
    h[bad] = Json::Value(Json::Int64(1) << 40);
    EXPECT_EQ(toRecord(deviceReply("General.General", h), TESSEL_JSON_GENERAL, r), -1) << bad;
  }
  Json::Value l = sampleLocation();
  l["DSTStart"] = "March";
  ConfigLocationRecord location{};
  EXPECT_EQ(toRecord(deviceReply("General.Location", l), TESSEL_JSON_LOCATION, location), -1);
}

TEST(JsonRecords, ARefusalIsAlwaysNegativeAndAnyOtherOddReplyIsMalformed) {
  ConfigGeneralRecord r{};
  EXPECT_EQ(toRecord(deviceReply("General.General", sampleGeneral(), 103), TESSEL_JSON_GENERAL, r), -103);
  // Only a positive Ret other than 100 is passed on negated. Negating -100 would give a positive
  // result and 0 would stay 0, neither of which reads as a failure, so both become -1.
  struct Odd {
    const char* what;
    std::string reply;
  } odd[] = {
      {"not JSON", "<html>busy</html>"},
      {"empty", ""},
      {"an array", "[1, 2]"},
      {"no Ret", R"({"Name": "General.General", "General.General": {}})"},
      {"a negative Ret", R"({"Name": "General.General", "Ret": -100, "General.General": {}})"},
      {"a zero Ret", R"({"Name": "General.General", "Ret": 0, "General.General": {}})"},
      {"Ret as text", R"({"Name": "General.General", "Ret": "100", "General.General": {}})"},
      {"another Name", R"({"Name": "General.Location", "Ret": 100, "General.Location": {}})"},
      {"no content", R"({"Name": "General.General", "Ret": 100})"},
      {"content not an object", R"({"Name": "General.General", "Ret": 100, "General.General": [1]})"},
      {"cut short", R"({"Name": "General.General", "Ret": 100, "General.General": {"LocalNo": 1)"},
  };
  for (const Odd& o : odd) {
    SCOPED_TRACE(o.what);
    EXPECT_EQ(toRecord(o.reply, TESSEL_JSON_GENERAL, r), -1);
  }
  // Comments are allowed, as the device writes them.
  EXPECT_EQ(toRecord("// device\n" + deviceReply("General.General", sampleGeneral()), TESSEL_JSON_GENERAL, r),
            1);
}

TEST(JsonRecords, RecordsTooSmallAndCommandsWithoutJsonAreRefused) {
  const std::string reply = deviceReply("General.General", sampleGeneral());
  ConfigGeneralRecord r{};
  EXPECT_EQ(jsonToConfig(reply, TESSEL_JSON_GENERAL, &r, sizeof r - 1), -1);
  EXPECT_EQ(jsonToConfig(reply, TESSEL_JSON_GENERAL, nullptr, sizeof r), -1);
  // One command past the last JSON record and one typed command: neither has an entry for a JSON
  // conversion.
  EXPECT_EQ(jsonToConfig(reply, TESSEL_JSON_TIME + 1, &r, sizeof r), -1);
  EXPECT_EQ(jsonToConfig(reply, TESSEL_CMD_PTZ, &r, sizeof r), -1);
  // Preset texts show that a refused conversion leaves both outputs alone, so a caller must look
  // at the result and not at the strings.
  std::string text = "unchanged", name = "unchanged";
  EXPECT_FALSE(configToJson(TESSEL_JSON_GENERAL, &r, sizeof r - 1, text, name));
  EXPECT_FALSE(configToJson(TESSEL_JSON_GENERAL, nullptr, sizeof r, text, name));
  EXPECT_FALSE(configToJson(TESSEL_JSON_TIME + 1, &r, sizeof r, text, name));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(name, "unchanged");
  // A reply that fills the session's whole buffer may have been cut.
  std::string huge = reply;
  // The spaces go in right after the opening brace, where JSON allows them. The reply stays valid
  // and its length is the only reason to refuse it.
  huge.insert(1, std::string(kJsonReplyBufferSize, ' '));
  EXPECT_EQ(jsonToConfig(huge, TESSEL_JSON_GENERAL, &r, sizeof r), -1);
}

TEST(JsonRecords, TheCommandTableNamesEachRecordAndHowItIsRead) {
  const JsonCommandInfo* general = jsonCommand(TESSEL_JSON_GENERAL);
  // Stops the test here if the entry is missing, as the next lines dereference it.
  ASSERT_NE(general, nullptr);
  EXPECT_STREQ(general->name, "General.General");
  EXPECT_EQ(general->readCode, 1042);
  // The same 92 bytes, and 112 for the location record, that the byte comparisons above assume; a
  // changed layout has to be updated in both places.
  EXPECT_EQ(general->recordSize, 92u);
  EXPECT_TRUE(general->writable);
  EXPECT_STREQ(jsonCommand(TESSEL_JSON_LOCATION)->name, "General.Location");
  EXPECT_EQ(jsonCommand(TESSEL_JSON_LOCATION)->recordSize, 112u);
  const JsonCommandInfo* time = jsonCommand(TESSEL_JSON_TIME);
  EXPECT_STREQ(time->name, "OPTimeQuery");
  EXPECT_EQ(time->readCode, 1452);
  // Matches configToJson, which returns false for the time record.
  EXPECT_FALSE(time->writable);
  EXPECT_EQ(jsonCommand(TESSEL_JSON_TIME + 1), nullptr);
}

TEST(WhiteLightJson, ThePeriodIsAlwaysSentEnabled) {
  WhiteLightRecord r{};
  std::strcpy(r.workMode, "Timing");
  r.duration = 60;
  r.level = 3;
  // Set to 0 on purpose: the JSON must still say Enable 1, so this field has no effect on what is
  // sent.
  r.periodEnabled = 0;
  r.startHour = 18;
  r.startMinute = 30;
  // The end is earlier in the day than the start. Both are passed through as they are, without
  // reordering.
  r.endHour = 6;
  r.endMinute = 15;
  const Json::Value v = parsed(whiteLightJson(r));
  EXPECT_EQ(v["WorkMode"], "Timing");
  EXPECT_EQ(v["MoveTrigLight"]["Duration"], 60);
  EXPECT_EQ(v["MoveTrigLight"]["Level"], 3);
  EXPECT_EQ(v["WorkPeriod"]["Enable"], 1);
  EXPECT_EQ(v["WorkPeriod"]["SHour"], 18);
  EXPECT_EQ(v["WorkPeriod"]["SMinute"], 30);
  EXPECT_EQ(v["WorkPeriod"]["EHour"], 6);
  EXPECT_EQ(v["WorkPeriod"]["EMinute"], 15);
  // A work mode that fills its whole field is read no further than the field.
  std::memset(r.workMode, 'K', sizeof r.workMode);
  // With all 64 bytes set to 'K' the field has no terminator, so the expected length of exactly 64
  // comes from the field's size.
  EXPECT_EQ(parsed(whiteLightJson(r))["WorkMode"].asString(), std::string(64, 'K'));
}
