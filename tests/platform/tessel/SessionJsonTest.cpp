// JSON of the session's own operations: the drop log, the PTZ lists, the
// volume, file transfer, camera control and password recovery. Texts from
// outside are escaped, never pasted into JSON; every count and index a reply
// carries is bounded by the record it fills.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "JsonTestHelpers.h"
#include "tessel/DeviceOperationJson.h"
#include "tessel/DropLogJson.h"
#include "tessel/PtzListJson.h"

using namespace tessel;
using namespace tesseltest;

namespace {

std::string reply(const Json::Value& members, int ret = 100) {
  Json::Value v = members;
  v["Ret"] = ret;
  v["SessionID"] = "0x2";
  return Json::writeString(Json::StreamWriterBuilder(), v);
}

Json::Value dropElement(int channel, int drops, std::initializer_list<Json::Value> times) {
  Json::Value e(Json::objectValue);
  e["chnal"] = channel;
  e["LostTime"] = drops;
  e["ipAddr"] = "192.168.1.10";
  e["GetwayAddr"] = "192.168.1.1";
  e["MacAddr"] = "00:11:22:33:44:55";
  Json::Value list(Json::arrayValue);
  for (const auto& t : times) list.append(t);
  e["time"] = list;
  return e;
}

Json::Value timeAt(const char* text) {
  Json::Value t(Json::objectValue);
  t["time"] = text;
  return t;
}

}  // namespace

TEST(DropLog, TheSwitchReplySetsTheEnableByte) {
  auto r = std::make_unique<IpcLostLogRecord>();
  Json::Value v(Json::objectValue);
  v["Name"] = "LostConetLogEnable";
  v["LostConetLogEnable"]["IpcLogEnable"] = 1;
  ASSERT_EQ(readDropLogSwitch(reply(v), *r), 1);
  EXPECT_EQ(r->enabled, 1);
  v["LostConetLogEnable"]["IpcLogEnable"] = 0;
  ASSERT_EQ(readDropLogSwitch(reply(v), *r), 1);
  EXPECT_EQ(r->enabled, 0);
  EXPECT_EQ(readDropLogSwitch(reply(v, 103), *r), -1);
  EXPECT_EQ(readDropLogSwitch("off", *r), -1);
  v["LostConetLogEnable"]["IpcLogEnable"] = "yes";
  EXPECT_EQ(readDropLogSwitch(reply(v), *r), -1);
}

TEST(DropLog, EntriesAndDropTimesFollowTheReplyInOrder) {
  Json::Value v(Json::objectValue);
  v["Name"] = "GetIpcLog";
  Json::Value list(Json::arrayValue);
  list.append(dropElement(1, 1, {timeAt("2024-01-01 10:00:00")}));
  // A time object without "time" is skipped and not counted: the channels
  // after it still find their own times.
  list.append(dropElement(3, 2, {timeAt("2024-01-02 11:00:00"), Json::Value(Json::objectValue)}));
  list.append(dropElement(5, 2, {timeAt("2024-01-03 12:00:00"), timeAt("2024-01-03 12:30:00")}));
  v["LostConetLogInfo"] = list;
  auto r = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(readDropLog(reply(v), 8, *r), 1);
  EXPECT_EQ(r->channelCount, 8);
  EXPECT_EQ(r->dropTotal, 4);
  EXPECT_EQ(r->channels[3].channel, 3);
  EXPECT_EQ(r->channels[3].dropCount, 1);
  EXPECT_EQ(r->channels[3].firstTimeIndex, 1);
  EXPECT_EQ(r->channels[5].firstTimeIndex, 2);
  EXPECT_EQ(r->channels[5].dropCount, 2);
  EXPECT_STREQ(r->channels[3].macAddr, "00:11:22:33:44:55");
  EXPECT_STREQ(r->channels[3].gatewayAddr, "192.168.1.1");
  EXPECT_EQ(r->times[1].channel, 3);
  EXPECT_STREQ(r->times[1].time, "2024-01-02 11:00:00");
  EXPECT_EQ(r->times[2].channel, 5) << "one running index over all channels";
  EXPECT_STREQ(r->times[2].time, "2024-01-03 12:00:00");
  EXPECT_STREQ(r->times[3].time, "2024-01-03 12:30:00");
}

