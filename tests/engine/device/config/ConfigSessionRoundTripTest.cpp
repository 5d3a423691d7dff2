// Every record that travels unchanged, through the session against devicesim:
// what a save sends comes back byte for byte from the following read, for each
// typed record and each network service of the library's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "ConfigSessionFixture.h"
#include "tessel/TesselCommandTable.h"

using namespace configtest;

namespace {

constexpr int32_t kChannel = 2;
constexpr int32_t kAlarmInput = 1;
constexpr int32_t kLocalInputs = 0;
constexpr int32_t kCameraInputs = 1;

using Op = std::function<int32_t(CDeviceConfigSession&, void*)>;

struct RoundTrip {
  const char* name;
  size_t size;
  Op save;
  Op get;
  // Bytes [skipFrom, skipTo) of the read are filled from another record.
  size_t skipFrom = 0;
  size_t skipTo = 0;
};

template <typename R>
R* as(void* p) {
  return static_cast<R*>(p);
}

#define KELM_CASE(Name, Record, SaveCall, GetCall)                                     \
  RoundTrip {                                                                          \
    Name, sizeof(Record), [](CDeviceConfigSession& s, void* r) { return s.SaveCall; }, \
        [](CDeviceConfigSession& s, void* r) { return s.GetCall; }                     \
  }

// clang-format off
const RoundTrip kCases[] = {
    KELM_CASE("NetCommon", NET_CONFIG_INFO, SaveNetCommonConfig(as<NET_CONFIG_INFO>(r)),
              GetNetCommonConfig(as<NET_CONFIG_INFO>(r))),
    KELM_CASE("Encode", ENCODE_CONFIG_INFO, SaveEncodeConfig(kChannel, as<ENCODE_CONFIG_INFO>(r)),
              GetEncodeConfig(as<ENCODE_CONFIG_INFO>(r), kChannel)),
    {"Display", sizeof(OUTPUT_MODE_CONFIG_INFO),
     [](CDeviceConfigSession& s, void* r) { return s.SaveDisplayConfig(0, as<OUTPUT_MODE_CONFIG_INFO>(r)); },
     [](CDeviceConfigSession& s, void* r) { return s.GetDisplayConfig(0, as<OUTPUT_MODE_CONFIG_INFO>(r)); },
     OUTPUT_MODE_GENERAL_OFFSET, OUTPUT_MODE_GENERAL_OFFSET + sizeof(GENERAL_CONFIG_INFO)},
    KELM_CASE("Ptz", PTZ_CONFIG_INFO, SavePTZConfig(as<PTZ_CONFIG_INFO>(r)), GetPTZConfig(as<PTZ_CONFIG_INFO>(r))),
    KELM_CASE("CameraParam", CAMERA_PARAM_INFO, SaveCameraParamConfig(kChannel, as<CAMERA_PARAM_INFO>(r)),
              GetCameraParamConfig(kChannel, as<CAMERA_PARAM_INFO>(r))),
    KELM_CASE("CameraVersion", CAMERA_VERSION_All, SaveCameraVersionConfig(kChannel, as<CAMERA_VERSION_All>(r)),
              GetCameraVersionConfig(kChannel, as<CAMERA_VERSION_All>(r))),
    KELM_CASE("AbnormalAlarm", ABNORMAL_ALARM_CONFIG_INFO,
              SaveAbnormalAlarmConfig(as<ABNORMAL_ALARM_CONFIG_INFO>(r)),
              GetAbnormalAlarmConfig(as<ABNORMAL_ALARM_CONFIG_INFO>(r))),
    KELM_CASE("MotionAlarm", MOTION_ALARM_CONFIG_INFO,
              SaveMotionAlarmConfig(kChannel, as<MOTION_ALARM_CONFIG_INFO>(r)),
              GetMotionAlarmConfigChecked(kChannel, as<MOTION_ALARM_CONFIG_INFO>(r))),
    KELM_CASE("VideoAnalyseAlarm", VIDEO_ANALYSE_ALARM_CONFIG_INFO,
              SaveVideoAnalyseAlarmConfig(kChannel, as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(r)),
              GetVideoAnalyseAlarmConfig(kChannel, as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(r))),
    KELM_CASE("HumanMotionAlarm", HUMAN_MOTION_DETECT_CONFIG,
              SaveHumanMotionAlarmConfig(kChannel, as<HUMAN_MOTION_DETECT_CONFIG>(r)),
              GetHumanMotionAlarmConfig(kChannel, as<HUMAN_MOTION_DETECT_CONFIG>(r))),
    KELM_CASE("ShelterAlarm", SHELTER_ALARM_CONFIG_INFO,
              SaveShelterAlarmConfig(kChannel, as<SHELTER_ALARM_CONFIG_INFO>(r)),
              GetShelterAlarmConfig(kChannel, as<SHELTER_ALARM_CONFIG_INFO>(r))),
    KELM_CASE("VideoLossAlarm", VIDEO_LOSS_ALARM_CONFIG_INFO,
              SaveVideoLossAlarmConfig(kChannel, as<VIDEO_LOSS_ALARM_CONFIG_INFO>(r)),
              GetVideoLossAlarmConfig(kChannel, as<VIDEO_LOSS_ALARM_CONFIG_INFO>(r))),
    KELM_CASE("AlarmInLocal", ALARM_IN_CONFIG_INFO,
              SaveAlarmInConfig(kAlarmInput, kLocalInputs, as<ALARM_IN_CONFIG_INFO>(r)),
              GetAlarmInConfig(kAlarmInput, kLocalInputs, as<ALARM_IN_CONFIG_INFO>(r))),
    KELM_CASE("AlarmInCameras", ALARM_IN_CONFIG_INFO,
              SaveAlarmInConfig(kAlarmInput, kCameraInputs, as<ALARM_IN_CONFIG_INFO>(r)),
              GetAlarmInConfig(kAlarmInput, kCameraInputs, as<ALARM_IN_CONFIG_INFO>(r))),
    KELM_CASE("AlarmOut", ALARM_OUT_CONFIG_INFO, SaveAlarmOutConfig(as<ALARM_OUT_CONFIG_INFO>(r)),
              GetAlarmOutConfig(0, as<ALARM_OUT_CONFIG_INFO>(r))),
    KELM_CASE("Record", RECORDSETTING_CONFIG, SaveRecordConfig(as<RECORDSETTING_CONFIG>(r), kChannel),
              GetRecordConfig(as<RECORDSETTING_CONFIG>(r), kChannel)),
    KELM_CASE("Snapshot", SDK_SnapshotConfig, SaveSnapshotConfig(as<SDK_SnapshotConfig>(r), kChannel),
              GetSnapshotConfig(as<SDK_SnapshotConfig>(r), kChannel)),
    KELM_CASE("SnapSchedule", SNAPSCHDULE_CONFIG, SaveSnapScheduleConfig(as<SNAPSCHDULE_CONFIG>(r), kChannel),
              GetSnapScheduleConfig(as<SNAPSCHDULE_CONFIG>(r), kChannel)),
    KELM_CASE("SafeQuestion", SAFE_QUESTION_INFO, SaveUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(r)),
              GetUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(r))),
    KELM_CASE("DigitalChannel", DIGIT_CHANNEL_CONFIG_INFO, SaveDigChannelConfig(as<DIGIT_CHANNEL_CONFIG_INFO>(r)),
              GetDigChannelConfig(as<DIGIT_CHANNEL_CONFIG_INFO>(r))),
    KELM_CASE("Uart", UART_CONFIG_INFO, SaveUartConfig(as<UART_CONFIG_INFO>(r)),
              GetUartConfig(as<UART_CONFIG_INFO>(r))),
    KELM_CASE("AutoMaintain", AUTOMAINTAIN_CONFIG, SaveAutoMaintainConfig(as<AUTOMAINTAIN_CONFIG>(r)),
              GetAutoMaintainConfig(as<AUTOMAINTAIN_CONFIG>(r))),
    KELM_CASE("ConfigFile", DEVICEIMPORTANDEXPORT_CONFIG, SaveImportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(r)),
              GetExportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(r))),
    KELM_CASE("ChannelMode", CHANNEL_MODE_CONFIG, SaveChannelModeConfig(as<CHANNEL_MODE_CONFIG>(r)),
              GetChannelModeConfig(as<CHANNEL_MODE_CONFIG>(r))),
    KELM_CASE("PlateCheckAlarm", PLATE_CHECK_ALARM_CONFIG_INFO,
              SavePlateCheckAlarmConfig(as<PLATE_CHECK_ALARM_CONFIG_INFO>(r), kChannel),
              GetPlateCheckAlarmConfig(as<PLATE_CHECK_ALARM_CONFIG_INFO>(r), kChannel)),
    KELM_CASE("FaceCheckAlarm", FACE_CHECK_ALARM_CONFIG_INFO,
              SaveFaceCheckAlarmConfig(as<FACE_CHECK_ALARM_CONFIG_INFO>(r), kChannel),
              GetFaceCheckAlarmConfig(as<FACE_CHECK_ALARM_CONFIG_INFO>(r), kChannel)),
    KELM_CASE("FaceMotionCheckAlarm", FACEMOTION_CHECK_ALARM_CONFIG_INFO,
              SaveFaceMotionCheckAlarmConfig(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(r), kChannel),
              GetFaceMotionCheckAlarmConfig(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(r), kChannel)),
    KELM_CASE("BlurCheckAlarm", BLUR_CHECK_ALARM_CONFIG_INFO,
              SaveBlurCheckAlarmConfig(as<BLUR_CHECK_ALARM_CONFIG_INFO>(r), kChannel),
              GetBlurCheckAlarmConfig(as<BLUR_CHECK_ALARM_CONFIG_INFO>(r), kChannel)),
};
// clang-format on

