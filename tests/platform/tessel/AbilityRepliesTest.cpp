// Ability replies into the ability records: where each value lands, lists cut
// to the record, and no success for a reply that is not what it should be.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "JsonTestHelpers.h"
#include "tessel/AbilityReplies.h"
#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"

using namespace tessel;
using namespace tesseltest;

namespace {

constexpr uint8_t kUntouched = 0xAB;

template <typename R>
std::unique_ptr<R> filled() {
  auto r = std::make_unique<R>();
  std::memset(static_cast<void*>(r.get()), kUntouched, sizeof(R));
  return r;
}

template <typename R>
int32_t read(uint32_t index, int32_t channel, const std::string& reply, R& record) {
  return readAbilityReply(index, channel, reply, &record, sizeof record);
}

Json::Value array(std::initializer_list<Json::Value> items) {
  Json::Value a(Json::arrayValue);
  for (const auto& i : items) a.append(i);
  return a;
}

Json::Value cameraChannel(int count, int speeds) {
  Json::Value c(Json::objectValue);
  c["Count"] = count;
  c["ElecLevel"] = 2;
  c["Luminace"] = 3;
  Json::Value s(Json::arrayValue);
  for (int i = 0; i < speeds; ++i) s.append("0x" + std::to_string(10 + i));
  c["Speeds"] = s;
  c["Status"] = 4;
  c["SupportIntellDoubleLight"] = 1;
  c["SupportPreventOverExpo"] = 0;
  c["Version"] = "V5.1";
  return c;
}

}  // namespace

TEST(CameraAbility, OneChannelFillsTheRecordAndKeepsSixteenSpeeds) {
  auto r = filled<CameraAbilityRecord>();
  ASSERT_EQ(read(0, 2, deviceReply("ChannelCameraAbility", cameraChannel(9, 20)), *r), 1);
  EXPECT_STREQ(r->header.name, "ChannelCameraAbility");
  EXPECT_EQ(r->header.ret, 100);
  EXPECT_STREQ(r->header.sessionId, "0x0000000B");
  EXPECT_EQ(r->count, 9);
  EXPECT_EQ(r->elecLevel, 2);
  EXPECT_EQ(r->luminace, 3);
  EXPECT_EQ(r->speeds[0], 0x10u);
  EXPECT_EQ(r->speeds[15], 0x25u) << "\"0x25\": the sixteenth of twenty";
  EXPECT_EQ(r->status, 4);
  EXPECT_EQ(r->supportIntellDoubleLight, 1);
  EXPECT_STREQ(r->version, "V5.1");
}

TEST(CameraAbility, EveryChannelFillsItsSlotBehindTheSlotsOwnHeader) {
  auto r = filled<CameraAbilityAllRecord>();
  const Json::Value list = array({cameraChannel(1, 2), cameraChannel(2, 0), cameraChannel(3, 1)});
  ASSERT_EQ(read(0, -1, deviceReply("ChannelCameraAbility", list), *r), 1);
  std::vector<uint8_t> bytes = bytesOf(*r);
  for (int i = 0; i < 3; ++i) {
    const size_t slot = 144 + 332 * size_t(i);
    int32_t count;
    std::memcpy(&count, bytes.data() + slot + 144, 4);
    EXPECT_EQ(count, i + 1);
    EXPECT_TRUE(std::all_of(bytes.begin() + long(slot), bytes.begin() + long(slot) + 144,
                            [](uint8_t b) { return b == kUntouched; }))
        << "slot " << i << " keeps its header part";
  }
  EXPECT_EQ(r->channels[0].speeds[1], 0x11u);
  EXPECT_EQ(r->channels[1].speeds[0], uint32_t(0xABABABAB)) << "a channel without speeds keeps its values";
  EXPECT_EQ(r->channels[3].count, int32_t(0xABABABAB));
  // The all-channel record is larger: a one-channel record is refused for channel -1.
  auto one = filled<CameraAbilityRecord>();
  EXPECT_EQ(read(0, -1, deviceReply("ChannelCameraAbility", list), *one), -1);
  EXPECT_EQ(read(0, 1, deviceReply("ChannelCameraAbility", list), *one), -1)
      << "an array where an object belongs";
}

TEST(CameraAbility, ASpeedThatIsNoHexadecimalWordIsMalformed) {
  for (const char* speed : {"fast", "0x", "0x1FFFFFFFF", ""}) {
    Json::Value c = cameraChannel(1, 0);
    c["Speeds"] = array({"0x1", speed});
    CameraAbilityRecord r{};
    EXPECT_EQ(read(0, 0, deviceReply("ChannelCameraAbility", c), r), -1) << speed;
  }
  Json::Value c = cameraChannel(1, 0);
  c["Speeds"] = array({7});
  CameraAbilityRecord r{};
  EXPECT_EQ(read(0, 0, deviceReply("ChannelCameraAbility", c), r), -1);
}