TEST(DropLog, ChannelsAndTimesBeyondTheRecordAreNotStored) {
  Json::Value v(Json::objectValue);
  Json::Value list(Json::arrayValue);
  list.append(dropElement(64, 1, {timeAt("x")}));
  list.append(dropElement(-1, 1, {timeAt("x")}));
  // More drops than times listed, and more times than drops.
  Json::Value many(Json::arrayValue);
  for (int i = 0; i < 3000; ++i) many.append(timeAt("2024-01-01 00:00:00"));
  Json::Value e = dropElement(2, 2100000000, {});
  e["time"] = many;
  list.append(e);
  list.append(dropElement(4, 1, {timeAt("2024-02-02 02:02:02 and a text much longer than its field")}));
  list.append(dropElement(6, 2000000000, {}));
  v["LostConetLogInfo"] = list;
  auto r = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(readDropLog(reply(v), 8, *r), 1);
  EXPECT_EQ(r->channels[2].dropCount, 2048) << "the times stored, not the count claimed";
  EXPECT_EQ(r->dropTotal, 2048);
  EXPECT_EQ(r->times[2047].channel, 2);
  EXPECT_EQ(std::string(r->times[2047].time).size(), 19u);
  EXPECT_EQ(r->channels[4].firstTimeIndex, 2048);
  EXPECT_EQ(r->channels[4].dropCount, 0) << "no room left for its time";
  EXPECT_EQ(r->channels[6].dropCount, 0);
  // A channel count beyond the record's 64 channels is cut.
  auto wide = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(readDropLog(reply(v), 4096, *wide), 1);
  EXPECT_EQ(wide->channelCount, 64);
  ASSERT_EQ(readDropLog(reply(v), -3, *wide), 1);
  EXPECT_EQ(wide->channelCount, 0);

  list[0]["LostTime"] = -5;
  v["LostConetLogInfo"] = list;
  EXPECT_EQ(readDropLog(reply(v), 8, *r), -1);
  list[0] = 7;
  v["LostConetLogInfo"] = list;
  EXPECT_EQ(readDropLog(reply(v), 8, *r), -1);
  EXPECT_EQ(readDropLog(reply(v, 105), 8, *r), -1);
}

TEST(DropLog, TheTextsSentAreExactAndEscaped) {
  EXPECT_EQ(dropLogSwitchText(1), "{\"IpcLogEnable\": 1 }");
  EXPECT_EQ(dropLogSwitchText(0), "{\"IpcLogEnable\": 0 }");
  IpcLostLogChannel entry{};
  std::strcpy(entry.macAddr, "00:11:22:33:44:55");
  EXPECT_EQ(dropLogResetText(entry), "{\"MacAddr\": \"00:11:22:33:44:55\" }");
  std::strcpy(entry.macAddr, "\", \"Admin\": \"1");
  const std::string hostile = dropLogResetText(entry);
  const Json::Value v = parsed(hostile);
  ASSERT_TRUE(v.isObject()) << hostile;
  EXPECT_EQ(v.size(), 1u) << "the MAC text cannot add members";
  EXPECT_EQ(v["MacAddr"], "\", \"Admin\": \"1");
  PingAddressRecord ping{};
  std::strcpy(ping.address, "10.0.0.\"7");
  EXPECT_EQ(parsed(pingAddressText(ping))["pingIpAddr"], "10.0.0.\"7");
  const uint8_t address[4] = {192, 168, 0, 254};
  EXPECT_EQ(dottedAddress(address), "192.168.0.254");
}

TEST(PtzLists, PresetsAndToursAreCutToTheRecord) {
  Json::Value presets(Json::arrayValue);
  for (int i = 0; i < 300; ++i) {
    Json::Value p(Json::objectValue);
    p["Id"] = i + 1;
    presets.append(p);
  }
  Json::Value v(Json::objectValue);
  v["Name"] = "Uart.PTZPreset";
  v["Uart.PTZPreset"] = presets;
  auto list = std::make_unique<PtzPresetList>();
  ASSERT_EQ(readPtzList(reply(v), list.get(), sizeof *list), 1);
  EXPECT_EQ(list->count, 256);
  EXPECT_EQ(list->presets[255], 256);

  Json::Value tours(Json::arrayValue);
  for (int t = 0; t < 25; ++t) {
    Json::Value tour(Json::objectValue);
    tour["Id"] = 100 + t;
    Json::Value points(Json::arrayValue);
    for (int k = 0; k < (t == 0 ? 30 : 3); ++k) {
      Json::Value point(Json::objectValue);
      point["Id"] = k + 1;
      point["Time"] = 5 * (k + 1);
      points.append(point);
    }
    tour["Tour"] = points;
    tours.append(tour);
  }
  v = Json::Value(Json::objectValue);
  v["Name"] = "Uart.PTZTour";
  v["Uart.PTZTour"] = tours;
  auto tourList = std::make_unique<PtzTourList>();
  ASSERT_EQ(readPtzList(reply(v, 607), tourList.get(), sizeof *tourList), 1) << "607 is accepted like 100";
  EXPECT_EQ(tourList->count, 20);
  EXPECT_EQ(tourList->tours[0].pointCount, 20);
  EXPECT_EQ(tourList->tours[1].tourNumber, 101);
  EXPECT_EQ(tourList->tours[1].pointCount, 3);
  EXPECT_EQ(tourList->tours[1].points[2].preset, 3);
  EXPECT_EQ(tourList->tours[1].points[2].stay, 15);
}

