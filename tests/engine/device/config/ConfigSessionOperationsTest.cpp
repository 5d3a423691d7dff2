// The session's own operations against devicesim: drop log, ping address,
// video colour, connection commands, status block, PTZ lists, volume, file
// transfer, password recovery and camera control; the callbacks' guards and
// the engine codes of the device's failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <cstring>

#include "ConfigSessionFixture.h"
#include "WaitFor.h"
#include "tessel/TesselCommands.h"

using namespace configtest;

namespace {

std::string text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

struct TransferSink {
  std::atomic<int> state{0};
  std::atomic<int> status{0};
  static void onSend(int32_t, int32_t state, int32_t, int32_t, void* user) {
    static_cast<TransferSink*>(user)->state = state;
  }
  static void onReceive(int32_t, int32_t, int32_t, int32_t status, void* user) {
    static_cast<TransferSink*>(user)->status = status;
  }
};

}  // namespace

TEST_F(ConfigSessionTest, DropLogSwitchReadAndReset) {
  auto log = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(recorder->GetIpcLostLog(log.get()), 1);
  EXPECT_EQ(log->enabled, 1) << "the recorder keeps its drop log from the start";
  log->enabled = 0;
  ASSERT_GT(recorder->SetIpcLogEnable(log.get()), 0);
  log = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(recorder->GetIpcLostLog(log.get()), 1);
  EXPECT_EQ(log->enabled, 0);
  EXPECT_EQ(log->channelCount, 0) << "nothing else is read while logging is off";

  log->enabled = 1;
  ASSERT_GT(recorder->SetIpcLogEnable(log.get()), 0);
  Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0]["text"].asString(), "{\"IpcLogEnable\": 0 }");
  EXPECT_EQ(writes[1]["name"].asString(), "LostConetLogEnable");
  EXPECT_EQ(writes[1]["text"].asString(), "{\"IpcLogEnable\": 1 }");

  log = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(recorder->GetIpcLostLog(log.get()), 1);
  EXPECT_EQ(log->enabled, 1);
  EXPECT_EQ(log->channelCount, kRecorderChannels);
  EXPECT_EQ(log->dropTotal, 3);
  EXPECT_EQ(log->channels[2].channel, 2);
  EXPECT_EQ(log->channels[2].dropCount, 1);
  EXPECT_EQ(log->channels[2].firstTimeIndex, 2) << "after channel 0's two drops";
  EXPECT_EQ(text(log->channels[2].macAddr, 32), "00:12:34:56:78:02");
  EXPECT_EQ(log->times[2].channel, 2);
  EXPECT_EQ(text(log->times[1].time, 24), "2026-01-06 11:30:00");

  IpcLostLogChannel entry = log->channels[0];
  ASSERT_GT(recorder->ResetIpcLostLog(&entry), 0);
  EXPECT_EQ(jsonWrites(kRecorder)[2]["text"].asString(), "{\"MacAddr\": \"00:12:34:56:78:00\" }");
  log = std::make_unique<IpcLostLogRecord>();
  ASSERT_EQ(recorder->GetIpcLostLog(log.get()), 1);
  EXPECT_EQ(log->dropTotal, 1) << "the camera's entries are gone";

  // A MAC text from outside is escaped, never formatted into the request.
  std::strcpy(entry.macAddr, "x\" , \"Evil\": \"1");
  ASSERT_GT(recorder->ResetIpcLostLog(&entry), 0);
  const Json::Value sent = jsonWrites(kRecorder)[3]["value"];
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent["MacAddr"].asString(), "x\" , \"Evil\": \"1");
  EXPECT_EQ(recorder->GetIpcLostLog(nullptr), -1);
}

TEST_F(ConfigSessionTest, PingAddressFallsBackToTheDevicesOwn) {
  PingAddressRecord address{};
  ASSERT_GT(recorder->AppointPingIp(0, &address), 0);
  EXPECT_EQ(text(address.address, sizeof address.address), "127.0.0.1") << "the caller sees the address";
  std::strcpy(address.address, "10.1.2.3");
  ASSERT_GT(recorder->AppointPingIp(0, &address), 0);
  const Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0]["name"].asString(), "AppointPingIp");
  EXPECT_EQ(writes[0]["value"]["pingIpAddr"].asString(), "127.0.0.1");
  EXPECT_EQ(writes[1]["value"]["pingIpAddr"].asString(), "10.1.2.3");
}

