// The configuration facade over the real bus: every export's request with
// its words, every notification's event, the LAN search, the batch upgrade
// and the digital-channel pair.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "store/CDataCenter.h"
#include "tessel/TesselApi.h"

using facadetest::FacadeFixture;
using kelmtest::RecordedEvent;

namespace {

constexpr int kDevice = 7;

// Bytes of a handle word's block, or empty when it resolves to nothing.
std::string blockAt(int32_t handle, size_t n) {
  const char* p = static_cast<const char*>(HandleTable::instance().get(handle));
  return p ? std::string(p, n) : std::string();
}

struct RequestRow {
  const char* name;
  std::function<int()> call;
  int result;
  int module;
  int code;
  int kind;
  std::map<int, int32_t> words;  // every other word of 4-14 is 0, except handles
  std::vector<int> handles;      // words carrying a handle (checked by the row's test)
  const char* text;
};

class ConfigureHandleTest : public FacadeFixture {};

}  // namespace

TEST_F(ConfigureHandleTest, EveryExportSendsItsRequestWithItsWords) {
  std::vector<char> buffer(100, 'b');
  std::vector<char> encode(CConfigureHandle::kEncodeRecordBytes, 'e');
  int extra[32] = {};
  char format[28] = "fmt";
  char record[64] = "rec";
  std::vector<char> names(CConfigureHandle::kChannelNamesBytes, 'n');
  std::vector<char> decoder(CConfigureHandle::kDecoderStatusBytes, 'd');
  std::vector<char> wifi(CConfigureHandle::kWifiSearchBytes, 'w');
  Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
  LanAddressConfig address{};
  using namespace BusCode;
  const int cfg = ModuleId::Configure, login = ModuleId::Login;
  const int req = MessageKind::Request, note = MessageKind::Notification;
  const std::vector<RequestRow> rows = {
      {"GetDeviceConfig",
       [&] { return Kelm_Client_GetDeviceConfig(kDevice, 2, 41, buffer.data(), 100, 1); },
       1,
       cfg,
       263,
       req,
       {{11, kDevice}, {4, 2}, {5, 41}, {6, 100}, {7, 1}},
       {9},
       ""},
      {"SetDeviceConfig",
       [&] { return Kelm_Client_SetDeviceConfig(kDevice, 2, 43, record, 64); },
       1,
       cfg,
       264,
       req,
       {{11, kDevice}, {4, 2}, {5, 43}, {6, 64}},
       {9},
       ""},
      {"BitRate",
       [&] { return Kelm_Client_GetDeviceEncodeConfigBitRateValue(kDevice, 0, encode.data(), 3, 1, extra); },
       1,
       cfg,
       265,
       req,
       {{11, kDevice}, {4, 3}, {5, 52}, {6, 1}},
       {9, 10},
       ""},
      {"BitRateByFrame",
       [&] {
         return Kelm_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(kDevice, 0, encode.data(), 3,
                                                                            format, 1, extra);
       },
       1,
       cfg,
       266,
       req,
       {{11, kDevice}, {4, 3}, {5, 53}, {6, 1}},
       {9, 10},
       ""},
      {"SearchWifi",
       [&] { return Kelm_Client_SearchWifiDevices(kDevice, 1, wifi.data()); },
       1,
       cfg,
       263,
       req,
       {{11, kDevice}, {4, 1}, {5, 22}, {6, 4484}},
       {9},
       ""},
      {"ChannelName",
       [&] { return Kelm_Client_GetChannelName(kDevice, names.data()); },
       1,
       cfg,
       267,
       req,
       {{11, kDevice}},
       {9},
       ""},
      {"DecoderStatus",
       [&] { return Kelm_Client_GetDecoderStatus(kDevice, decoder.data()); },
       1,
       cfg,
       268,
       req,
       {{11, kDevice}},
       {9},
       ""},
      {"OemStatus",
       [&] { return Kelm_Client_GetOemDeviceStatusInfo(kDevice); },
       1,
       cfg,
       269,
       req,
       {{11, kDevice}},
       {},
       ""},
      {"GetByFunction",
       [&] { return Kelm_Client_GetDeviceConfigByFunction(kDevice, 2, 12, record, 5, 6, "plate"); },
       1,
       cfg,
       270,
       req,
       {{11, kDevice}, {4, 2}, {5, 12}, {6, 5}, {7, 6}},
       {9},
       "plate"},
      {"SetByFunction",
       [&] { return Kelm_Client_SetDeviceConfigByFunction(kDevice, 2, 13, record, 5, 6, nullptr); },
       1,
       cfg,
       271,
       req,
       {{11, kDevice}, {4, 2}, {5, 13}, {6, 5}, {7, 6}},
       {9},
       ""},
      {"Upgrade",
       [&] { return Kelm_Client_StartDeviceUpgrade(kDevice, "/fw/image.bin", 9, 1); },
       1,
       cfg,
       272,
       req,
       {{11, kDevice}, {4, 9}, {5, 1}},
       {},
       "/fw/image.bin"},
      {"FishEye",
       [&] { return Kelm_Client_SetFishEyeMode(kDevice, 2, 3); },
       1,
       cfg,
       273,
       req,
       {{11, kDevice}, {4, 2}, {5, 3}},
       {},
       ""},
      {"AutoAddress",
       [&] { return Kelm_Client_GetAutoGetAddress(kDevice, &lan); },
       1,
       login,
       209,
       note,
       {{11, kDevice}},
       {9},
       ""},
      {"ModifyIp",
       [&] { return Kelm_Client_ModifyDeviceIP(kDevice, &address, 0); },
       1,
       login,
       210,
       note,
       {{11, kDevice}},
       {9},
       ""},
      {"ModifyIpFlag",
       [&] { return Kelm_Client_ModifyDeviceIP(kDevice, &address, 4); },
       1,
       login,
       211,
       note,
       {{11, kDevice}},
       {9},
       ""},
  };
  for (const RequestRow& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t before = messageCount(row.module);
    ASSERT_EQ(row.call(), row.result);
    const ProcessMessage m = waitForMessage(row.module, before + 1);
    EXPECT_EQ(m.code(), row.code);
    EXPECT_EQ(m.kind(), row.kind);
    for (int w = 4; w <= 14; ++w) {
      if (std::find(row.handles.begin(), row.handles.end(), w) != row.handles.end()) {
        EXPECT_NE(m.word(w), 0) << "word " << w;
        continue;
      }
      const auto it = row.words.find(w);
      EXPECT_EQ(m.word(w), it == row.words.end() ? 0 : it->second) << "word " << w;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(m.body.payload()), row.text);
  }
}

