// The records built from the device's JSON configuration and the ability
// replies, through the session's callbacks against devicesim: what reaches
// the device is the exact JSON text, and what comes back fills the records
// at their offsets.
#include <gtest/gtest.h>

#include <cstring>

#include "ConfigSessionFixture.h"
#include "kelmbase/JsonReader.h"
#include "tessel/TesselCommands.h"

using namespace configtest;

namespace {

// Callback calls as the configuration library makes them.
int32_t getJson(CDeviceConfigSession& s, uint32_t command, void* record, uint32_t size) {
  uint32_t returned = 0;
  return CDeviceConfigSession::GetConfigCallBack(command, -1, record, size, &s, &returned);
}
int32_t setJson(CDeviceConfigSession& s, uint32_t command, const void* record, uint32_t size) {
  return CDeviceConfigSession::SetConfigCallBack(command, -1, record, size, &s, nullptr);
}
int32_t ability(CDeviceConfigSession& s, uint32_t index, int32_t channel, void* record, uint32_t size) {
  return CDeviceConfigSession::GetAbilityCallBack(index, channel, record, size, &s, nullptr);
}

std::string text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

TEST_F(ConfigSessionTest, GeneralRecordTravelsAsTheDevicesJson) {
  ConfigGeneralRecord general{};
  ASSERT_EQ(getJson(*recorder, TESSEL_JSON_GENERAL, &general, sizeof general), 1);
  EXPECT_EQ(general.overwrite, 1) << "the device default \"OverWrite\"";
  EXPECT_EQ(text(general.machineName, sizeof general.machineName), "Recorder");
  EXPECT_EQ(general.screenSaveTime, 5);

  general.overwrite = 0;
  general.videoOutput = 5;
  general.screenAutoShutdown = 7;
  std::strcpy(general.machineName, "Lobby \"A\"\\1");
  ASSERT_GT(setJson(*recorder, TESSEL_JSON_GENERAL, &general, sizeof general), 0);
  const Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["name"].asString(), "General.General");
  EXPECT_EQ(writes[0]["command"].asInt(), 1040);
  const Json::Value& sent = writes[0]["value"];
  EXPECT_EQ(sent["OverWrite"].asString(), "StopRecord");
  EXPECT_EQ(sent["VideoOutPut"].asString(), "Auto") << "any value but 1 and 2 is written as Auto";
  EXPECT_EQ(sent["ScreenAutoShutdown"].asInt(), 7) << "written under this spelling";
  EXPECT_EQ(sent["MachineName"].asString(), "Lobby \"A\"\\1") << "texts are escaped, never formatted in";

  ConfigGeneralRecord back{};
  ASSERT_EQ(getJson(*recorder, TESSEL_JSON_GENERAL, &back, sizeof back), 1);
  EXPECT_EQ(back.overwrite, 0);
  EXPECT_EQ(back.screenAutoShutdown, 7);
  EXPECT_EQ(text(back.machineName, sizeof back.machineName), "Lobby \"A\"\\1");
}

TEST_F(ConfigSessionTest, LocationRecordKeepsTheDateSeparatorAndRules) {
  ConfigLocationRecord location{};
  ASSERT_EQ(getJson(*recorder, TESSEL_JSON_LOCATION, &location, sizeof location), 1);
  EXPECT_EQ(location.dateSeparator, 1) << "\"-\"";
  EXPECT_EQ(location.dstRule, 0) << "\"Off\"";
  EXPECT_EQ(location.dstStart.month, 3);
  EXPECT_EQ(location.dstEnd.month, 10);

  location.dateSeparator = 0;
  location.dstRule = 1;
  location.dateFormat = 2;
  location.dstStart.week = 2;
  ASSERT_GT(setJson(*recorder, TESSEL_JSON_LOCATION, &location, sizeof location), 0);
  const Json::Value sent = jsonWrites(kRecorder)[0]["value"];
  EXPECT_EQ(sent["DateSeparator"].asString(), ".");
  EXPECT_EQ(sent["DSTRule"].asString(), "On");
  EXPECT_EQ(sent["DateFormat"].asString(), "DDMMYY");
  EXPECT_EQ(sent["DSTStart"]["Week"].asInt(), 2) << "nested members are objects";

  ConfigLocationRecord back{};
  ASSERT_EQ(getJson(*recorder, TESSEL_JSON_LOCATION, &back, sizeof back), 1);
  EXPECT_EQ(back.dateSeparator, 0);
  EXPECT_EQ(back.dstRule, 1);
  EXPECT_EQ(back.dateFormat, 2);
  EXPECT_EQ(std::memcmp(&back.dstStart, &location.dstStart, sizeof location.dstStart), 0);
}

