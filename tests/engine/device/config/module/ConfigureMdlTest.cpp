// The configuration module's own requests: refused codes, the session map,
// channel names, decoder and OEM status, configuration by function, the
// fisheye mode and the resume of a request after its device's login.
#include <cstring>
#include <vector>

#include "ConfigModuleFixture.h"
#include "core/HandleTable.h"
#include "device/config/module/DeviceRequests.h"

using namespace configmdltest;

namespace {
constexpr int32_t kUnknown = 5;
constexpr int32_t kOnline = 6;
constexpr int32_t kLoginHandle = 4242;

// A buffer registered in the handle table for as long as the test holds it,
// as the facade's staged copies are.
struct Staged {
  explicit Staged(size_t size, uint8_t fill = 0) : bytes(size, fill) {
    handle = HandleTable::instance().add(bytes.data());
  }
  ~Staged() { HandleTable::instance().remove(handle); }
  std::vector<uint8_t> bytes;
  int32_t handle = 0;
};
}  // namespace

TEST_F(ConfigModuleTest, RequestsWithoutAHandlerAreAnsweredWithMinusOne) {
  for (int32_t code : {252, 256, 275, 277, 300, 349}) {
    SCOPED_TRACE(code);
    const auto posted = request(message(code, kUnknown));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), -1);
    EXPECT_EQ(posted[0].destination, ModuleId::Application);
  }
  EXPECT_EQ(module->sessionCount(), 0u);
}

TEST_F(ConfigModuleTest, ASessionIsMadePerDeviceFoundAgainAndReleasedBy274) {
  Staged names(DeviceRequests::kChannelNamesSize);
  ProcessMessage m = message(BusCode::GetChannelNames, kUnknown);
  m.word(9) = names.handle;

  auto posted = request(m);
  EXPECT_TRUE(module->hasSession(kUnknown));
  // An unknown device: names with result 0, no reply.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code(), BusCode::ChannelNames);
  EXPECT_EQ(posted[0].kind(), MessageKind::Notification);
  EXPECT_EQ(posted[0].word(4), 0);
  EXPECT_EQ(posted[0].word(9), names.handle);

  request(m);
  EXPECT_EQ(module->sessionCount(), 1u);

  posted = request(message(BusCode::ReleaseDeviceSession, kUnknown));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
  EXPECT_EQ(posted[0].result(), 1);
  EXPECT_FALSE(module->hasSession(kUnknown));

  request(m);
  EXPECT_TRUE(module->hasSession(kUnknown));
  EXPECT_EQ(module->findOrCreateSession(QString(), kUnknown), module->findOrCreateSession("5", 0));
}

TEST_F(ConfigModuleTest, ChannelNamesWithoutABufferOrForVendor7PostNothing) {
  EXPECT_TRUE(request(message(BusCode::GetChannelNames, kUnknown)).empty());
  EXPECT_FALSE(module->hasSession(kUnknown));

  directory.addDevice(kOnline, kLoginHandle, 7);
  Staged names(DeviceRequests::kChannelNamesSize, 0xAB);
  ProcessMessage m = message(BusCode::GetChannelNames, kOnline);
  m.word(9) = names.handle;
  EXPECT_TRUE(request(m).empty());
  EXPECT_EQ(names.bytes[0], 0xAB);
}

TEST_F(ConfigModuleTest, DecoderStatusOfVendor7ReportsStatusThenAFreshNamesRecord) {
  directory.addDevice(kOnline, kLoginHandle, 7);
  Staged status(DeviceRequests::kDecoderStatusSize);
  ProcessMessage m = message(BusCode::GetDecoderStatus, kOnline);
  m.word(9) = status.handle;

  const auto posted = request(m);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].code(), BusCode::DecoderStatus);
  EXPECT_EQ(posted[0].word(9), status.handle);
  EXPECT_EQ(posted[1].code(), BusCode::ChannelNames);
  EXPECT_EQ(posted[1].word(4), posted[0].word(4));
  EXPECT_NE(posted[1].word(9), status.handle);
  auto* names = HandleTable::instance().getAs<uint8_t>(posted[1].word(9));
  ASSERT_NE(names, nullptr);
  const std::vector<uint8_t> zero(DeviceRequests::kChannelNamesSize, 0);
  EXPECT_EQ(std::memcmp(names, zero.data(), zero.size()), 0);
}