TEST_F(ConfigureHandleTest, BuffersTravelAsEngineCopiesOfTheCallersBytes) {
  std::vector<char> buffer(100, 'b');
  ASSERT_EQ(Kelm_Client_GetDeviceConfig(kDevice, 0, 37, buffer.data(), 100, 0), 1);
  const ProcessMessage get = waitForMessage(ModuleId::Configure, 1);
  EXPECT_NE(HandleTable::instance().get(get.word(9)), buffer.data());
  EXPECT_EQ(blockAt(get.word(9), 100), std::string(100, 'b'));

  std::vector<char> encode(CConfigureHandle::kEncodeRecordBytes, 'e');
  int extra[32] = {};
  extra[7] = 1;
  ASSERT_EQ(Kelm_Client_GetDeviceEncodeConfigBitRateValue(kDevice, 0, encode.data(), 0, 1, extra), 1);
  const ProcessMessage rate = waitForMessage(ModuleId::Configure, 2);
  EXPECT_EQ(blockAt(rate.word(9), encode.size()), std::string(encode.begin(), encode.end()));
  EXPECT_EQ(std::memcmp(HandleTable::instance().get(rate.word(10)), extra, sizeof extra), 0);
}

TEST_F(ConfigureHandleTest, RequestsThatNoModuleCouldAnswerAreRefused) {
  char buffer[8] = {};
  EXPECT_EQ(Kelm_Client_GetDeviceConfig(kDevice, 0, 37, nullptr, 8, 0), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_GetDeviceConfig(kDevice, 0, 37, buffer, 0, 0), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_SetDeviceConfig(kDevice, 0, 37, nullptr, 8), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_GetChannelName(kDevice, nullptr), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_GetDecoderStatus(kDevice, nullptr), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_SearchWifiDevices(kDevice, 0, nullptr), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(Kelm_Client_StartDeviceUpgrade(kDevice, nullptr, 0, 0), KELM_ERR_BAD_ARGUMENT);
  const std::string tooLong(600, 'p');
  EXPECT_EQ(Kelm_Client_StartDeviceUpgrade(kDevice, tooLong.c_str(), 0, 0), KELM_ERR_BAD_ARGUMENT);
  const int32_t none[1] = {1};
  EXPECT_EQ(Kelm_Client_StartDeviceBatchUpgrade("/fw", 0, none, 0), KELM_ERR_BAD_ARGUMENT);
  EXPECT_EQ(messageCount(ModuleId::Configure), 0u);
}

// A file path of up to 515 bytes reaches the configure module whole, its
// last byte next to the message's end; one byte more is refused with nothing
// sent or lent, as the program's own path checks expect.
TEST_F(ConfigureHandleTest, RequestPathsTravelWholeUpToTheLimitAndAreRefusedPastIt) {
  static_assert(KELM_MAX_REQUEST_PATH == 515);
  const std::string atLimit = "/" + std::string(510, 'l') + ".csv";
  const std::string pastLimit = atLimit + "v";
  ASSERT_EQ(atLimit.size(), 515u);
  char record[8] = {};
  using Send = std::function<int(const char*)>;
  const struct {
    const char* name;
    Send send;
  } calls[] = {
      {"read by function",
       [&](const char* p) { return Kelm_Client_GetDeviceConfigByFunction(kDevice, 4, 7, record, 4, 0, p); }},
      {"write by function",
       [&](const char* p) { return Kelm_Client_SetDeviceConfigByFunction(kDevice, 4, 7, record, 4, 0, p); }},
      {"upgrade", [](const char* p) { return Kelm_Client_StartDeviceUpgrade(kDevice, p, 0, 0); }},
  };
  size_t sent = 0;
  for (const auto& call : calls) {
    SCOPED_TRACE(call.name);
    const size_t lent = CConfigureHandle::Instance()->callerBuffers().size();
    EXPECT_EQ(call.send(pastLimit.c_str()), KELM_ERR_BAD_ARGUMENT);
    EXPECT_EQ(messageCount(ModuleId::Configure), sent);
    EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), lent) << "nothing lent";
    ASSERT_EQ(call.send(atLimit.c_str()), 1);
    const ProcessMessage m = waitForMessage(ModuleId::Configure, ++sent);
    const char* text = m.body.payload();
    EXPECT_EQ(std::string(text, strnlen(text, ClientEvent::kLongTextSize)), atLimit);
    EXPECT_EQ(reinterpret_cast<const char*>(&m.body) + sizeof m.body - (text + atLimit.size()), 1)
        << "only the terminator follows the path";
  }
}