std::vector<uint8_t> pattern(size_t size, uint32_t firstValue) {
  std::mt19937 random(firstValue);
  std::vector<uint8_t> bytes(size);
  for (auto& b : bytes) b = uint8_t(random());
  return bytes;
}

// Indexes of the first differing byte, or -1.
long firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t skipFrom,
                     size_t skipTo) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (i >= skipFrom && i < skipTo) continue;
    if (a[i] != b[i]) return long(i);
  }
  return -1;
}

}  // namespace

TEST_F(ConfigSessionTest, EveryTypedRecordRoundTripsUnchanged) {
  uint32_t firstValue = 1;
  for (const RoundTrip& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> saved = pattern(c.size, firstValue++);
    // The device refuses a record length (bytes 16-19) of 0 seconds or less.
    if (std::string_view(c.name) == "Record") {
      saved[16] |= 1;
      saved[19] = 0;
    }
    std::vector<uint8_t> copy = saved;
    ASSERT_EQ(c.save(*recorder, copy.data()), 1);
    EXPECT_EQ(copy, saved) << "a save leaves the caller's record as it was";
    std::vector<uint8_t> read(c.size, 0xEE);
    ASSERT_EQ(c.get(*recorder, read.data()), 1);
    EXPECT_EQ(firstDifference(saved, read, c.skipFrom, c.skipTo), -1);
    // A null record fails before anything reaches the device.
    EXPECT_EQ(c.get(*recorder, nullptr), -1);
    EXPECT_EQ(c.save(*recorder, nullptr), -1);
  }
}