TEST_F(ConfigSessionTest, UploadStartsAndStops) {
  UploadDataRequest request{};
  request.type = 8;
  std::strcpy(request.name, "netflow");
  static std::atomic<int> blocks{0};
  request.callback = [](int32_t, int32_t, const char*, uint32_t, void*) { ++blocks; };
  ASSERT_EQ(recorder->StartUploadData(0, &request), 1);
  EXPECT_TRUE(kelmtest::waitUntil([] { return blocks > 0; })) << "the device pushes its figures";
  EXPECT_EQ(recorder->StopUploadData(0, &request), 1);
  EXPECT_EQ(recorder->StartUploadData(0, nullptr), -1);
}

TEST_F(ConfigSessionTest, VideoColourCombinesTwoTypedRecords) {
  VideoColorRecord colour{};
  for (size_t i = 0; i < sizeof colour; ++i) reinterpret_cast<uint8_t*>(&colour)[i] = uint8_t(i * 3 + 1);
  ASSERT_EQ(recorder->SetVideoColorConfig(&colour, 1), 1);
  const Json::Value writes = sim().received(kRecorder)["configWrites"];
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0]["command"].asInt(), 84) << "84 first";
  EXPECT_EQ(writes[1]["command"].asInt(), 94);
  VideoColorRecord back{};
  ASSERT_EQ(recorder->GetVideoColorConfig(&back, 1), 1);
  EXPECT_EQ(std::memcmp(&back, &colour, sizeof colour), 0);

  // A failing first read is returned and the other half stays as it was.
  ASSERT_TRUE(sim().fail(kRecorder, -11300, "getconfig"));
  VideoColorRecord untouched;
  std::memset(&untouched, 0x33, sizeof untouched);
  EXPECT_EQ(recorder->GetVideoColorConfig(&untouched, 1), -15);
  EXPECT_EQ(untouched.config94[0], 0x33);
}

TEST_F(ConfigSessionTest, ConnectionCommandsAndStatusBlock) {
  uint8_t serial[CDeviceConfigSession::kSerialTransSize];
  for (size_t i = 0; i < sizeof serial; ++i) serial[i] = uint8_t(i + 9);
  ASSERT_EQ(recorder->SaveSerialTransConfig(serial), 1);
  uint8_t back[sizeof serial] = {};
  ASSERT_EQ(recorder->GetSerialTransConfig(back), 1);
  EXPECT_EQ(std::memcmp(back, serial, sizeof serial), 0);
  std::vector<uint8_t> parking(CDeviceConfigSession::kParkingSize, 0x42);
  ASSERT_EQ(recorder->SaveParkingConfig(parking.data()), 1);
  std::vector<uint8_t> parkingBack(parking.size());
  ASSERT_EQ(recorder->GetParkingConfig(parkingBack.data()), 1);
  EXPECT_EQ(parkingBack, parking);
  uint8_t storage[CDeviceConfigSession::kLogStorageSize];
  EXPECT_EQ(recorder->GetLogStorageConfig(storage), 1);
  uint8_t function13[32] = {1, 2, 3};
  ASSERT_EQ(recorder->SaveFunctionConfig(13, function13, -1), 1);
  EXPECT_EQ(sim().received(kRecorder)["configWrites"][2]["size"].asInt(), 16) << "16 bytes of the record";
  EXPECT_EQ(recorder->GetFunctionConfig(7, nullptr, -1), 0) << "no list operation reaches the device";
  EXPECT_EQ(recorder->GetFunctionConfig(3, storage, -1), 0);

  EXPECT_EQ(recorder->GetSerialTransConfig(nullptr), 0);
  EXPECT_EQ(recorder->GetParkingConfig(nullptr), -1);

  ASSERT_EQ(recorder->ReadOemDeviceStatus(), 1);
  ASSERT_TRUE(directory.oem.count(kRecorder));
  EXPECT_EQ(text(directory.oem[kRecorder].Version, 64), "V5.00.R02.SIM");
}