TEST_F(ConfigureHandleTest, EveryNotificationBecomesItsEventInOrder) {
  int moduleBlock[32] = {1, 2, 3};
  const int32_t block = HandleTable::instance().add(moduleBlock);
  const intptr_t blockAddress = reinterpret_cast<intptr_t>(moduleBlock);
  struct Row {
    int code;
    RecordedEvent want;
  };
  // w11 device, w4 40, w5 50, w6 60, w7 70, w9 the module's block.
  const Row rows[] = {
      {17, {4, 1, kDevice, 40, 50, 60, 0, 0, {}, {}}},
      {18, {4, 2, kDevice, 40, 50, blockAddress, 0, 60, {}, {}}},
      {19, {4, 4, kDevice, 0, 40, blockAddress, 0, 0, {}, {}}},
      {20, {4, 5, kDevice, 0, 40, blockAddress, 0, 0, {}, {}}},
      {21, {4, 6, kDevice, 60, 40, 0, 0, 50, {}, {}}},
      {22, {4, 7, kDevice, -1, 40, 0, 0, 0, {}, {}}},
      {23, {4, 8, kDevice, 40, 50, 0, 0, 60, {}, {}}},
      {24, {4, 9, kDevice, 40, 50, 0, 0, 60, {}, {}}},
      {25, {4, 3, kDevice, 40, 50, blockAddress, 0, 60, {}, {}}},
      {16, {4, 0, kDevice, 40, 50, blockAddress, 60, 70, {}, {}}},
  };
  for (const Row& row : rows) {
    ClientEvent e;
    e.code() = row.code;
    e.word(11) = kDevice;
    e.word(4) = 40;
    e.word(5) = 50;
    e.word(6) = 60;
    e.word(7) = 70;
    e.word(9) = block;
    notifyFrom(ModuleId::Configure, e);
  }
  ASSERT_TRUE(waitForEvents(std::size(rows)));
  const auto got = m_events.events();
  ASSERT_EQ(got.size(), std::size(rows));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], rows[i].want) << "notification " << rows[i].code;
  HandleTable::instance().remove(block);
}