TEST(FlagList, OneByteForEachElementThatIsTheIntegerOne) {
  auto r = filled<FlagListRecord>();
  const std::string name = "ChannelSystemFunction@SmartH264";
  ASSERT_EQ(read(2, -1, deviceReply(name, array({1, 0, 2, true, "1", 1.0})), *r), 1);
  EXPECT_EQ(r->flags[0], 1);
  EXPECT_EQ(r->flags[1], 0);
  EXPECT_EQ(r->flags[2], 0);
  EXPECT_EQ(r->flags[3], 1);
  EXPECT_EQ(r->flags[4], 0);
  EXPECT_EQ(r->flags[5], 1);
  EXPECT_EQ(r->flags[6], kUntouched);
  // More elements than channels: the rest is not stored.
  Json::Value many(Json::arrayValue);
  for (int i = 0; i < 100; ++i) many.append(1);
  ASSERT_EQ(read(2, -1, deviceReply(name, many), *r), 1);
  EXPECT_EQ(r->flags[63], 1);
}

TEST(FlagList, AReplyThatIsNotAListIsAFailureAndLeavesTheRecordAlone) {
  for (const std::string& reply : {std::string("not json"), deviceReply("X", Json::Value(Json::objectValue)),
                                   std::string(R"({"Name": "X", "Ret": 100})")}) {
    auto r = filled<FlagListRecord>();
    EXPECT_EQ(read(16, 0, reply, *r), -1) << reply;
    EXPECT_EQ(r->flags[0], kUntouched);
  }
}

TEST(Abilities, ARefusalFillsTheHeaderAndIsAlwaysNegative) {
  for (uint32_t index : {0u, 1u, 7u, 8u, 10u}) {
    SCOPED_TRACE(index);
    auto r = filled<CameraAbilityAllRecord>();
    const int32_t result =
        readAbilityReply(index, -1, deviceReply("Name" + std::to_string(index), 1, 103), r.get(), sizeof *r);
    EXPECT_EQ(result, -103) << "the rule limits of the whole device too";
    EXPECT_EQ(r->header.ret, 103);
    EXPECT_EQ(std::string(r->header.name), "Name" + std::to_string(index));
    EXPECT_EQ(r->channels[0].count, int32_t(0xABABABAB));
  }
  VolumeListRecord volume{};
  EXPECT_EQ(read(12, -1, deviceReply("fVideo.Volume", array({}), 101), volume), -101);
  WhiteLightRecord light{};
  EXPECT_EQ(read(20, 0, deviceReply("Camera.WhiteLight", 1, 607), light), -607);
}

TEST(HumanRuleLimit, BooleansBecomeBytesAndWordsAreReadFromTheirHexadecimalTexts) {
  Json::Value c(Json::objectValue);
  c["ShowRule"] = true;
  c["ShowTrack"] = false;
  c["Sensitivity"] = true;
  c["SupportArea"] = true;
  c["SupportLine"] = false;
  c["dwLowObjectType"] = "0x00000003";
  c["dwHighObjectType"] = "0x80000000";
  c["dwAreaLine"] = "0x0000000F";
  c["LineNum"] = 4;
  c["dwLineDirect"] = "0x00000002";
  c["AreaNum"] = 2;
  c["dwAreaDirect"] = "0xFFFFFFFF";
  auto r = filled<HumanRuleLimitRecord>();
  ASSERT_EQ(read(8, 1, deviceReply("ChannelHumanRuleLimit", c), *r), 1);
  std::vector<uint8_t> bytes = bytesOf(*r);
  EXPECT_EQ(bytes[144], 1);
  EXPECT_EQ(bytes[145], 0);
  EXPECT_EQ(bytes[146], 1);
  EXPECT_EQ(bytes[147], 1);
  EXPECT_EQ(bytes[148], 0);
  EXPECT_EQ(r->lowObjectType, 3u);
  EXPECT_EQ(r->highObjectType, 0x80000000u);
  EXPECT_EQ(r->areaLine, 15u);
  EXPECT_EQ(r->lineNum, 4);
  EXPECT_EQ(r->lineDirect, 2u);
  EXPECT_EQ(r->areaNum, 2);
  EXPECT_EQ(r->areaDirect, 0xFFFFFFFFu);
  c["ShowRule"] = 1;  // a number where a boolean belongs
  EXPECT_EQ(read(7, -1, deviceReply("HumanRuleLimit", c), *r), -1);
  c["ShowRule"] = true;
  c["dwAreaLine"] = "line";
  EXPECT_EQ(read(7, -1, deviceReply("HumanRuleLimit", c), *r), -1);
}