TEST_F(ConfigSessionTest, TimeQueryFillsItsOffsetsAndCannotBeWritten) {
  ASSERT_TRUE(storeJson(kRecorder, "OPTimeQuery", R"("2020-02-29 23:59:58")"));
  uint8_t raw[sizeof(ConfigTimeRecord)];
  std::memset(raw, 0x5A, sizeof raw);
  ASSERT_EQ(getJson(*recorder, TESSEL_JSON_TIME, raw, sizeof raw), 1);
  auto word = [&](size_t offset) {
    int32_t v;
    std::memcpy(&v, raw + offset, 4);
    return v;
  };
  EXPECT_EQ(word(0), 2020);
  EXPECT_EQ(word(4), 2);
  EXPECT_EQ(word(8), 29);
  EXPECT_EQ(word(12), 0x5A5A5A5A) << "offset 12 is left as it was";
  EXPECT_EQ(word(16), 23);
  EXPECT_EQ(word(20), 59);
  EXPECT_EQ(word(24), 58);

  ASSERT_TRUE(sim().clearReceived(kRecorder));
  EXPECT_LE(setJson(*recorder, TESSEL_JSON_TIME, raw, sizeof raw), 0);
  EXPECT_EQ(jsonWrites(kRecorder).size(), 0u) << "the time record has no written form";
  uint8_t other[64] = {};
  EXPECT_LE(getJson(*recorder, TESSEL_JSON_TIME + 1, other, sizeof other), 0);
}

TEST_F(ConfigSessionTest, WhiteLightIsAlwaysWrittenEnabled) {
  CAMERA_LIGHT_CONFIG light{};
  ASSERT_EQ(recorder->GetCameraLightConfig(0, &light), 1);
  EXPECT_EQ(text(light.light.workMode, sizeof light.light.workMode), "Auto");
  EXPECT_EQ(light.light.duration, 30);
  EXPECT_EQ(light.light.startHour, 18);

  light.light.periodEnabled = 0;
  light.light.level = 4;
  std::strcpy(light.light.workMode, "Intelligent");
  ASSERT_EQ(recorder->SaveCameraLightConfig(0, &light), 1);
  const Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["name"].asString(), "Camera.WhiteLight");
  EXPECT_EQ(writes[0]["value"]["WorkPeriod"]["Enable"].asInt(), 1);
  EXPECT_EQ(writes[0]["value"]["MoveTrigLight"]["Level"].asInt(), 4);
  CAMERA_LIGHT_CONFIG back{};
  ASSERT_EQ(recorder->GetCameraLightConfig(0, &back), 1);
  EXPECT_EQ(text(back.light.workMode, sizeof back.light.workMode), "Intelligent");
  EXPECT_EQ(back.light.periodEnabled, 1);
}

TEST_F(ConfigSessionTest, AbilityRepliesFillTheirRecords) {
  CameraAbilityRecord one{};
  ASSERT_EQ(ability(*recorder, TESSEL_ABILITY_CAMERA, 1, &one, sizeof one), 1);
  EXPECT_EQ(text(one.header.name, sizeof one.header.name), "ChannelCameraAbility");
  EXPECT_EQ(one.header.ret, 100);
  EXPECT_EQ(one.elecLevel, 51);
  EXPECT_EQ(one.speeds[0], 0x10u);
  EXPECT_EQ(one.speeds[3], 0x80u);
  EXPECT_EQ(one.speeds[4], 0u);

  auto all = std::make_unique<CameraAbilityAllRecord>();
  ASSERT_EQ(ability(*recorder, TESSEL_ABILITY_CAMERA, -1, all.get(), sizeof *all), 1);
  for (int c = 0; c < kRecorderChannels; ++c) EXPECT_EQ(all->channels[c].elecLevel, 50 + c);

  FlagListRecord flags{};
  ASSERT_EQ(ability(*recorder, TESSEL_ABILITY_SMART_H264, 2, &flags, sizeof flags), 1);
  EXPECT_EQ(flags.flags[1], 0);
  EXPECT_EQ(flags.flags[2], 1) << "the asked channel offers it";

  VoiceTipListRecord tips{};
  ASSERT_EQ(ability(*recorder, TESSEL_ABILITY_VOICE_TIPS, 0, &tips, sizeof tips), 1);
  EXPECT_EQ(tips.count, 3);
  EXPECT_EQ(tips.entries[1].voiceEnum, 513);
  EXPECT_EQ(text(tips.entries[1].voiceText, sizeof tips.entries[1].voiceText), "Please leave");

  for (uint32_t index : {TESSEL_ABILITY_HUMAN_RULE_LIMIT, TESSEL_ABILITY_CHANNEL_HUMAN_RULE_LIMIT}) {
    HumanRuleLimitRecord limits{};
    ASSERT_EQ(ability(*recorder, index, 0, &limits, sizeof limits), 1) << index;
    EXPECT_EQ(limits.showRule, 1);
    EXPECT_EQ(limits.lowObjectType, 3u);
    EXPECT_EQ(limits.lineDirect, 7u);
    EXPECT_EQ(limits.areaNum, 4);
  }

  QuestionListRecord questions{};
  ASSERT_EQ(ability(*recorder, TESSEL_ABILITY_QUESTIONS, -1, &questions, sizeof questions), 1);
  EXPECT_EQ(questions.count, 4);
  EXPECT_EQ(text(questions.questions[3], QUESTION_SIZE), "Name of your primary school?");

  VolumeListRecord volumes{};
  ASSERT_EQ(ability(*camera, TESSEL_ABILITY_VOLUME, 0, &volumes, sizeof volumes), 1);
  EXPECT_EQ(volumes.valid, 1);
  EXPECT_EQ(volumes.entries[0].leftVolume, 80);

  // Indexes that ask nothing leave the record alone.
  uint8_t untouched[16];
  std::memset(untouched, 0x77, sizeof untouched);
  for (uint32_t index : {5u, 11u, 22u, 99u})
    EXPECT_EQ(ability(*recorder, index, 0, untouched, sizeof untouched), 1) << index;
  EXPECT_EQ(untouched[0], 0x77);
}