TEST_F(ConfigureHandleTest, AReadAnswerFillsTheWaitingCallersBufferAndPointsAtIt) {
  std::vector<char> buffer(16, 'b');
  ASSERT_EQ(Kelm_Client_GetDeviceConfig(kDevice, 1, 37, buffer.data(), 16, 0), 1);
  const ProcessMessage get = waitForMessage(ModuleId::Configure, 1);
  // The module fills its copy and answers.
  std::memset(HandleTable::instance().get(get.word(9)), 'm', 16);
  ClientEvent answer;
  answer.code() = BusCode::ConfigRead;
  answer.word(11) = kDevice;
  answer.word(4) = 1;
  answer.word(5) = 37;
  answer.word(9) = get.word(9);
  answer.word(6) = 16;
  answer.word(7) = 1;
  notifyFrom(ModuleId::Configure, answer);
  ASSERT_TRUE(waitForEvents(1));
  const RecordedEvent want{4, 0, kDevice, 1, 37, reinterpret_cast<intptr_t>(buffer.data()), 16, 1, {}, {}};
  EXPECT_EQ(m_events.events()[0], want);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(16, 'm'));
  EXPECT_EQ(HandleTable::instance().get(get.word(9)), nullptr);
  EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), 0u);
}

TEST_F(ConfigureHandleTest, AddressRequestsTravelAsCopiesSoTheCallerMayFreeItsRecordAtOnce) {
  m_events.copyRecord = {KELM_EVENT_DEVICE, 15, sizeof(Kelm_LanDeviceInfo)};
  // The askers free their records as soon as the calls return, as a dialog
  // closed before its answer does; the module (acted here) then writes.
  auto suggestion = std::make_unique<Kelm_LanDeviceInfo>(Kelm_DefaultLanDeviceInfo());
  std::strcpy(suggestion->HostName, "asker");
  ASSERT_EQ(Kelm_Client_GetAutoGetAddress(kDevice, suggestion.get()), 1);
  suggestion.reset();
  struct Change {
    int flag;
    int code;
    int result;
  };
  const Change changes[] = {{0, BusCode::ModifyAddress, -1}, {3, BusCode::ModifyAddressV2, 1}};
  for (const Change& c : changes) {
    auto request = std::make_unique<LanAddressConfig>();
    std::strcpy(request->lanDevInfo.IPAddress, "10.0.0.30");
    std::strcpy(request->Password, "pw");
    ASSERT_EQ(Kelm_Client_ModifyDeviceIP(kDevice + c.flag, request.get(), c.flag), 1);
  }

  const ProcessMessage ask = waitForMessage(ModuleId::Login, 1);
  ASSERT_EQ(ask.code(), BusCode::AutoAddress);
  auto* copy = HandleTable::instance().getAs<Kelm_LanDeviceInfo>(ask.word(9));
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy->HostName, "asker");
  std::strcpy(copy->IPAddress, "10.0.0.12");
  std::vector<int32_t> handles{ask.word(9)};
  auto answer = [&](const ProcessMessage& request, int result) {
    ClientEvent e;
    e.code() = BusCode::AddressAnswer;
    e.word(4) = request.code();
    e.word(5) = result;
    e.word(11) = request.word(11);
    e.word(9) = request.word(9);
    notifyFrom(ModuleId::Login, e);
  };
  answer(ask, 1);
  for (size_t i = 0; i < std::size(changes); ++i) {
    const ProcessMessage m = waitForMessage(ModuleId::Login, i + 2);
    EXPECT_EQ(m.code(), changes[i].code);
    auto* sent = HandleTable::instance().getAs<LanAddressConfig>(m.word(9));
    ASSERT_TRUE(sent);
    EXPECT_STREQ(sent->lanDevInfo.IPAddress, "10.0.0.30");
    EXPECT_STREQ(sent->Password, "pw");
    std::strcpy(sent->HostMAC, "02:00:00:00:00:01");
    handles.push_back(m.word(9));
    answer(m, changes[i].result);
  }

  ASSERT_TRUE(waitForEvents(3));
  const auto got = m_events.events();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].event, 15);
  EXPECT_EQ(got[0].a3, kDevice);
  EXPECT_EQ(got[0].a5, 1);
  ASSERT_EQ(got[0].record.size(), sizeof(Kelm_LanDeviceInfo)) << "the suggestion comes with its answer";
  Kelm_LanDeviceInfo delivered;
  std::memcpy(&delivered, got[0].record.data(), sizeof delivered);
  EXPECT_STREQ(delivered.IPAddress, "10.0.0.12");
  EXPECT_STREQ(delivered.HostName, "asker");
  EXPECT_EQ(got[1], (RecordedEvent{KELM_EVENT_DEVICE, 16, kDevice, 0, -1, 0, 0, 0, {}, {}}));
  EXPECT_EQ(got[2], (RecordedEvent{KELM_EVENT_DEVICE, 16, kDevice + 3, 0, 1, 0, 0, 0, {}, {}}));
  for (int32_t h : handles) EXPECT_EQ(HandleTable::instance().get(h), nullptr) << "handle " << h;
  EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), 0u) << "every copy ends with its answer";
}