TEST(VoiceTips, EachTipIsStoredAndTheCountNeverExceedsTheList) {
  Json::Value tips(Json::arrayValue);
  for (int i = 0; i < 70; ++i) {
    Json::Value tip(Json::objectValue);
    tip["VoiceEnum"] = 500 + i;
    tip["VoiceText"] = "Tip \xC3\xA9 " + std::to_string(i);
    tips.append(tip);
  }
  Json::Value c(Json::objectValue);
  c["VoiceTip"] = tips;
  auto r = filled<VoiceTipListRecord>();
  ASSERT_EQ(read(6, 0, deviceReply("Ability.VoiceTipType", c), *r), 1);
  EXPECT_EQ(r->count, 64);
  EXPECT_EQ(r->entries[0].voiceEnum, 500);
  EXPECT_STREQ(r->entries[63].voiceText, "Tip \xC3\xA9 63");
}

TEST(VoiceTips, ALongReplyIsReadWholeAndTextThatIsNotUtf8IsRefused) {
  // Well over 10,240 bytes: read whole, not cut.
  Json::Value tips(Json::arrayValue);
  for (int i = 0; i < 60; ++i) {
    Json::Value tip(Json::objectValue);
    tip["VoiceEnum"] = i;
    tip["VoiceText"] = std::string(150, 'a');
    tips.append(tip);
  }
  Json::Value c(Json::objectValue);
  c["VoiceTip"] = tips;
  const std::string reply = deviceReply("Ability.VoiceTipType", c);
  ASSERT_GT(reply.size(), 10240u);
  auto r = filled<VoiceTipListRecord>();
  ASSERT_EQ(read(6, 0, reply, *r), 1);
  EXPECT_EQ(r->count, 60);
  EXPECT_EQ(r->entries[59].voiceEnum, 59);

  std::string broken = deviceReply("Ability.VoiceTipType", c);
  const size_t at = broken.find("aaaa");
  ASSERT_NE(at, std::string::npos);
  broken[at] = '\xC3';
  broken[at + 1] = '\x28';
  EXPECT_EQ(read(6, 0, broken, *r), -1);
}

TEST(Questions, NineQuestionsCountNineAndStoreSevenCutToTheirSlot) {
  Json::Value list(Json::arrayValue);
  for (int i = 0; i < 9; ++i) list.append("Question " + std::to_string(i));
  list[1] = std::string(300, 'q');
  auto r = filled<QuestionListRecord>();
  ASSERT_EQ(read(10, -1, deviceReply("QuestionDelivery", list), *r), 1);
  EXPECT_EQ(r->count, 9);
  EXPECT_STREQ(r->questions[0], "Question 0");
  EXPECT_EQ(std::string(r->questions[1]), std::string(255, 'q'));
  EXPECT_STREQ(r->questions[6], "Question 6");
  list[2] = 5;
  EXPECT_EQ(read(10, -1, deviceReply("QuestionDelivery", list), *r), -1);
}

TEST(VolumeList, EveryElementFillsItsEntryAndMarksTheListRead) {
  Json::Value e(Json::objectValue);
  e["AudioMode"] = "Single";
  e["LeftVolume"] = 40;
  e["RightVolume"] = 60;
  auto r = filled<VolumeListRecord>();
  ASSERT_EQ(read(12, -1, deviceReply("fVideo.Volume", array({e, e})), *r), 1);
  EXPECT_EQ(r->valid, 1);
  EXPECT_STREQ(r->entries[1].audioMode, "Single");
  EXPECT_EQ(r->entries[1].leftVolume, 40);
  EXPECT_EQ(r->entries[1].rightVolume, 60);
  std::vector<uint8_t> bytes = bytesOf(*r);
  int32_t left;
  std::memcpy(&left, bytes.data() + 4 + 40 + 32, 4);
  EXPECT_EQ(left, 40) << "entry 1 at 4 + 40";

  Json::Value noMode(Json::objectValue);
  noMode["LeftVolume"] = 1;
  EXPECT_EQ(read(12, -1, deviceReply("fVideo.Volume", array({noMode})), *r), -1);
  EXPECT_EQ(read(12, -1, "volume?", *r), -1);
}