TEST_F(ConfigModuleTest, DecoderStatusWritesNoMoreThanTheCallersRecordHolds) {
  // The status lands 4 bytes into the record; the record's first 4 bytes
  // stay and nothing is written past its end (the sanitizer would see it).
  directory.addDevice(kOnline, kLoginHandle, 0);
  Staged status(DeviceRequests::kDecoderStatusSize, 0x5A);
  ProcessMessage m = message(BusCode::GetDecoderStatus, kOnline);
  m.word(9) = status.handle;

  const auto posted = request(m);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code(), BusCode::DecoderStatus);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(status.bytes[size_t(i)], 0x5A);
}

TEST_F(ConfigModuleTest, OemStatusOfAnUnknownDeviceSendsNothing) {
  EXPECT_TRUE(request(message(BusCode::GetOemStatus, kUnknown)).empty());
  EXPECT_TRUE(module->hasSession(kUnknown));
}

TEST_F(ConfigModuleTest, ConfigurationByFunctionAnswersEveryCodeWithItsNotification) {
  directory.addDevice(kOnline, kLoginHandle, 0);
  struct Case {
    int32_t code, function, word4, word6, channelSeen, result;
  };
  const Case cases[] = {
      // A list operation: word 6 is named in place of the channel, and it
      // answers failure, since no device command carries it.
      {BusCode::GetConfigByFunction, 7, 3, 11, 11, 0},
      {BusCode::GetConfigByFunction, 0, 3, 11, 3, 0},  // served, does nothing
      {BusCode::GetConfigByFunction, 2, 3, 11, 3, 0},  // not served
      {BusCode::SetConfigByFunction, 0, 2, 0, 2, 0},
      {BusCode::SetConfigByFunction, 9, 2, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " function " << c.function);
    ProcessMessage m = message(c.code, kOnline);
    m.word(5) = c.function;
    m.word(4) = c.word4;
    m.word(6) = c.word6;
    const auto posted = request(m);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code(), c.code == BusCode::GetConfigByFunction ? BusCode::ConfigByFunctionRead
                                                                       : BusCode::ConfigByFunctionSaved);
    EXPECT_EQ(posted[0].word(4), c.channelSeen);
    EXPECT_EQ(posted[0].word(5), c.function);
    EXPECT_EQ(posted[0].word(6), c.result);
  }
  // An unknown device gets no answer but the bus's.
  EXPECT_TRUE(request(message(BusCode::GetConfigByFunction, kUnknown)).empty());
}

TEST_F(ConfigModuleTest, FishEyeModeOfAnUnknownOrOfflineDeviceFails) {
  directory.addDevice(7, 0, 0);             // logged out
  directory.addDevice(8, kLoginHandle, 1);  // no device-SDK connection
  struct Case {
    int32_t device, result;
  };
  for (const Case& c : {Case{kUnknown, DeviceRequests::kUnknownDevice}, Case{7, DeviceRequests::kNotLoggedIn},
                        Case{8, ConfigRequestHandler::kNotSupported}}) {
    SCOPED_TRACE(c.device);
    ProcessMessage m = message(BusCode::SetFishEyeMode, c.device);
    m.word(5) = 3;
    const auto posted = request(m);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), c.result);
  }
  EXPECT_EQ(connection.getCalls, 0);
  EXPECT_EQ(connection.setCalls, 0);
}

TEST_F(ConfigModuleTest, FishEyeModeWritesTheBlockWordOfTheMode) {
  directory.addDevice(kOnline, kLoginHandle, 0);
  int32_t firstWord = 0;
  int32_t stored[2] = {};
  connection.get = [&](int32_t login, uint32_t command, int channel, void* buffer, uint32_t size, bool) {
    EXPECT_EQ(login, kLoginHandle);
    EXPECT_EQ(command, DeviceRequests::kFisheyeCommand);
    EXPECT_EQ(channel, -1);
    EXPECT_EQ(size, DeviceRequests::kFisheyeBlockSize);
    static_cast<int32_t*>(buffer)[0] = firstWord;
    static_cast<int32_t*>(buffer)[1] = 77;
    return 1;
  };
  connection.set = [&](int32_t, uint32_t, int, const void* buffer, uint32_t, bool) {
    std::memcpy(stored, buffer, sizeof stored);
    return 1;
  };
  struct Case {
    int mode;
    int32_t first, written;
  };
  const Case cases[] = {{0, 0, 9}, {0, 2, 2}, {1, 0, 10}, {2, 0, 6}, {3, 0, 0}, {4, 0, 3}, {5, 0, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    firstWord = c.first;
    ProcessMessage m = message(BusCode::SetFishEyeMode, kOnline);
    m.word(5) = c.mode;
    const auto posted = request(m);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].result(), 0);
    EXPECT_EQ(stored[0], c.first);
    EXPECT_EQ(stored[1], c.written);
    // Modes 0-3 of a block whose first word is 0 read back as written; a
    // non-zero first word reads as mode 4.
    if (c.mode <= 3) {
      EXPECT_EQ(DeviceRequests::fishEyeModeOf(stored[0], stored[1]), c.first == 0 ? c.mode : 4);
    }
  }

  connection.set = [](int32_t, uint32_t, int, const void*, uint32_t, bool) { return 0; };
  ProcessMessage m = message(BusCode::SetFishEyeMode, kOnline);
  const auto posted = request(m);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), -1);
}