TEST_F(ConfigureHandleTest, AWriteAnswerEndsItsRequestsCopy) {
  char record[32] = "settings";
  ASSERT_EQ(Kelm_Client_SetDeviceConfig(kDevice, 2, 43, record, 32), 1);
  waitForMessage(ModuleId::Configure, 1);
  EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), 1u);
  ClientEvent saved;
  saved.code() = BusCode::ConfigSaved;
  saved.word(11) = kDevice;
  saved.word(4) = 2;
  saved.word(5) = 43;
  saved.word(6) = 1;
  notifyFrom(ModuleId::Configure, saved);
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), 0u);
}

TEST_F(ConfigureHandleTest, AFunctionCodedAnswerEndsItsRequestsHandle) {
  char record[32] = {};
  ASSERT_EQ(Kelm_Client_GetDeviceConfigByFunction(kDevice, 2, 12, record, 0, 0, nullptr), 1);
  const ProcessMessage m = waitForMessage(ModuleId::Configure, 1);
  EXPECT_EQ(HandleTable::instance().get(m.word(9)),
            record);  // the record itself: its size depends on the code
  ClientEvent read;
  read.code() = BusCode::ConfigByFunctionRead;
  read.word(11) = kDevice;
  read.word(4) = 2;
  read.word(5) = 12;
  read.word(6) = 1;
  notifyFrom(ModuleId::Configure, read);
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(HandleTable::instance().get(m.word(9)), nullptr);
  EXPECT_EQ(CConfigureHandle::Instance()->callerBuffers().size(), 0u);
}

TEST_F(ConfigureHandleTest, ReleaseOfADeviceSessionIsAskedForOnNotification34) {
  ClientEvent e;
  e.code() = BusCode::ReleaseConfigSession;
  e.word(11) = kDevice;
  notifyFrom(ModuleId::Login, e);
  const ProcessMessage m = waitForMessage(ModuleId::Configure, 1);
  EXPECT_EQ(m.code(), 274);
  EXPECT_EQ(m.kind(), MessageKind::Request);
  EXPECT_EQ(m.word(11), kDevice);
}