TEST(PtzLists, AnythingElseIsRefused) {
  auto tourList = std::make_unique<PtzTourList>();
  Json::Value v(Json::objectValue);
  v["Name"] = "Uart.PTZTour";
  v["Uart.PTZTour"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(readPtzList(reply(v, 101), tourList.get(), sizeof *tourList), -1);
  EXPECT_EQ(readPtzList(reply(v), tourList.get(), sizeof(PtzPresetList)), -1) << "the record is too small";
  v["Name"] = "Uart.PTZOther";
  v["Uart.PTZOther"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(readPtzList(reply(v), tourList.get(), sizeof *tourList), -1);
  EXPECT_EQ(readPtzList("[]", tourList.get(), sizeof *tourList), -1);
  PtzTour tour{};
  tour.pointCount = 500;
  EXPECT_EQ(ptzTourPointCount(tour), 20);
  tour.pointCount = -3;
  EXPECT_EQ(ptzTourPointCount(tour), 0);
}

TEST(Volume, TheFirstElementFillsTheRecordAndTheResultIsLeftPlus100) {
  Json::Value e(Json::objectValue);
  e["AudioMode"] = "Single";
  e["LeftVolume"] = 40;
  e["RightVolume"] = 55;
  Json::Value v(Json::objectValue);
  v["Name"] = "fVideo.Volume";
  v["fVideo.Volume"].append(e);
  VolumeConfig r{};
  EXPECT_EQ(readVolume(reply(v), r), 140);
  EXPECT_EQ(r.valid, 1);
  EXPECT_STREQ(r.audioMode, "Single");
  EXPECT_EQ(r.rightVolume, 55);
  EXPECT_EQ(readVolume(reply(v, 101), r), -101);
  v["fVideo.Volume"][0]["LeftVolume"] = -1;
  EXPECT_EQ(readVolume(reply(v), r), -1) << "a success is always 100 or more";
  v["fVideo.Volume"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(readVolume(reply(v), r), -1);
  const Json::Value text = parsed(volumeText(r));
  ASSERT_TRUE(text.isArray());
  EXPECT_EQ(text[0]["AudioMode"], "Single");
  EXPECT_EQ(text[0]["LeftVolume"], 40);
}

TEST(FileTransfer, RequestsCarryNumbersAsNumbersAndUnknownPurposesSendNothing) {
  const Json::Value voice = parsed(*alarmVoiceRequest("3", true, 16000));
  EXPECT_EQ(voice["Channel"], 3);
  EXPECT_EQ(voice["FileSize"], 16000);
  EXPECT_EQ(voice["FileName"], "customAlarmVoice.pcm");
  EXPECT_EQ(voice["Parameter"]["AudioFormat"]["EncodeType"], "G711_ALAW");
  EXPECT_EQ(voice["Parameter"]["AudioFormat"]["SampleRate"], 8000);
  EXPECT_FALSE(parsed(*alarmVoiceRequest("", false, 1)).isMember("Channel"));
  // The program's "[n]" is a list of one channel.
  const Json::Value listed = parsed(*alarmVoiceRequest("[12]", true, 1));
  ASSERT_TRUE(listed["Channel"].isArray());
  ASSERT_EQ(listed["Channel"].size(), 1u);
  EXPECT_EQ(listed["Channel"][0], 12);
  for (const char* bad :
       {"3, \"FileName\": \"x", "", "3a", " 3", "[]", "[3", "[3]]", "[[3]]", "[3,4]", "[ 3]"}) {
    EXPECT_FALSE(alarmVoiceRequest(bad, true, 1).has_value()) << bad;
  }
  const Json::Value recv = parsed(*receiveFileRequest(5, 2));
  EXPECT_EQ(recv["Action"], "Recv");
  EXPECT_EQ(recv["FilePurpose"], 5);
  EXPECT_EQ(recv["Channel"][0], 2);
  EXPECT_EQ(recv["Parameter"]["Channel"][0], 2);
  EXPECT_FALSE(parsed(*receiveFileRequest(2, 9)).isMember("Channel"));
  EXPECT_FALSE(receiveFileRequest(3, 0).has_value());
  const Json::Value send = parsed(*sendFileRequest(4, 1, 777));
  EXPECT_EQ(send["Action"], "Send");
  EXPECT_EQ(send["FileSize"], 777);
  EXPECT_EQ(send["Channel"][0], 1);
  EXPECT_FALSE(sendFileRequest(2, 0, 1).has_value());

  EXPECT_EQ(fileTransferSize(R"({"Name": "OPFile", "Ret": 100, "OPFile": {"FileSize": 12345}})"), 12345);
  EXPECT_FALSE(fileTransferSize(R"({"OPFile": {"FileSize": -1}})").has_value());
  EXPECT_FALSE(fileTransferSize(R"({"OPFile": {}})").has_value());
  EXPECT_FALSE(fileTransferSize("OPFile").has_value());
}

TEST(CameraControl, TheCommandTextIsEscapedAndCut) {
  auto r = std::make_unique<IpcControlCommandRecord>();
  std::strcpy(r->command, "Reboot\"}, {\"x\": \"");
  const Json::Value v = parsed(cameraControlText(*r));
  EXPECT_EQ(v.size(), 1u);
  EXPECT_EQ(v["Command"], "Reboot\"}, {\"x\": \"");
  std::memset(r->command, 'c', sizeof r->command);
  EXPECT_EQ(parsed(cameraControlText(*r))["Command"].asString().size(), kMaxCameraControlText);
}

TEST(PasswordRecovery, ResultsAreFilledOnlyWithinTheDataArea) {
  RestorePwdAbility ability{};
  const std::string abilityReply = R"({"Ret": 100, "GetSafetyAbility": {"Question": 1, "VerifyQRCode": 1}})";
  ASSERT_EQ(readRestoreInfo("GetSafetyAbility", abilityReply, &ability, sizeof ability), 1);
  EXPECT_EQ(ability.question, 1);
  EXPECT_EQ(ability.setResetUser, 0) << "absent: 0";
  EXPECT_EQ(readRestoreInfo("GetSafetyAbility", abilityReply, &ability, sizeof ability - 1), -1);

  RestorePwdQuestions questions{};
  std::string questionReply = R"({"GetSafetyQuestion": {"Question": ["First pet?", ")";
  questionReply.append(400, 'q').append(R"("]}})");
  ASSERT_EQ(readRestoreInfo("GetSafetyQuestion", questionReply, &questions, sizeof questions), 1);
  EXPECT_STREQ(questions.questions[0], "First pet?");
  EXPECT_EQ(std::string(questions.questions[1]).size(), 255u);
  EXPECT_EQ(readRestoreInfo("GetSafetyQuestion", questionReply, &questions, 300), -1);

  // A QR code longer than the area is cut to it; the bytes after stay.
  std::vector<char> area(64, '#');
  std::string qrReply = R"({"AppQRCode": {"size": 3000, "code": ")";
  qrReply.append(3000, 'Q').append(R"("}})");
  ASSERT_EQ(readRestoreInfo("GetAppQRCode", qrReply, area.data(), 40), 1);
  int32_t size;
  std::memcpy(&size, area.data(), 4);
  EXPECT_EQ(size, 3000);
  EXPECT_EQ(std::string(area.data() + 4), std::string(35, 'Q'));
  EXPECT_EQ(area[40], '#');
  EXPECT_EQ(readRestoreInfo("GetAppQRCode", qrReply, area.data(), 4), -1);
  EXPECT_EQ(readRestoreInfo("GetVerifyQRCode", "{", area.data(), 40), -1);
  EXPECT_EQ(readRestoreInfo("GetVerifyQRCode", R"({"VerifyQRCode": {"code": 5}})", area.data(), 40), -1);
  EXPECT_EQ(readRestoreInfo("SomethingElse", "not json", area.data(), 40), 1) << "fills nothing";

  EXPECT_EQ(restoreSetResult("CheckSafetyAnswer", R"({"Ret": 100})"), 100);
  EXPECT_EQ(restoreSetResult("SetNewPassword", R"({"Ret": 203})"), 203);
  EXPECT_EQ(restoreSetResult("SetNewPassword", "nope"), -1);
  EXPECT_FALSE(restoreSetResult("GetSafetyAbility", R"({"Ret": 100})").has_value());
}
