// Configuration against devicesim: typed records per command and channel, and
// JSON documents with the reply envelope.
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "SdkTestBase.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

namespace {

class KestoConfig : public SdkTestBase {
 protected:
  void SetUp() override {
    SdkTestBase::SetUp();
    h = login();
    ASSERT_GT(h, 0);
  }
  Json::Value getJson(const char* name, int channel = -1) {
    char buf[8192];
    uint32_t size = 0;
    if (KESTO_GetDevConfig_JsonV2(h, name, 1042, channel, buf, sizeof(buf), &size, 3000) != 1) return {};
    EXPECT_EQ(size, std::strlen(buf));
    Json::Value v;
    EXPECT_TRUE(kelmbase::parseJson(std::string(buf, size), v));
    return v;
  }
  int32_t h = 0;
};

TEST_F(KestoConfig, CapabilityRecordHasItsSizeAndDefaults) {
  SdkSystemFunction f{};
  uint32_t size = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, 9, -1, &f, sizeof(f), &size, 3000), 0);
  EXPECT_EQ(size, 229u);
  EXPECT_EQ(f.flags[KESTO_SF_CAPABILITY], 1);
  EXPECT_EQ(f.flags[KESTO_SF_IPC_TALK], 1);
  EXPECT_EQ(f.flags[KESTO_SF_VOLUME], 1);
  EXPECT_EQ(f.flags[KESTO_SF_MANUAL_ALARM_OUT], 1);
  // A smaller buffer gets the start of the record and the full size.
  uint8_t small[16];
  ASSERT_GT(KESTO_GetDevConfig(h, 9, -1, small, sizeof(small), &size, 3000), 0);
  EXPECT_EQ(size, 229u);
}

// A record shorter than the caller asked is a broken answer, never a read:
// the caller's buffer would keep bytes the device never sent.
TEST_F(KestoConfig, AShortRecordFailsAndLeavesTheBufferAsItWas) {
  struct Case {
    const char* what;
    uint32_t command;
    uint32_t asked;
    int bytes;
    bool upgradeCall;
  };
  const Case cases[] = {
      {"capability record, its first 57 bytes", KESTO_CMD_SYSTEM_FUNCTION, 229, 57, false},
      {"capability record, one byte short", KESTO_CMD_SYSTEM_FUNCTION, 229, 228, false},
      {"capability record, nothing at all", KESTO_CMD_SYSTEM_FUNCTION, 229, 0, false},
      {"fisheye record", KESTO_CMD_FISHEYE, 264, 32, false},
      {"upgrade version", KESTO_CMD_UPGRADE_VERSION, 1024, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(sim.shortAnswer(1, c.command, c.bytes));
    std::vector<uint8_t> buf(c.asked, 0xEE);
    uint32_t size = 12345;
    const int rc = c.upgradeCall ? KESTO_GetUpgradeVersionV2(h, -1, c.command, buf.data(), c.asked, &size)
                                 : KESTO_GetDevConfig(h, c.command, -1, buf.data(), c.asked, &size, 3000);
    EXPECT_LE(rc, 0);
    EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PROTOCOL);
    EXPECT_EQ(size, uint32_t(c.bytes)) << "the size that came";
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 0xEE), std::ptrdiff_t(c.asked)) << "the buffer is untouched";
    // The short answer was one read's: the next reads the record whole.
    ASSERT_GT(KESTO_GetDevConfig(h, c.command, -1, buf.data(), c.asked, &size, 3000), 0);
    EXPECT_EQ(size, c.asked);
    EXPECT_EQ(KESTO_GetLastError(), KESTO_OK);
  }
  // A read of the start of a record the device answers short is whole.
  ASSERT_TRUE(sim.shortAnswer(1, KESTO_CMD_SYSTEM_FUNCTION, 57));
  uint8_t start[16];
  uint32_t size = 0;
  EXPECT_GT(KESTO_GetDevConfig(h, KESTO_CMD_SYSTEM_FUNCTION, -1, start, sizeof start, &size, 3000), 0);
  EXPECT_EQ(size, 57u);
}

TEST_F(KestoConfig, TypedRecordsRoundTripPerChannel) {
  uint8_t a[84], b[84], got[84];
  for (int i = 0; i < 84; ++i) {
    a[i] = uint8_t(i);
    b[i] = uint8_t(255 - i);
  }
  ASSERT_GT(KESTO_SetDevConfig(h, 188, 2, a, sizeof(a), 5000), 0);
  ASSERT_GT(KESTO_SetDevConfig(h, 188, 3, b, sizeof(b), 5000), 0);
  uint32_t size = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, 188, 2, got, sizeof(got), &size, 3000), 0);
  EXPECT_EQ(0, std::memcmp(got, a, sizeof(a)));
  ASSERT_GT(KESTO_GetDevConfig(h, 188, 3, got, sizeof(got), &size, 3000), 0);
  EXPECT_EQ(0, std::memcmp(got, b, sizeof(b)));
  // Channel 4 still has the default (zeros).
  ASSERT_GT(KESTO_GetDevConfig(h, 188, 4, got, sizeof(got), &size, 3000), 0);
  EXPECT_EQ(got[10], 0);
  Json::Value writes = sim.received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1]["command"].asInt(), 188);
  EXPECT_EQ(writes[1]["channel"].asInt(), 3);
  EXPECT_EQ(writes[1]["size"].asInt(), 84);
}