TEST_F(ConfigureHandleTest, ABatchUpgradeMovesOnAfterEachDeviceAndEndsWithTheBatchEvent) {
  const int32_t ids[] = {3, 4, 5};
  ASSERT_EQ(Kelm_Client_StartDeviceBatchUpgrade("/fw/batch.bin", 6, ids, 3), 1);
  const int states[] = {1, 0, 1};  // finished, failed, finished
  for (int i = 0; i < 3; ++i) {
    const ProcessMessage m = waitForMessage(ModuleId::Configure, size_t(i) + 1);
    EXPECT_EQ(m.code(), 272);
    EXPECT_EQ(m.word(11), ids[i]);
    EXPECT_EQ(m.word(4), 6);
    EXPECT_EQ(m.word(5), 2);
    EXPECT_STREQ(m.body.payload(), "/fw/batch.bin");
    // A progress report in between does not move the batch on.
    ClientEvent progress;
    progress.code() = BusCode::UpgradeProgress;
    progress.word(11) = ids[i];
    progress.word(4) = 2;
    progress.word(5) = 40;
    progress.word(6) = 4;
    notifyFrom(ModuleId::Configure, progress);
    ClientEvent done = progress;
    done.word(5) = states[i] ? 100 : 0;
    done.word(6) = states[i];
    notifyFrom(ModuleId::Configure, done);
  }
  ASSERT_TRUE(waitForEvents(7));
  EXPECT_EQ(messageCount(ModuleId::Configure), 3u);
  const auto got = m_events.events();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[5], (RecordedEvent{4, 10, 5, 2, 100, 1, 0, 0, {}, {}}));
  EXPECT_EQ(got[6], (RecordedEvent{4, 10, -1, 2, 0, 0, 0, -1, {}, {}}));
}

TEST_F(ConfigureHandleTest, ANewBatchReplacesTheRunningOne) {
  const int32_t first[] = {3, 4, 5};
  const int32_t second[] = {8, 9};
  ASSERT_EQ(Kelm_Client_StartDeviceBatchUpgrade("/fw/a.bin", 1, first, 3), 1);
  ASSERT_EQ(Kelm_Client_StartDeviceBatchUpgrade("/fw/b.bin", 2, second, 2), 1);
  waitForMessage(ModuleId::Configure, 2);
  ClientEvent done;
  done.code() = BusCode::UpgradeProgress;
  done.word(11) = 8;
  done.word(4) = 2;
  done.word(6) = 1;
  notifyFrom(ModuleId::Configure, done);
  const ProcessMessage m = waitForMessage(ModuleId::Configure, 3);
  EXPECT_EQ(m.word(11), 9);
  EXPECT_EQ(m.word(4), 2);
  EXPECT_STREQ(m.body.payload(), "/fw/b.bin");
}

// ---- The digital-channel pair ------------------------------------------------------

namespace {
std::vector<char> g_saved;
int32_t rememberSet(uint32_t, int32_t, const void* buffer, uint32_t size, void*, uint32_t*) {
  g_saved.assign(static_cast<const char*>(buffer), static_cast<const char*>(buffer) + size);
  return 1;
}
int32_t failGet(uint32_t, int32_t, void*, uint32_t, void*, uint32_t*) { return -11300; }
int32_t noAbility(uint32_t, int32_t, void*, uint32_t, void*, uint32_t*) { return 0; }
}  // namespace

TEST_F(ConfigureHandleTest, DigitalChannelPairChecksTypeAndRecordThenCallsTheLibrary) {
  auto record = std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>();
  std::memset(record.get(), 0x5a, sizeof *record);
  EXPECT_EQ(Kelm_Client_GetDeviceConfig_V2(kDevice, 0, 62, record.get(), 0, 0), -1);
  EXPECT_EQ(Kelm_Client_GetDeviceConfig_V2(kDevice, 0, 63, nullptr, 0, 0), -1);
  EXPECT_EQ(Kelm_Client_SetDeviceConfig_V2(kDevice, 0, 62, record.get(), 0), -1);
  EXPECT_EQ(Kelm_Client_SetDeviceConfig_V2(kDevice, 0, 63, nullptr, 0), -1);
  // No registration for the device: the library's own answer.
  EXPECT_EQ(Kelm_Client_GetDeviceConfig_V2(kDevice, 0, 63, record.get(), 0, 0), TESSEL_ERR_NOT_REGISTERED);
  EXPECT_EQ(Kelm_Client_SetDeviceConfig_V2(kDevice, 0, 63, record.get(), 0), TESSEL_ERR_NOT_REGISTERED);

  ASSERT_EQ(Tessel_init(&failGet, &rememberSet, &noAbility, nullptr, kDevice), 1);
  EXPECT_EQ(Kelm_Client_SetDeviceConfig_V2(kDevice, 0, 63, record.get(), 0), 1);
  EXPECT_EQ(g_saved.size(), sizeof *record);
  EXPECT_EQ(std::memcmp(g_saved.data(), record.get(), g_saved.size()), 0);
  EXPECT_EQ(Kelm_Client_GetDeviceConfig_V2(kDevice, 0, 63, record.get(), 0, 0), -11300);
  Tessel_UnInit(kDevice);
  g_saved.clear();
}