TEST_F(ConfigSessionTest, PtzListsAndTourWrites) {
  ASSERT_TRUE(storeJson(kRecorder, "Uart.PTZPreset", R"([{"Id": 1}, {"Id": 5}, {"Id": 9}])"));
  PtzPresetList presets{};
  ASSERT_EQ(recorder->GetPtzJsonConfig(1042, "Uart.PTZPreset", &presets, 0), 1);
  EXPECT_EQ(presets.count, 3);
  EXPECT_EQ(presets.presets[1], 5);

  ASSERT_TRUE(storeJson(kRecorder, "Uart.PTZTour",
                        R"([{"Id": 2, "Tour": [{"Id": 1, "Time": 5}, {"Id": 5, "Time": 8}]}])"));
  PtzTourList tours{};
  ASSERT_EQ(recorder->GetPtzJsonConfig(1042, "Uart.PTZTour", &tours, 0), 1);
  EXPECT_EQ(tours.count, 1);
  EXPECT_EQ(tours.tours[0].pointCount, 2);
  EXPECT_EQ(tours.tours[0].points[1].stay, 8);

  ASSERT_TRUE(sim().clearReceived(kRecorder));
  PtzTour tour{};
  tour.tourNumber = 3;
  tour.pointCount = 1000;  // more than a tour holds: clamped to 20
  for (int k = 0; k < PTZ_TOUR_POINTS; ++k) tour.points[k] = {k + 1, 5};
  ASSERT_EQ(recorder->SavePtzTour(1040, "Uart.PTZTour", &tour, 0), 1);
  const Json::Value ptz = sim().received(kRecorder)["ptz"];
  ASSERT_EQ(ptz.size(), 1u + PTZ_TOUR_POINTS);
  EXPECT_EQ(ptz[0]["command"].asInt(), 30);
  EXPECT_EQ(ptz[1]["command"].asInt(), 26);
  EXPECT_EQ(recorder->SavePtzTour(1040, "Uart.PTZPreset", &tour, 0), -1);
}

TEST_F(ConfigSessionTest, VolumeOnlyOnASingleChannelCamera) {
  VolumeConfig volume{};
  EXPECT_EQ(recorder->GetVolumeConfig(0, &volume), -1) << "a recorder has no volume";
  ASSERT_EQ(camera->GetVolumeConfig(0, &volume), 180);
  EXPECT_EQ(volume.valid, 1);
  EXPECT_EQ(text(volume.audioMode, sizeof volume.audioMode), "Single");
  volume.leftVolume = 40;
  ASSERT_GT(camera->SaveVolumeConfig(&volume), 0);
  EXPECT_EQ(camera->GetVolumeConfig(0, &volume), 140);
  ASSERT_TRUE(storeJson(kCamera, "fVideo.Volume", "[]"));
  EXPECT_EQ(camera->GetVolumeConfig(0, &volume), -1) << "an empty list is not a volume";
}

TEST_F(ConfigSessionTest, FilesTravelBothWays) {
  TransferSink sink;
  const QString source = QDir(dataRoot()).filePath("upload.bin");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1000, 'u'));
  file.close();
  ASSERT_EQ(
      recorder->SendFileToDevice(1, -1, source.toUtf8().constData(), 1000, &TransferSink::onSend, &sink), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sink.state == 1; }));
  Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["value"]["Action"].asString(), "Send");
  EXPECT_EQ(writes[0]["value"]["FileSize"].asInt(), 1000);
  EXPECT_EQ(recorder->SendFileToDevice(3, -1, source.toUtf8().constData(), 1000, nullptr, nullptr), 0)
      << "an unknown purpose sends nothing";

  const QString target = QDir(dataRoot()).filePath("received.bin");
  ASSERT_EQ(
      recorder->ReceiveFileFromDevice(5, 2, target.toUtf8().constData(), &TransferSink::onReceive, &sink), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return QFile(target).size() == 4096; }));
  EXPECT_EQ(jsonWrites(kRecorder)[1]["value"]["Channel"][0].asInt(), 2);
  EXPECT_EQ(recorder->ReceiveFileFromDevice(3, 0, target.toUtf8().constData(), nullptr, nullptr), 0);

  // The custom alarm voice: an empty file is refused, a recorded one is sent.
  EXPECT_EQ(recorder->UploadAlarmVoice("1", true, &TransferSink::onSend, &sink), -2);
  QFile voice(QDir(dataRoot()).filePath("customAlarmVoice.pcm"));
  ASSERT_TRUE(voice.exists()) << "created when missing";
  ASSERT_TRUE(voice.open(QIODevice::WriteOnly));
  voice.write(QByteArray(800, char(0xD5)));
  voice.close();
  sink.state = 0;
  ASSERT_EQ(recorder->UploadAlarmVoice("1", true, &TransferSink::onSend, &sink), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sink.state == 1; }));
  const Json::Value announce = jsonWrites(kRecorder)[2]["value"];
  EXPECT_EQ(announce["FileName"].asString(), "customAlarmVoice.pcm");
  EXPECT_EQ(announce["Channel"].asInt(), 1);
  EXPECT_EQ(announce["FileSize"].asInt(), 800);
  EXPECT_EQ(recorder->UploadAlarmVoice("1\", \"x", true, nullptr, nullptr), -1) << "a channel is a number";
}