// A block that was not read whole (a failed or short answer) is never written
// back: its zeros would overwrite the rest of the device's record.
TEST_F(ConfigModuleTest, FishEyeModeWritesNothingWhenTheBlockCannotBeRead) {
  directory.addDevice(kOnline, kLoginHandle, 0);
  for (int failure : {0, -42}) {
    SCOPED_TRACE(failure);
    connection.get = [failure](int32_t, uint32_t, int, void*, uint32_t, bool) { return failure; };
    connection.setCalls = 0;
    ProcessMessage m = message(BusCode::SetFishEyeMode, kOnline);
    m.word(5) = 1;
    const auto posted = request(m);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), -1);
    EXPECT_EQ(connection.setCalls, 0);
  }
}

// Request 286 needs its device logged in; it waits for the login module.
class ResumeAfterLoginTest : public ConfigModuleTest {
 protected:
  static constexpr int32_t kDevice = 9;
  void SetUp() override {
    ConfigModuleTest::SetUp();
    directory.addDevice(kDevice, 0, 0);
    connection.get = [](int32_t, uint32_t, int, void*, uint32_t, bool) { return 1; };
  }
  // Sends 286 and returns the login request it caused.
  ProcessMessage sendAndTakeLogin() {
    ProcessMessage m = message(286, kDevice);
    m.word(4) = 2;
    const auto posted = request(m);
    EXPECT_EQ(posted.size(), 1u);
    if (posted.empty()) return {};
    EXPECT_EQ(posted[0].code(), 202);
    EXPECT_EQ(posted[0].kind(), MessageKind::Request);
    EXPECT_EQ(posted[0].source, ModuleId::Configure);
    EXPECT_EQ(posted[0].destination, ModuleId::Login);
    EXPECT_EQ(posted[0].word(11), kDevice);
    EXPECT_EQ(connection.getCalls, 0) << "nothing reaches the device before the login";
    return posted[0];
  }
  void logIn() { directory.addDevice(kDevice, kLoginHandle, 0); }
};

TEST_F(ResumeAfterLoginTest, TheRequestRunsAfterASuccessfulLogin) {
  for (int loginResult : {100, 1}) {
    SCOPED_TRACE(loginResult);
    directory.addDevice(kDevice, 0, 0);
    connection.getCalls = 0;
    const ProcessMessage login = sendAndTakeLogin();
    logIn();
    const auto posted = answer(login, loginResult);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code(), 286);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), 0);
    EXPECT_EQ(posted[0].destination, ModuleId::Application);
    EXPECT_EQ(connection.getCalls, 1);
  }
}

TEST_F(ResumeAfterLoginTest, AFailedLoginAnswersTheRequestWithMinusOne) {
  for (int loginResult : {2, 0, -7}) {
    SCOPED_TRACE(loginResult);
    const ProcessMessage login = sendAndTakeLogin();
    const auto posted = answer(login, loginResult);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code(), 286);
    EXPECT_EQ(posted[0].result(), -1);
    EXPECT_EQ(connection.getCalls, 0);
  }
}

TEST_F(ResumeAfterLoginTest, ADeviceStillLoggedOutAfterItsLoginEndsTheRequest) {
  const ProcessMessage login = sendAndTakeLogin();
  const auto posted = answer(login, 100);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
  EXPECT_EQ(posted[0].result(), -1);
}