// ---- The LAN search ------------------------------------------------------------------

namespace {
Kelm_LanDeviceInfo lanAnswer(const char* ip, const char* mac, const char* serial, int vendor) {
  Kelm_LanDeviceInfo r = Kelm_DefaultLanDeviceInfo();
  std::strncpy(r.IPAddress, ip, sizeof r.IPAddress - 1);
  std::strncpy(r.MAC, mac, sizeof r.MAC - 1);
  std::strncpy(r.SerialNo, serial, sizeof r.SerialNo - 1);
  r.Vendor = vendor;
  return r;
}
}  // namespace

TEST_F(ConfigureHandleTest, LanSearchTimeGoesToTheConnectionOfTheKind) {
  struct Row {
    int kind;
    bool onvif;
    int timeoutMs;
  } rows[] = {{0, false, 2000}, {1, false, 4000}, {2, true, 2000}};
  for (const Row& r : rows) {
    Kelm_LanDeviceInfo buffer[4];
    int count = 4;
    Kelm_Client_SearchDevice(buffer, &count, true, 4000, r.kind);
    const auto call = m_lan->searches().back();
    EXPECT_EQ(call.onvif, r.onvif) << "kind " << r.kind;
    EXPECT_EQ(call.timeoutMs, r.timeoutMs) << "kind " << r.kind;
    EXPECT_EQ(call.capacity, 4);
    if (!r.onvif) { EXPECT_EQ(call.kind, r.kind); }
  }
}

TEST_F(ConfigureHandleTest, LanSearchMergesIntoTheCacheAndHidesKnownDevicesUnlessAsked) {
  m_lan->sdkAnswers = {lanAnswer("10.0.0.9", "00:00:00:00:00:09", "KNOWN", 0),
                       lanAnswer("10.0.0.10", "00:00:00:00:00:10", "NEW", 0),
                       lanAnswer("10.0.0.11", "00:00:00:00:00:10", "", 3)};
  loginAdmin();
  Kelm_DeviceInfo known = Kelm_DefaultDeviceInfo();
  std::strcpy(known.Name, "known");
  std::strcpy(known.Address, "127.0.0.1");
  std::strcpy(known.CloudID, "KNOWN");
  std::strcpy(known.MAC, "00:00:00:00:00:09");
  ASSERT_GT(CDataCenter::Instance()->addDevice(known, false), 0);

  Kelm_LanDeviceInfo buffer[8];
  int count = 8;
  Kelm_Client_SearchDevice(buffer, &count, false, 1000, 1);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(buffer[0].SerialNo, "NEW");
  Kelm_LanDeviceInfo cached;
  EXPECT_EQ(CDataCenter::Instance()->lanCache().lanDeviceByKey("KNOWN_00:00:00:00:00:09", &cached), 1);
  EXPECT_EQ(CDataCenter::Instance()->lanCache().lanDeviceByKey("NEW_00:00:00:00:00:10", &cached), 1);

  count = 8;
  Kelm_Client_SearchDevice(buffer, &count, true, 1000, 1);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(buffer[0].IPAddress, "10.0.0.10");
  EXPECT_STREQ(buffer[1].IPAddress, "10.0.0.9");
}