TEST_F(ConfigSessionTest, PasswordRecoveryIsBoundedByTheStatedSize) {
  RestorePasswordRequest request{};
  request.parseReply = 1;
  std::strcpy(request.address, "127.0.0.1");
  request.port = sim().devicePort(kRecorder);
  std::strcpy(request.command, "GetSafetyAbility");
  RestorePwdAbility ability{};
  request.data = &ability;
  request.dataSize = sizeof ability;
  ASSERT_GT(recorder->GetRestorePasswordInfo(&request), 0);
  EXPECT_EQ(ability.question, 1);
  EXPECT_EQ(ability.verifyQrCode, 1);

  std::strcpy(request.command, "GetSafetyQuestion");
  RestorePwdQuestions questions{};
  request.data = &questions;
  request.dataSize = sizeof questions;
  ASSERT_GT(recorder->GetRestorePasswordInfo(&request), 0);
  EXPECT_EQ(text(questions.questions[1], 256), "Town you were born in?");

  // A QR code into an area smaller than the code: cut to the area (ASan
  // watches the heap block's end).
  std::strcpy(request.command, "GetVerifyQRCode");
  auto small = std::make_unique<char[]>(12);
  request.data = small.get();
  request.dataSize = 12;
  EXPECT_GT(recorder->GetRestorePasswordInfo(&request), 0);
  int32_t size;
  std::memcpy(&size, small.get(), 4);
  EXPECT_GT(size, 0);
  request.data = nullptr;
  EXPECT_EQ(recorder->GetRestorePasswordInfo(&request), -1) << "no area to parse into";

  std::strcpy(request.command, "CheckSafetyAnswer");
  std::string parameter = R"({"Answer": ["Rex", "Rome"]})";
  request.data = parameter.data();
  request.dataSize = int32_t(parameter.size());
  EXPECT_EQ(recorder->SetRestorePasswordInfo(&request), 100) << "the reply's Ret";
  EXPECT_EQ(sim().received(kRecorder)["restores"].size(), 4u);
}

TEST_F(ConfigSessionTest, CameraControlCommandIsEscaped) {
  auto record = std::make_unique<IpcControlCommandRecord>();
  std::strcpy(record->command, "Reboot\"}, {\"x");
  ASSERT_GT(recorder->SendIpcControlCommand(1, record.get()), 0);
  const Json::Value writes = jsonWrites(kRecorder);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["name"].asString(), "OPIPCControl");
  EXPECT_EQ(writes[0]["command"].asInt(), 4010);
  EXPECT_EQ(writes[0]["channel"].asInt(), 1);
  EXPECT_EQ(writes[0]["value"]["Command"].asString(), "Reboot\"}, {\"x");
}