TEST_F(ConfigSessionTest, EveryNetworkServiceRoundTripsUnchanged) {
  uint32_t firstValue = 100;
  for (const tessel::NetServiceInfo& service : tessel::netServices()) {
    // The DDNS state is read only and services 1005-1007 are commands.
    if (service.service >= 1000) continue;
    SCOPED_TRACE(service.service);
    const std::vector<uint8_t> saved = pattern(service.size, firstValue++);
    ASSERT_EQ(recorder->SaveNetService(service.service, saved.data()), 1);
    std::vector<uint8_t> read(service.size, 0xEE);
    ASSERT_EQ(recorder->GetNetService(service.service, read.data()), 1);
    EXPECT_EQ(read, saved);
  }
  EXPECT_EQ(recorder->GetNetService(7, nullptr), -1);
  std::vector<uint8_t> any(16);
  EXPECT_EQ(recorder->GetNetService(7, any.data()), -1) << "7 is not a service";
  // The named members reach the same records.
  const std::vector<uint8_t> upnp = pattern(16, 7);
  ASSERT_EQ(recorder->SaveNetUPNPConfig(upnp.data()), 1);
  std::vector<uint8_t> back(16);
  ASSERT_EQ(recorder->GetNetUPNPConfig(back.data()), 1);
  EXPECT_EQ(back, upnp);
}

TEST_F(ConfigSessionTest, DdnsReadsStateAndSettingsAndWritesSettingsOnly) {
  std::vector<uint8_t> before(CDeviceConfigSession::kDdnsRecordSize, 0xEE);
  ASSERT_EQ(recorder->GetNetDDNSConfig(before.data()), 1);
  const std::vector<uint8_t> record = pattern(CDeviceConfigSession::kDdnsRecordSize, 9);
  ASSERT_EQ(recorder->SaveNetDDNSConfig(record.data()), 1);
  std::vector<uint8_t> read(CDeviceConfigSession::kDdnsRecordSize, 0xEE);
  ASSERT_EQ(recorder->GetNetDDNSConfig(read.data()), 1);
  EXPECT_TRUE(std::equal(read.begin() + 324, read.end(), record.begin() + 324)) << "settings round-trip";
  EXPECT_TRUE(std::equal(read.begin(), read.begin() + 324, before.begin()))
      << "the state was never written: the device's own state stays";
  const Json::Value writes = sim().received(kRecorder)["configWrites"];
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["size"].asUInt(), 1680u);
}

TEST_F(ConfigSessionTest, ToggleAlarmOutputSwitchesTheNamedOutput) {
  ALARM_OUT_CONFIG_INFO stored{};
  stored.outputs[0].mode = 1;
  stored.outputs[0].state = 7;
  stored.outputs[3].mode = 0;
  ASSERT_EQ(recorder->SaveAlarmOutConfig(&stored), 1);
  ALARM_OUT_CONFIG_INFO which{};
  which.outputNumber = 0;
  ASSERT_EQ(recorder->ToggleAlarmOutput(&which), 1);
  which.outputNumber = 3;
  ASSERT_EQ(recorder->ToggleAlarmOutput(&which), 1);
  ALARM_OUT_CONFIG_INFO read{};
  ASSERT_EQ(recorder->GetAlarmOutConfig(0, &read), 1);
  EXPECT_EQ(read.outputs[0].mode, 2);
  EXPECT_EQ(read.outputs[0].state, 0);
  EXPECT_EQ(read.outputs[3].mode, 1);
  which.outputNumber = ALARM_OUT_ENTRIES;
  EXPECT_EQ(recorder->ToggleAlarmOutput(&which), -1) << "an output outside the record";
  EXPECT_EQ(recorder->ToggleAlarmOutput(nullptr), 0);
}