TEST_F(ConfigureHandleTest, ALanSearchThatFailsOrHasNoConnectionReturnsNothing) {
  m_lan->sdkAnswers = {lanAnswer("10.0.0.10", "00:00:00:00:00:10", "NEW", 0)};
  m_lan->searchOk = false;
  Kelm_LanDeviceInfo buffer[2];
  int count = 2;
  Kelm_Client_SearchDevice(buffer, &count, true, 100, 1);
  EXPECT_EQ(count, 0);
  CConfigureHandle::setDeviceAccess(nullptr);
  count = 2;
  Kelm_Client_SearchDevice(buffer, &count, true, 100, 1);
  EXPECT_EQ(count, 0);
  count = -5;
  Kelm_Client_SearchDevice(buffer, &count, true, 100, 1);
  EXPECT_EQ(count, 0);
}

TEST_F(ConfigureHandleTest, AddressChangeWithoutLoginUpdatesTheCacheOnlyOnSuccess) {
  Kelm_LanDeviceInfo cached = lanAnswer("10.0.0.20", "00:00:00:00:00:20", "SER", 0);
  CDataCenter::Instance()->lanCache().storeLanDevice("SER_00:00:00:00:00:20", cached);
  EXPECT_LE(Kelm_Client_ModifyIPWithoutLogin("NOPE_KEY", "10.0.0.30", 34567, "255.0.0.0", "10.0.0.1", "admin",
                                             "pw"),
            0);
  EXPECT_TRUE(m_lan->modifies().empty());

  m_lan->modifyResult = -7;
  EXPECT_EQ(Kelm_Client_ModifyIPWithoutLogin("SER_00:00:00:00:00:20", "10.0.0.30", 35000, "255.0.0.0",
                                             "10.0.0.1", "admin", "pw"),
            -7);
  Kelm_LanDeviceInfo now;
  ASSERT_EQ(CDataCenter::Instance()->lanCache().lanDeviceByKey("SER_00:00:00:00:00:20", &now), 1);
  EXPECT_STREQ(now.IPAddress, "10.0.0.20");

  m_lan->modifyResult = 1;
  EXPECT_EQ(Kelm_Client_ModifyIPWithoutLogin("SER_00:00:00:00:00:20", "10.0.0.30", 35000, "255.0.0.0",
                                             "10.0.0.1", "admin", "pw"),
            1);
  ASSERT_EQ(CDataCenter::Instance()->lanCache().lanDeviceByKey("SER_00:00:00:00:00:20", &now), 1);
  EXPECT_STREQ(now.IPAddress, "10.0.0.30");
  EXPECT_EQ(now.TCPPort, 35000);
  const LanAddressConfig sent = m_lan->modifies().back();
  EXPECT_STREQ(sent.lanDevInfo.IPAddress, "10.0.0.30");
  EXPECT_STREQ(sent.lanDevInfo.SubMask, "255.0.0.0");
  EXPECT_STREQ(sent.lanDevInfo.Gateway, "10.0.0.1");
  EXPECT_STREQ(sent.lanDevInfo.MAC, "00:00:00:00:00:20");
  EXPECT_STREQ(sent.UserName, "admin");
  EXPECT_STREQ(sent.Password, "pw");
}

// ---- Device login and logout through the live-view facade --------------------------

namespace {
class DeviceLoginTest : public FacadeFixture {
 protected:
  DeviceLoginTest() : FacadeFixture(true) {}
};
}  // namespace

TEST_F(DeviceLoginTest, LoginAsksTheLoginModuleAndLogoutEndsWithItsLogout) {
  ASSERT_EQ(Kelm_Client_DeviceLoginOrLogout(kDevice, true), 1);
  const ProcessMessage login = waitForMessage(ModuleId::Login, 1);
  EXPECT_EQ(login.code(), 202);
  EXPECT_EQ(login.kind(), MessageKind::Request);
  EXPECT_EQ(login.word(11), kDevice);

  ASSERT_EQ(Kelm_Client_DeviceLoginOrLogout(kDevice, false), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const ProcessMessage& m : module(ModuleId::Login)->received())
      if (m.code() == BusCode::LogoutDevice) return true;
    return false;
  }));
  for (const ProcessMessage& m : module(ModuleId::Login)->received()) {
    if (m.code() != BusCode::LogoutDevice) continue;
    EXPECT_EQ(m.word(11), kDevice);
    EXPECT_EQ(m.word(12), -1);  // logged out by the user
  }
}