TEST_F(KestoConfig, ASaveGivesTheDevicesOwnPositiveAnswerAndOneForAPlainSuccess) {
  std::vector<uint8_t> settings(1680, 0);
  // A DDNS provider's answer reaches the caller as the device gave it.
  ASSERT_TRUE(sim.ok("fail 1 910 setconfig"));
  EXPECT_EQ(KESTO_SetDevConfig(h, KESTO_CMD_DDNS, -1, settings.data(), uint32_t(settings.size()), 5000), 910);
  EXPECT_EQ(KESTO_SetDevConfig(h, KESTO_CMD_DDNS, -1, settings.data(), uint32_t(settings.size()), 5000), 1);
  ASSERT_TRUE(sim.ok("fail 1 -5 setconfig"));
  EXPECT_LT(KESTO_SetDevConfig(h, KESTO_CMD_DDNS, -1, settings.data(), uint32_t(settings.size()), 5000), 0);
}

TEST_F(KestoConfig, RefusedTypedRequests) {
  uint8_t buf[84] = {};
  uint32_t size = 0;
  // A record of the wrong size.
  EXPECT_LE(KESTO_SetDevConfig(h, 188, 0, buf, 10, 5000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONFIG_FAILED);
  // A command outside the device's numbering.
  EXPECT_LE(KESTO_GetDevConfig(h, 0x7FFFFFF0, 0, buf, sizeof(buf), &size, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_UNKNOWN_COMMAND);
  EXPECT_EQ(KESTO_GetDevConfig(h, 9, -1, nullptr, 10, &size, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(KestoConfig, CommandsTheTableDoesNotKnowAreKeptAsWritten) {
  // Records of the configuration layer live under its own command numbers.
  std::vector<uint8_t> record(3024);
  for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(i * 13);
  std::vector<uint8_t> got(3024, 0xAA);
  uint32_t size = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, 40001, 0, got.data(), uint32_t(got.size()), &size, 3000), 0);
  EXPECT_EQ(size, 3024u);
  EXPECT_EQ(got[100], 0);
  ASSERT_GT(KESTO_SetDevConfig(h, 40001, 0, record.data(), uint32_t(record.size()), 5000), 0);
  ASSERT_GT(KESTO_GetDevConfig(h, 40001, 0, got.data(), uint32_t(got.size()), &size, 3000), 0);
  EXPECT_EQ(got, record);
}

TEST_F(KestoConfig, DeviceQueryStaysInsideTheCallersBuffer) {
  uint8_t buf[32];
  std::memset(buf, 0xEE, sizeof(buf));
  ASSERT_EQ(KESTO_QueryDevice(h, buf, 16, 1, 3000), 1);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[16], 0xEE);  // the device's 256-byte answer was cut to 16 bytes
  // More than the device answers is a short answer: refused, the buffer untouched.
  std::vector<uint8_t> big(512, 0xEE);
  EXPECT_EQ(KESTO_QueryDevice(h, big.data(), uint32_t(big.size()), 1, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PROTOCOL);
  EXPECT_EQ(std::count(big.begin(), big.end(), 0xEE), 512);
  EXPECT_EQ(KESTO_QueryDevice(h, buf, 0, 1, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(KestoConfig, LastErrorBelongsToTheCallingThread) {
  uint8_t buf[84];
  uint32_t size = 0;
  int otherThreadError = 0;
  std::thread other([&] {
    KESTO_GetDevConfig(h, 0x7FFFFFF0, 0, buf, sizeof(buf), &size, 3000);
    otherThreadError = KESTO_GetLastError();
  });
  EXPECT_EQ(KESTO_SetDevConfig(h, 188, 0, buf, 10, 3000) <= 0, true);
  other.join();
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONFIG_FAILED);
  EXPECT_EQ(otherThreadError, KESTO_ERR_UNKNOWN_COMMAND);
}

TEST_F(KestoConfig, LanguageCodeIsReadBack) {
  int32_t code = 23;
  ASSERT_GT(KESTO_SetDevConfig(h, 164, -1, &code, 4, 15000), 0);
  EXPECT_EQ(sim.received(1)["language"].asInt(), 23);
}

TEST_F(KestoConfig, JsonDocumentsComeInTheEnvelope) {
  Json::Value v = getJson("General.General");
  EXPECT_EQ(v["Name"].asString(), "General.General");
  EXPECT_EQ(v["Ret"].asInt(), 100);
  EXPECT_TRUE(v["SessionID"].isString());
  EXPECT_TRUE(v["General.General"].isObject());
  Json::Value unknown = getJson("No.Such.Thing");
  EXPECT_EQ(unknown["Ret"].asInt(), 607);
  EXPECT_FALSE(unknown.isMember("No.Such.Thing"));
}

TEST_F(KestoConfig, JsonDocumentsRoundTrip) {
  const std::string text =
      R"({ "Name" : "Camera.WhiteLight", "Camera.WhiteLight" : { "WorkMode" : "Intelligent", "Brightness" : 70 } })";
  char reply[256] = {};
  ASSERT_EQ(KESTO_SetDevConfig_JsonV2_EX(h, "Camera.WhiteLight", 1040, 2, text.c_str(), uint32_t(text.size()),
                                         reply, sizeof(reply), 5000),
            1);
  Json::Value r;
  ASSERT_TRUE(kelmbase::parseJson(reply, r));
  EXPECT_EQ(r["Ret"].asInt(), 100);
  Json::Value v = getJson("Camera.WhiteLight", 2);
  EXPECT_EQ(v["Camera.WhiteLight"]["WorkMode"].asString(), "Intelligent");
  EXPECT_EQ(v["Camera.WhiteLight"]["Brightness"].asInt(), 70);
  // Other channels keep the device-wide default.
  EXPECT_EQ(getJson("Camera.WhiteLight", 1)["Camera.WhiteLight"]["WorkMode"].asString(), "Auto");
  Json::Value writes = sim.received(1)["jsonWrites"];
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["name"].asString(), "Camera.WhiteLight");
  EXPECT_EQ(writes[0]["channel"].asInt(), 2);
  // A bare value (no envelope) is accepted too.
  const std::string bare = R"({"IpcLogEnable": 1 })";
  ASSERT_GT(
      KESTO_SetDevConfig_JsonV2(h, "LostConetLogEnable", 1040, -1, bare.c_str(), uint32_t(bare.size()), 4000),
      0);
  EXPECT_EQ(getJson("LostConetLogEnable")["LostConetLogEnable"]["IpcLogEnable"].asInt(), 1);
}

TEST_F(KestoConfig, UnparsableJsonIsRefused) {
  const std::string text = "{ not json";
  EXPECT_LE(
      KESTO_SetDevConfig_JsonV2(h, "General.General", 1040, -1, text.c_str(), uint32_t(text.size()), 5000),
      0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONFIG_PARSE);
}

TEST_F(KestoConfig, AReplyThatDoesNotFitIsRefusedWithTheSizeNeeded) {
  // A cut JSON document would read as something else: the call fails and says what it needs.
  char buf[10];
  std::memset(buf, 'x', sizeof(buf));
  uint32_t needed = 0;
  EXPECT_EQ(KESTO_GetDevConfig_JsonV2(h, "General.General", 1042, -1, buf, sizeof(buf), &needed, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  EXPECT_EQ(buf[0], 0);
  ASSERT_GT(needed, sizeof(buf));
  // With the size it asked for, the whole reply comes, terminated.
  std::vector<char> whole(needed, 'x');
  uint32_t size = 0;
  ASSERT_EQ(KESTO_GetDevConfig_JsonV2(h, "General.General", 1042, -1, whole.data(), needed, &size, 3000), 1);
  EXPECT_EQ(size, needed - 1);
  EXPECT_EQ(whole[size], 0);
  Json::Value v;
  EXPECT_TRUE(kelmbase::parseJson(std::string(whole.data(), size), v));
  // The same holds for the other reply texts.
  uint32_t abilityNeeded = 0;
  EXPECT_EQ(KESTO_GetChannelAbility_Json(h, "ChannelSystemFunction@SupportIPCTalk", -1, buf, sizeof(buf),
                                         &abilityNeeded, 3000),
            0);
  EXPECT_GT(abilityNeeded, sizeof(buf));
  char reply[4];
  EXPECT_EQ(KESTO_SetDevConfig_JsonV2_EX(h, "General.General", 1040, -1, "{}", 2, reply, sizeof(reply), 3000),
            KESTO_ERR_PARAM);
  EXPECT_EQ(reply[0], 0);
}

TEST_F(KestoConfig, TheUpgradeVersionReadWaitsThreeSeconds) {
  // Its callers expect an answer within 3 s: a device slower than that fails
  // the read with a time-out (a longer wait would have given it the answer).
  ASSERT_TRUE(sim.delay(1, 4000));
  uint8_t record[1024];
  uint32_t size = 0;
  EXPECT_LE(KESTO_GetUpgradeVersionV2(h, -1, KESTO_CMD_UPGRADE_VERSION, record, sizeof record, &size), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_TIMEOUT);
  ASSERT_TRUE(sim.delay(1, 0));
}

TEST_F(KestoConfig, ChannelAbilities) {
  char buf[4096];
  uint32_t size = 0;
  ASSERT_EQ(KESTO_GetChannelAbility_Json(h, "ChannelSystemFunction@SupportIPCTalk", -1, buf, sizeof(buf),
                                         &size, 3000),
            1);
  Json::Value v;
  ASSERT_TRUE(kelmbase::parseJson(std::string(buf, size), v));
  EXPECT_EQ(v["Ret"].asInt(), 100);
  ASSERT_EQ(v["ChannelSystemFunction@SupportIPCTalk"].size(), 4u);
  EXPECT_TRUE(v["ChannelSystemFunction@SupportIPCTalk"][0].asBool());
}

}  // namespace