TEST_F(ConfigSessionTest, RefusalsAndMalformedReplyShapesNeverReadAsSuccess) {
  // A device that answers with another "Ret": the negative of it.
  ASSERT_TRUE(sim().fail(kRecorder, -11301, "ability"));
  FlagListRecord flags{};
  EXPECT_EQ(ability(*recorder, TESSEL_ABILITY_SMART_H264, 0, &flags, sizeof flags), -11301);

  // Documents of the wrong shape fail their reads and nothing crashes. An
  // object whose members are merely missing reads as zeros where the record
  // allows it; a list may be empty.
  struct Shape {
    const char* text;
    bool objectOk;  // general, voice tips, human rules accept it
    bool volumeOk;
  };
  const Shape kShapes[] = {{R"("text")", false, false},
                           {"[]", false, true},
                           {"[1, 2]", false, false},
                           {"{}", true, false},
                           {"42", false, false},
                           {R"({"VoiceTip": "x"})", true, false},
                           {R"([{"AudioMode": 5}])", false, false},
                           {R"({"WorkPeriod": []})", true, false}};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.text);
    for (const char* name : {"General.General", "General.Location", "Ability.VoiceTipType", "HumanRuleLimit",
                             "QuestionDelivery", "fVideo.Volume", "Camera.WhiteLight"})
      ASSERT_TRUE(storeJson(kRecorder, name, shape.text)) << name;
    ConfigGeneralRecord general{};
    ConfigLocationRecord location{};
    if (!shape.objectOk) { EXPECT_LT(getJson(*recorder, TESSEL_JSON_GENERAL, &general, sizeof general), 0); }
    EXPECT_LT(getJson(*recorder, TESSEL_JSON_LOCATION, &location, sizeof location), 0);
    VoiceTipListRecord tips{};
    const bool tipsOk = shape.objectOk && std::string(shape.text).find("VoiceTip") == std::string::npos;
    EXPECT_EQ(ability(*recorder, TESSEL_ABILITY_VOICE_TIPS, 0, &tips, sizeof tips) == 1, tipsOk);
    HumanRuleLimitRecord limits{};
    EXPECT_EQ(ability(*recorder, TESSEL_ABILITY_HUMAN_RULE_LIMIT, 0, &limits, sizeof limits) == 1,
              shape.objectOk);
    QuestionListRecord questions{};
    EXPECT_EQ(ability(*recorder, TESSEL_ABILITY_QUESTIONS, 0, &questions, sizeof questions) == 1,
              std::string(shape.text) == "[]");
    VolumeListRecord volumes{};
    EXPECT_EQ(ability(*recorder, TESSEL_ABILITY_VOLUME, 0, &volumes, sizeof volumes) == 1, shape.volumeOk);
    WhiteLightRecord light{};
    EXPECT_NE(ability(*recorder, TESSEL_ABILITY_WHITE_LIGHT_GET, 0, &light, sizeof light), 1);
    CAMERA_LIGHT_CONFIG lamp{};
    EXPECT_LT(recorder->GetCameraLightConfig(0, &lamp), 1);
  }
  ASSERT_TRUE(storeJson(kRecorder, "OPTimeQuery", R"("not a time")"));
  ConfigTimeRecord time{};
  EXPECT_LT(getJson(*recorder, TESSEL_JSON_TIME, &time, sizeof time), 0);
  // A record smaller than the command's is refused, never overrun.
  uint8_t small[8] = {};
  EXPECT_LT(getJson(*recorder, TESSEL_JSON_LOCATION, small, sizeof small), 0);
  EXPECT_LT(ability(*recorder, TESSEL_ABILITY_CAMERA, -1, small, sizeof small), 0);
}