TEST_F(ConfigSessionTest, CallbacksRefuseWithoutSessionDeviceOrLogin) {
  uint8_t buffer[64] = {};
  uint32_t returned = 99;
  EXPECT_EQ(CDeviceConfigSession::GetConfigCallBack(TESSEL_CMD_UART, -1, buffer, 64, nullptr, &returned),
            KESTO_ERR_PARAM);
  EXPECT_EQ(CDeviceConfigSession::SetConfigCallBack(TESSEL_CMD_UART, -1, buffer, 64, nullptr, nullptr),
            KESTO_ERR_PARAM);
  EXPECT_EQ(CDeviceConfigSession::GetAbilityCallBack(1, -1, buffer, 64, nullptr, nullptr), KESTO_ERR_PARAM);

  // Logged out: typed and JSON reads and writes fail as offline (-3 after
  // the result map); abilities still ask the device.
  directory.states[kRecorder] = 0;
  UART_CONFIG_INFO uart{};
  EXPECT_EQ(recorder->GetUartConfig(&uart), -3);
  EXPECT_EQ(recorder->SaveUartConfig(&uart), -3);
  ConfigGeneralRecord general{};
  EXPECT_EQ(CDeviceConfigSession::GetConfigCallBack(TESSEL_JSON_GENERAL, -1, &general, sizeof general,
                                                    recorder.get(), &returned),
            KESTO_ERR_DEVICE_OFFLINE);
  FlagListRecord flags{};
  EXPECT_EQ(CDeviceConfigSession::GetAbilityCallBack(2, 0, &flags, sizeof flags, recorder.get(), nullptr), 1);

  // A device the directory does not know: -2.
  directory.devices.erase(kRecorder);
  EXPECT_EQ(recorder->GetUartConfig(&uart), -2);
  SDK_NetDecorderChnStatusAll state{};
  EXPECT_EQ(recorder->GetDecoderChannelState(&state, 0), 0);

  // Without a directory the session asks the engine's, which knows no device
  // until the engine installs the data centre's.
  {
    CDeviceConfigSession unwired(QStringLiteral("9"), 9, -1, -1);
    EXPECT_EQ(unwired.GetUartConfig(&uart), -2);
  }
  ConfigDeviceDirectory::installEngineDirectory(&directory);
  directory.devices[9] = directory.devices[kCamera];
  directory.states[9] = ConfigDeviceDirectory::kLoggedIn;
  CDeviceConfigSession wired(QStringLiteral("9"), 9, -1, -1);
  EXPECT_EQ(wired.GetUartConfig(&uart), 1);
  ConfigDeviceDirectory::installEngineDirectory(nullptr);
}

TEST_F(ConfigSessionTest, DeviceFailuresMapToEngineCodes) {
  struct Case {
    int code;
    int engine;
  };
  const Case kCases[] = {{-11301, -7},  {-11300, -15}, {-11303, -27},  {-10005, -4}, {-11200, -10},
                         {-11201, -21}, {-11307, -3},  {-11400, -100}, {-19999, 0}};
  UART_CONFIG_INFO uart{};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(sim().fail(kRecorder, c.code, "getconfig"));
    EXPECT_EQ(recorder->GetUartConfig(&uart), c.engine) << "typed read";
    ASSERT_TRUE(sim().fail(kRecorder, c.code, "setconfig"));
    EXPECT_EQ(recorder->SaveUartConfig(&uart), c.engine) << "typed write";
    EXPECT_EQ(recorder->GetUartConfig(&uart), 1) << "the next read is served";
  }
  // A failing JSON part fails the assembled general record with its code.
  auto general = std::make_unique<GENERAL_CONFIG_INFO>();
  ASSERT_TRUE(sim().fail(kRecorder, -11301, "jsonget"));
  EXPECT_EQ(recorder->GetGeneralConfig(general.get()), -7);
  ASSERT_EQ(recorder->GetGeneralConfig(general.get()), 1);
}

TEST_F(ConfigSessionTest, ShortBuffersAreNeverOverrun) {
  // The library asks with the buffer it has; a device record larger than it
  // is cut to the buffer and its real size reported, so the library refuses it.
  constexpr uint32_t kShort = 10;
  auto buffer = std::make_unique<uint8_t[]>(kShort);
  uint32_t returned = 0;
  EXPECT_GT(CDeviceConfigSession::GetConfigCallBack(TESSEL_CMD_UART, -1, buffer.get(), kShort, recorder.get(),
                                                    &returned),
            0);
  EXPECT_EQ(returned, sizeof(UART_CONFIG_INFO));
  EXPECT_LT(CDeviceConfigSession::GetConfigCallBack(TESSEL_JSON_GENERAL, -1, buffer.get(), kShort,
                                                    recorder.get(), &returned),
            0);
  EXPECT_LT(CDeviceConfigSession::GetAbilityCallBack(TESSEL_ABILITY_VOICE_TIPS, 0, buffer.get(), kShort,
                                                     recorder.get(), nullptr),
            0);
  EXPECT_LT(CDeviceConfigSession::GetAbilityCallBack(TESSEL_ABILITY_WHITE_LIGHT_SET, 0, buffer.get(), kShort,
                                                     recorder.get(), nullptr),
            0);
  // A device blob of the wrong size is refused by the device, never stored.
  EXPECT_LT(CDeviceConfigSession::SetConfigCallBack(TESSEL_CMD_UART, -1, buffer.get(), kShort, recorder.get(),
                                                    nullptr),
            0);
}