TEST(WhiteLight, TheReplyFillsTheLampRecordAndNeedsItsWorkMode) {
  Json::Value c(Json::objectValue);
  c["WorkMode"] = "Intelligent";
  c["MoveTrigLight"]["Duration"] = 30;
  c["MoveTrigLight"]["Level"] = 2;
  c["WorkPeriod"]["Enable"] = 1;
  c["WorkPeriod"]["SHour"] = 19;
  c["WorkPeriod"]["SMinute"] = 5;
  c["WorkPeriod"]["EHour"] = 7;
  c["WorkPeriod"]["EMinute"] = 45;
  auto r = filled<WhiteLightRecord>();
  ASSERT_EQ(read(20, 0, deviceReply("Camera.WhiteLight", c), *r), 1);
  EXPECT_STREQ(r->workMode, "Intelligent");
  EXPECT_EQ(r->duration, 30);
  EXPECT_EQ(r->level, 2);
  EXPECT_EQ(r->periodEnabled, 1);
  EXPECT_EQ(r->startHour, 19);
  EXPECT_EQ(r->startMinute, 5);
  EXPECT_EQ(r->endHour, 7);
  EXPECT_EQ(r->endMinute, 45);
  EXPECT_EQ(r->reserved1, int32_t(0xABABABAB));
  c.removeMember("WorkMode");
  EXPECT_EQ(read(20, 0, deviceReply("Camera.WhiteLight", c), *r), -1);
  EXPECT_EQ(read(20, 0, "{", *r), -1);
}

TEST(Abilities, IndexesThatReadNothingLeaveTheRecordAlone) {
  for (uint32_t index : {5u, 11u, 21u, 22u, 1000u}) {
    auto r = filled<FlagListRecord>();
    EXPECT_EQ(read(index, 0, "anything", *r), 1) << index;
    EXPECT_EQ(r->header.ret, int32_t(0xABABABAB));
  }
}

TEST(Abilities, ARecordTooSmallOrAReplyThatFillsTheBufferIsRefused) {
  auto r = filled<FlagListRecord>();
  const std::string reply = deviceReply("X", array({1}));
  EXPECT_EQ(readAbilityReply(1, 0, reply, r.get(), sizeof *r - 1), -1);
  EXPECT_EQ(readAbilityReply(1, 0, reply, nullptr, sizeof *r), -1);
  EXPECT_EQ(r->flags[0], kUntouched);
  std::string full = reply;
  full.insert(1, std::string(kAbilityReplyBufferSize, ' '));
  EXPECT_EQ(readAbilityReply(1, 0, full, r.get(), sizeof *r), -1);
}

TEST(Abilities, TheRequestTableSaysHowEachIndexIsAsked) {
  struct Expect {
    uint32_t index;
    const char* name;
    AbilityCall call;
    int32_t code;
    bool wholeDevice;
    int32_t timeoutMs;
    uint32_t size;
  } table[] = {
      {0, "ChannelCameraAbility", AbilityCall::ChannelAbility, 0, false, 20000, 332},
      {1, "ChannelSystemFunction@SoftPhotoSensitiveMask", AbilityCall::ChannelAbility, 0, false, 20000, 208},
      {5, "NetUse.DigitalHumanAbility", AbilityCall::None, 0, false, 0, 0},
      {6, "Ability.VoiceTipType", AbilityCall::JsonRead, 1042, false, 20000, 10132},
      {7, "HumanRuleLimit", AbilityCall::JsonRead, 1360, true, 20000, 180},
      {8, "ChannelHumanRuleLimit", AbilityCall::ChannelAbility, 0, false, 20000, 180},
      {10, "QuestionDelivery", AbilityCall::JsonRead, 1360, true, 20000, 1940},
      {12, "fVideo.Volume", AbilityCall::JsonRead, 1042, true, 8000, 2564},
      {19, "ChannelSystemFunction@SupportSetVolume", AbilityCall::ChannelAbility, 0, false, 5000, 208},
      {20, "Camera.WhiteLight", AbilityCall::JsonRead, 1042, false, 8000, 100},
      {21, "Camera.WhiteLight", AbilityCall::JsonWrite, 1040, false, 5000, 100},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.index);
    const AbilityRequest* r = abilityRequest(e.index);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, e.name);
    EXPECT_EQ(r->call, e.call);
    EXPECT_EQ(r->code, e.code);
    EXPECT_EQ(r->wholeDevice, e.wholeDevice);
    EXPECT_EQ(r->timeoutMs, e.timeoutMs);
    EXPECT_EQ(abilityRecordSize(e.index, 0), e.size);
  }
  EXPECT_EQ(abilityRecordSize(0, -1), 144u + 332u * 64u);
  EXPECT_EQ(abilityRequest(22), nullptr);
  EXPECT_EQ(abilityRecordSize(22, 0), 0u);
}
