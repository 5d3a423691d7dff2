// Every operation whose record travels unchanged: what is saved reaches the
// device byte for byte under its command and channel, with the record size
// of the tables, and a read brings the device's bytes back unchanged. Any
// answer that is not exactly one record is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FakeConfigDevice.h"
#include "tessel/TesselApi.h"

using namespace tesseltest;

namespace {

constexpr int32_t kDevice = 4101;
constexpr int32_t kWhole = -1;
constexpr int32_t kChannel = 3;
constexpr int32_t kAlarmInput = 2;

using Op = std::function<int32_t(void*)>;

struct TypedCase {
  const char* name;
  uint32_t command;
  int32_t channel;
  uint32_t size;
  Op save;               // empty for a read-only record
  Op get;                // empty for a write-only record
  bool byValue = false;  // the record is passed by value: there is no null record
};

template <typename R>
R* as(void* p) {
  return static_cast<R*>(p);
}

template <typename R>
R copyOf(void* p) {
  R r;
  std::memcpy(static_cast<void*>(&r), p, sizeof r);
  return r;
}

// clang-format off
const TypedCase kCases[] = {
    {"ChannelName", TESSEL_CMD_CHANNEL_NAMES, kWhole, 4096, {},
     [](void* r) { return Tessel_GetChannelName(as<SDK_ChannelNameConfigAll>(r), kDevice); }},
    {"SystemFunction", TESSEL_CMD_SYSTEM_FUNCTION, kChannel, 229, {},
     [](void* r) { return Tessel_GetSystemFunction(as<SDK_SystemFunction>(r), kDevice, kChannel); }},
    {"NetCommon", TESSEL_CMD_NET_COMMON, kWhole, 3024,
     [](void* r) { return Tessel_SaveNetCommonConfigInfo(as<NET_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetNetCommonConfigInfo(as<NET_CONFIG_INFO>(r), kDevice); }},
    {"SystemVersion", TESSEL_CMD_SYSTEM_VERSION, kWhole, 640, {},
     [](void* r) { return Tessel_GetSystemVirsionInfo(as<SYSTEM_VIRSION_INFO>(r), kDevice); }},
    {"DiskInfo", TESSEL_CMD_DISK_INFO, kWhole, 5608, {},
     [](void* r) { return Tessel_GetDiskInfo(as<STORAGEDEVICEINFO_CONFIG>(r), kDevice); }},
    {"DiskControl", TESSEL_CMD_DISK_CONTROL, kWhole, 5608,
     [](void* r) { return Tessel_SetDiskCtlInfo(as<STORAGEDEVICEINFO_CONFIG>(r), kDevice); }, {}},
    {"Encode", TESSEL_CMD_ENCODE, kChannel, 3917164,
     [](void* r) { return Tessel_SaveEncodeConfigInfo(as<ENCODE_CONFIG_INFO>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetEncodeConfigInfo(as<ENCODE_CONFIG_INFO>(r), kChannel, kDevice); }},
    {"Display", TESSEL_CMD_DISPLAY, kWhole, 1413520,
     [](void* r) { return Tessel_SaveDisplayConfigInfo(as<OUTPUT_MODE_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetDisplayConfigInfo(as<OUTPUT_MODE_CONFIG_INFO>(r), kDevice); }},
    {"Ptz", TESSEL_CMD_PTZ, kWhole, 17172,
     [](void* r) { return Tessel_SavePTZConfigInfo(as<PTZ_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetPTZConfigInfo(as<PTZ_CONFIG_INFO>(r), kDevice); }},
    {"CameraParam", TESSEL_CMD_CAMERA_PARAM, kChannel, 101116,
     [](void* r) { return Tessel_SaveCameraParamInfo(as<CAMERA_PARAM_INFO>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetCameraParamInfo(as<CAMERA_PARAM_INFO>(r), kChannel, kDevice); }},
    {"CameraVersion", TESSEL_CMD_CAMERA_VERSION, kChannel, 18432,
     [](void* r) { return Tessel_SaveCameraVersionInfo(as<CAMERA_VERSION_All>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetCameraVersionInfo(as<CAMERA_VERSION_All>(r), kChannel, kDevice); }},
    {"AbnormalAlarm", TESSEL_CMD_ABNORMAL_ALARM, kWhole, 12868,
     [](void* r) { return Tessel_SaveAbnormalAlarmConfigInfo(as<ABNORMAL_ALARM_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetAbnormalAlarmConfigInfo(as<ABNORMAL_ALARM_CONFIG_INFO>(r), kDevice); }},
    {"MotionAlarm", TESSEL_CMD_MOTION_ALARM, kChannel, 255584,
     [](void* r) { return Tessel_SaveMotionAlarmConfigInfo(as<MOTION_ALARM_CONFIG_INFO>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetMotionAlarmConfigInfo(as<MOTION_ALARM_CONFIG_INFO>(r), kChannel, kDevice); }},
    {"VideoAnalyseAlarm", TESSEL_CMD_VIDEO_ANALYSE_ALARM, kChannel, 14180,
     [](void* r) {
       return Tessel_SaveVideoAnalyseAlarmConfigInfo(as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetVideoAnalyseAlarmConfigInfo(as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     }},
    {"HumanMotionAlarm", TESSEL_CMD_HUMAN_MOTION_ALARM, kChannel, 164628,
     [](void* r) {
       return Tessel_SaveHumanMotionAlarmConfigInfo(as<HUMAN_MOTION_DETECT_CONFIG>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetHumanMotionAlarmConfigInfo(as<HUMAN_MOTION_DETECT_CONFIG>(r), kChannel, kDevice);
     }},
    {"ShelterAlarm", TESSEL_CMD_SHELTER_ALARM, kChannel, 2588,
     [](void* r) { return Tessel_SaveShelterAlarmConfigInfo(as<SHELTER_ALARM_CONFIG_INFO>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetShelterAlarmConfigInfo(as<SHELTER_ALARM_CONFIG_INFO>(r), kChannel, kDevice); }},
    {"VideoLossAlarm", TESSEL_CMD_VIDEO_LOSS_ALARM, kChannel, 2584,
     [](void* r) {
       return Tessel_SaveVideoLossAlarmConfigInfo(as<VIDEO_LOSS_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetVideoLossAlarmConfigInfo(as<VIDEO_LOSS_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     }},
    {"AlarmInLocal", TESSEL_CMD_ALARM_IN_LOCAL, kAlarmInput, 166952,
     [](void* r) { return Tessel_SaveAlarmInConfigInfo(as<ALARM_IN_CONFIG_INFO>(r), 0, kAlarmInput, kDevice); },
     [](void* r) { return Tessel_GetAlarmInConfigInfo(as<ALARM_IN_CONFIG_INFO>(r), 0, kAlarmInput, kDevice); }},
    {"AlarmInCameras", TESSEL_CMD_ALARM_IN_IPC, kAlarmInput, 166952,
     [](void* r) { return Tessel_SaveAlarmInConfigInfo(as<ALARM_IN_CONFIG_INFO>(r), 1, kAlarmInput, kDevice); },
     [](void* r) { return Tessel_GetAlarmInConfigInfo(as<ALARM_IN_CONFIG_INFO>(r), 1, kAlarmInput, kDevice); }},
    {"AlarmOut", TESSEL_CMD_ALARM_OUT, kWhole, 528,
     [](void* r) { return Tessel_SaveAlarmOutConfigInfo(as<ALARM_OUT_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetAlarmOutConfigInfo(as<ALARM_OUT_CONFIG_INFO>(r), kDevice); }},
    {"Record", TESSEL_CMD_RECORD, kChannel, 1372,
     [](void* r) { return Tessel_SaveRecordConfigInfo(as<RECORDSETTING_CONFIG>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetRecordConfigInfo(as<RECORDSETTING_CONFIG>(r), kChannel, kDevice); }},
    {"Snapshot", TESSEL_CMD_SNAPSHOT, kChannel, 1356,
     [](void* r) { return Tessel_SaveSnapshotConfigInfo(as<SDK_SnapshotConfig>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetSnapshotConfigInfo(as<SDK_SnapshotConfig>(r), kChannel, kDevice); }},
    {"SnapSchedule", TESSEL_CMD_SNAP_SCHEDULE, kChannel, 591112,
     [](void* r) { return Tessel_SaveSnapScheduleConfigInfo(as<SNAPSCHDULE_CONFIG>(r), kChannel, kDevice); },
     [](void* r) { return Tessel_GetSnapScheduleConfigInfo(as<SNAPSCHDULE_CONFIG>(r), kChannel, kDevice); }},
    {"DefaultSet", TESSEL_CMD_DEFAULT_SET, kWhole, 14, {},
     [](void* r) { return Tessel_GetDefaultSetInfo(as<RESUME_DEFAULT_INFO>(r), kDevice); }},
    {"ResumeDefault", TESSEL_CMD_RESUME_DEFAULT, kWhole, 14,
     [](void* r) { return Tessel_ResumeDefault(as<RESUME_DEFAULT_INFO>(r), kDevice); }, {}},
    {"UserManager", TESSEL_CMD_USER_MANAGE, kWhole, 727732, {},
     [](void* r) { return Tessel_GetUserManagerConfigInfo(as<_USER_MANAGE_INFO>(r), kDevice); }},
    {"SafeQuestion", TESSEL_CMD_SAFE_QUESTION, kWhole, 4016,
     [](void* r) { return Tessel_SaveUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(r), kDevice); }},
    {"AddUser", TESSEL_CMD_USER_ADD, kWhole, 6632,
     [](void* r) { return Tessel_AddUserInfo(copyOf<_USER_INFO>(r), kDevice); }, {}, true},
    {"AddGroup", TESSEL_CMD_GROUP_ADD, kWhole, 6468,
     [](void* r) { return Tessel_AddGroupInfo(copyOf<_USER_GROUP_INFO>(r), kDevice); }, {}, true},
    {"ModifyUser", TESSEL_CMD_USER_MODIFY, kWhole, 6664,
     [](void* r) { return Tessel_ModifyUserInfo(copyOf<_CONF_MODIFYUSER>(r), kDevice); }, {}, true},
    {"ModifyGroup", TESSEL_CMD_GROUP_MODIFY, kWhole, 6500,
     [](void* r) { return Tessel_ModifyGroupInfo(copyOf<_CONF_MODIFYGROUP>(r), kDevice); }, {}, true},
    {"ModifyPassword", TESSEL_CMD_PASSWORD_MODIFY, kWhole, 288,
     [](void* r) { return Tessel_ModifyPassword(copyOf<_CONF_MODIFY_PSW>(r), kDevice); }, {}, true},
    {"DigitalChannel", TESSEL_CMD_DIGITAL_CHANNEL, kWhole, 1239336,
     [](void* r) { return Tessel_SaveDigChannelInfo(as<DIGIT_CHANNEL_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetDigChannelInfo(as<DIGIT_CHANNEL_CONFIG_INFO>(r), kDevice); }},
    {"RemoteChannel", TESSEL_CMD_REMOTE_CHANNEL, kWhole, 216, {},
     [](void* r) { return Tessel_GetDigRemoteChannelInfo(as<DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO>(r), kDevice); }},
    {"Uart", TESSEL_CMD_UART, kWhole, 3308,
     [](void* r) { return Tessel_SaveUartConfigInfo(as<UART_CONFIG_INFO>(r), kDevice); },
     [](void* r) { return Tessel_GetUartConfigInfo(as<UART_CONFIG_INFO>(r), kDevice); }},
    {"AutoMaintain", TESSEL_CMD_AUTO_MAINTAIN, kWhole, 96,
     [](void* r) { return Tessel_SaveAutoMaintainConfigInfo(as<AUTOMAINTAIN_CONFIG>(r), kDevice); },
     [](void* r) { return Tessel_GetAutoMaintainConfigInfo(as<AUTOMAINTAIN_CONFIG>(r), kDevice); }},
    {"Upgrade", TESSEL_CMD_UPGRADE, kWhole, 2988, {},
     [](void* r) { return Tessel_GetUpgradeConfigInfo(as<UPGRADE_CONFIG>(r), kDevice); }},
    {"ConfigFile", TESSEL_CMD_CONFIG_FILE, kWhole, 65604,
     [](void* r) { return Tessel_SaveImportConfigInfo(as<DEVICEIMPORTANDEXPORT_CONFIG>(r), kDevice); },
     [](void* r) { return Tessel_GetExportConfigInfo(as<DEVICEIMPORTANDEXPORT_CONFIG>(r), kDevice); }},
    {"DecoderChannelState", TESSEL_CMD_DECODER_CHANNEL_STATE, kWhole, 13696, {},
     [](void* r) { return Tessel_GetDecorderChannelState(as<SDK_NetDecorderChnStatusAll>(r), kDevice); }},
    {"ChannelMode", TESSEL_CMD_CHANNEL_MODE, kWhole, 4696,
     [](void* r) { return Tessel_SaveChannelModeConfigInfo(as<CHANNEL_MODE_CONFIG>(r), kDevice); },
     [](void* r) { return Tessel_GetChannelModeConfigInfo(as<CHANNEL_MODE_CONFIG>(r), kDevice); }},
    {"PlateCheckAlarm", TESSEL_CMD_PLATE_CHECK_ALARM, kChannel, 2740,
     [](void* r) {
       return Tessel_SavePlateCheckAlarmConfigInfo(as<PLATE_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetPlateCheckAlarmConfigInfo(as<PLATE_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     }},
    {"FaceCheckAlarm", TESSEL_CMD_FACE_CHECK_ALARM, kChannel, 2600,
     [](void* r) {
       return Tessel_SaveFaceCheckAlarmConfigInfo(as<FACE_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetFaceCheckAlarmConfigInfo(as<FACE_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     }},
    {"FaceMotionCheckAlarm", TESSEL_CMD_FACE_MOTION_ALARM, kChannel, 2632,
     [](void* r) {
       return Tessel_SaveFaceMotionCheckAlarmConfigInfo(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(r), kChannel,
                                                        kDevice);
     },
     [](void* r) {
       return Tessel_GetFaceMotionCheckAlarmConfigInfo(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(r), kChannel,
                                                       kDevice);
     }},
    {"BlurCheckAlarm", TESSEL_CMD_BLUR_CHECK_ALARM, kChannel, 2592,
     [](void* r) {
       return Tessel_SaveBlurCheckAlarmConfigInfo(as<BLUR_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     },
     [](void* r) {
       return Tessel_GetBlurCheckAlarmConfigInfo(as<BLUR_CHECK_ALARM_CONFIG_INFO>(r), kChannel, kDevice);
     }},
    {"LocalDeviceSearch", TESSEL_CMD_LOCAL_DEVICE_SEARCH, kWhole, 72000, {},
     [](void* r) { return Tessel_SearchLocalDeviceList(as<SDK_LocalDeviceList>(r), -1, kDevice); }},
    {"DeviceSearch", TESSEL_CMD_DEVICE_SEARCH, 2, 137220, {},
     [](void* r) { return Tessel_SearchDeviceList(as<SDK_NetDevList>(r), 2, kDevice); }},
    {"CommNetModify", TESSEL_CMD_COMM_NET_MODIFY, kWhole, 220,
     [](void* r) { return Tessel_ModifyDeviceCommNetInfo(as<SDK_IPSetCfg>(r), kDevice); }, {}},
};
// clang-format on

std::string caseName(const testing::TestParamInfo<TypedCase>& info) { return info.param.name; }

// Test output names a case instead of dumping its bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedRecord : public testing::TestWithParam<TypedCase> {
 protected:
  FakeConfigDevice device{kDevice};
};

}  // namespace

TEST_P(TypedRecord, TravelsUnchangedWithTheRecordSizeOfTheTables) {
  const TypedCase& c = GetParam();
  const Bytes original = patternBytes(c.size, c.command);
  if (c.save) {
    Bytes sent = original;
    ASSERT_EQ(c.save(sent.data()), TESSEL_OK);
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.back().kind, FakeConfigDevice::Kind::Set);
    EXPECT_EQ(device.calls.back().size, c.size);
    EXPECT_EQ(device.calls.back().channel, c.channel);
    EXPECT_TRUE(device.record(c.command, c.channel) == original) << "the device holds other bytes";
  } else {
    device.records[{c.command, c.channel}] = original;
  }
  if (c.get) {
    Bytes received = patternBytes(c.size, c.command + 1);
    ASSERT_EQ(c.get(received.data()), TESSEL_OK);
    EXPECT_EQ(device.calls.back().kind, FakeConfigDevice::Kind::Get);
    EXPECT_EQ(device.calls.back().size, c.size);
    EXPECT_EQ(device.calls.back().channel, c.channel);
    EXPECT_TRUE(received == original) << "the read changed the device's bytes";
  }
}

TEST_P(TypedRecord, ANullRecordFailsWithoutCallingTheDevice) {
  const TypedCase& c = GetParam();
  if (c.save && !c.byValue) { EXPECT_EQ(c.save(nullptr), TESSEL_ERR_PARAM); }
  if (c.get) { EXPECT_EQ(c.get(nullptr), TESSEL_ERR_PARAM); }
  EXPECT_TRUE(device.calls.empty());
}

TEST_P(TypedRecord, AFailedAnswerIsNeverASuccess) {
  const TypedCase& c = GetParam();
  Bytes record = patternBytes(c.size, 9);
  struct Answer {
    const char* what;
    int32_t result;     // of the callback, 1 = success
    uint32_t returned;  // bytes the device says it sent
    int32_t expected;
  };
  const Answer answers[] = {
      {"too short", 1, c.size - 1, TESSEL_ERR_MALFORMED},
      {"empty", 1, 0, TESSEL_ERR_MALFORMED},
      {"too long", 1, c.size + 8, TESSEL_ERR_MALFORMED},
      {"refused without a code", 0, c.size, TESSEL_ERR_REFUSED},
      {"timed out", -10005, c.size, -10005},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    device.failures.clear();
    device.answerSizes.clear();
    if (a.result != 1) device.failures[c.command] = a.result;
    device.answerSizes[c.command] = a.returned;
    if (c.get) { EXPECT_EQ(c.get(record.data()), a.expected); }
    // A write has no answer size; only its result can fail.
    if (c.save && a.result != 1) { EXPECT_EQ(c.save(record.data()), a.expected); }
  }
}

TEST_P(TypedRecord, AnUnregisteredDeviceIsNotReached) {
  const TypedCase& c = GetParam();
  Bytes record = patternBytes(c.size, 3);
  Tessel_UnInit(kDevice);
  if (c.save) { EXPECT_EQ(c.save(record.data()), TESSEL_ERR_NOT_REGISTERED); }
  if (c.get) { EXPECT_EQ(c.get(record.data()), TESSEL_ERR_NOT_REGISTERED); }
  EXPECT_TRUE(device.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Every, TypedRecord, testing::ValuesIn(kCases), caseName);

// The same records, those that can be read.
class ReadableRecord : public TypedRecord {};

TEST_P(ReadableRecord, AShortAnswerLeavesNothingOfTheOldRecordBehind) {
  const TypedCase& c = GetParam();
  const uint32_t sent = c.size / 2;
  const Bytes stored = patternBytes(c.size, 1);
  device.records[{c.command, c.channel}] = stored;
  device.answerSizes[c.command] = sent;
  Bytes record = patternBytes(c.size, 2);
  EXPECT_EQ(c.get(record.data()), TESSEL_ERR_MALFORMED);
  EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + sent, record.begin()));
  EXPECT_TRUE(std::all_of(record.begin() + sent, record.end(), [](uint8_t b) { return b == 0; }));
}

std::vector<TypedCase> readableCases() {
  std::vector<TypedCase> out;
  std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(out),
               [](const TypedCase& c) { return bool(c.get); });
  return out;
}

INSTANTIATE_TEST_SUITE_P(Every, ReadableRecord, testing::ValuesIn(readableCases()), caseName);

// ------------------------------------------------------------ network services

namespace {

struct ServiceCase {
  int32_t service;
  uint32_t size;
  bool readable;
};

// Sizes of the network-service table; 1005-1007 are actions without a read.
const ServiceCase kServices[] = {
    {0, 516, true},      {2, 1680, true},   {3, 716, true},   {5, 216, true},     {6, 212, true},
    {8, 1720, true},     {9, 472, true},    {10, 208, true},  {11, 16, true},     {12, 472, true},
    {13, 452, true},     {14, 1380, true},  {19, 412, true},  {20, 56, true},     {21, 140, true},
    {22, 264, true},     {23, 144, true},   {24, 140, true},  {25, 84, true},     {26, 212, true},
    {28, 9064, true},    {29, 232, true},   {32, 228, true},  {35, 392, true},    {45, 168, true},
    {-1004, 2104, true}, {1001, 324, true}, {1005, 4, false}, {1006, 716, false}, {1007, 472, false},
};

void PrintTo(const ServiceCase& c, std::ostream* os) { *os << "service " << c.service; }

std::string serviceName(const testing::TestParamInfo<ServiceCase>& info) {
  const int32_t s = info.param.service;
  return s < 0 ? "Minus" + std::to_string(-s) : "Service" + std::to_string(s);
}

class NetService : public testing::TestWithParam<ServiceCase> {
 protected:
  FakeConfigDevice device{kDevice};
};

}  // namespace

TEST_P(NetService, TravelsUnchangedWithTheSizeOfTheServiceTable) {
  const ServiceCase& c = GetParam();
  EXPECT_EQ(Tessel_NetServiceRecordSize(c.service), c.size);
  const Bytes original = patternBytes(c.size, uint32_t(c.service + 5000));
  ASSERT_EQ(Tessel_SaveNetServiceConfigInfo(original.data(), c.service, kDevice), TESSEL_OK);
  const auto written = device.calls.back();
  EXPECT_EQ(written.size, c.size);
  EXPECT_EQ(written.channel, kWhole);
  EXPECT_TRUE(device.record(written.command) == original);
  if (!c.readable) return;
  Bytes received = patternBytes(c.size, 1);
  ASSERT_EQ(Tessel_GetNetServiceConfigInfo(received.data(), c.service, kDevice), TESSEL_OK);
  EXPECT_EQ(device.calls.back().command, written.command);
  EXPECT_TRUE(received == original);
}

TEST_P(NetService, AShortAnswerIsMalformed) {
  const ServiceCase& c = GetParam();
  Bytes record(c.size);
  ASSERT_EQ(Tessel_SaveNetServiceConfigInfo(record.data(), c.service, kDevice), TESSEL_OK);
  device.answerSizes[device.calls.back().command] = c.size - 1;
  EXPECT_EQ(Tessel_GetNetServiceConfigInfo(record.data(), c.service, kDevice), TESSEL_ERR_MALFORMED);
}

INSTANTIATE_TEST_SUITE_P(Every, NetService, testing::ValuesIn(kServices), serviceName);

TEST(NetServiceNumbers, EachServiceHasItsOwnRecordAndUnknownNumbersAreRefused) {
  FakeConfigDevice device(kDevice);
  std::set<uint32_t> commands;
  for (const ServiceCase& c : kServices) {
    Bytes record(c.size);
    ASSERT_EQ(Tessel_SaveNetServiceConfigInfo(record.data(), c.service, kDevice), TESSEL_OK);
    commands.insert(device.calls.back().command);
  }
  EXPECT_EQ(commands.size(), std::size(kServices));
  device.calls.clear();
  uint8_t record[16384] = {};
  for (int32_t unknown : {1, 4, 7, 46, 1000, 1004, -1, 99999}) {
    EXPECT_EQ(Tessel_NetServiceRecordSize(unknown), 0u) << unknown;
    EXPECT_EQ(Tessel_GetNetServiceConfigInfo(record, unknown, kDevice), TESSEL_ERR_PARAM) << unknown;
    EXPECT_EQ(Tessel_SaveNetServiceConfigInfo(record, unknown, kDevice), TESSEL_ERR_PARAM) << unknown;
  }
  EXPECT_EQ(Tessel_GetNetServiceConfigInfo(nullptr, 0, kDevice), TESSEL_ERR_PARAM);
  EXPECT_TRUE(device.calls.empty());
}

// ------------------------------------------------------------ special members

TEST(TypedOperations, AnAlarmInputSelectorOtherThanLocalOrCamerasIsRefused) {
  FakeConfigDevice device(kDevice);
  ALARM_IN_CONFIG_INFO record{};
  EXPECT_EQ(Tessel_GetAlarmInConfigInfo(&record, 2, 0, kDevice), TESSEL_ERR_PARAM);
  EXPECT_EQ(Tessel_SaveAlarmInConfigInfo(&record, -1, 0, kDevice), TESSEL_ERR_PARAM);
  EXPECT_TRUE(device.calls.empty());
}

TEST(TypedOperations, DeletingSendsOneZeroFilledNameFieldCutOnACharacterBoundary) {
  FakeConfigDevice device(kDevice);
  ASSERT_EQ(Tessel_DeleteUserInfo("guard", kDevice), TESSEL_OK);
  Bytes expected(USER_NAME_SIZE, 0);
  std::memcpy(expected.data(), "guard", 5);
  EXPECT_TRUE(device.record(TESSEL_CMD_USER_DELETE) == expected);

  // 30 ASCII bytes and a two-byte character: 32 bytes do not fit a 31-byte name.
  const std::string longName = std::string(30, 'g') + "\xC3\xA9";
  ASSERT_EQ(Tessel_DeleteGroupInfo(longName.c_str(), kDevice), TESSEL_OK);
  const Bytes sent = device.record(TESSEL_CMD_GROUP_DELETE);
  ASSERT_EQ(sent.size(), size_t(USER_NAME_SIZE));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data())), std::string(30, 'g'));

  // A user record's name field that is full to its last byte is read no further.
  _USER_INFO user{};
  std::memset(user.name, 'n', sizeof user.name);
  std::memset(user.password, 'p', sizeof user.password);
  ASSERT_EQ(Tessel_DeleteUserInfo(user.name, kDevice), TESSEL_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(device.record(TESSEL_CMD_USER_DELETE).data())),
            std::string(USER_NAME_SIZE - 1, 'n'));
  EXPECT_EQ(Tessel_DeleteUserInfo(nullptr, kDevice), TESSEL_ERR_PARAM);
}

TEST(TypedOperations, AWifiSearchSendsTheParametersThenReadsTheResult) {
  FakeConfigDevice device(kDevice);
  SDK_NetWifiDeviceAll record{};
  record.count = 7;
  ASSERT_EQ(Tessel_SearchWifiDevices(&record, kDevice), TESSEL_OK);
  ASSERT_EQ(device.calls.size(), 2u);
  EXPECT_EQ(device.calls[0].kind, FakeConfigDevice::Kind::Set);
  EXPECT_EQ(device.calls[1].kind, FakeConfigDevice::Kind::Get);
  EXPECT_EQ(device.calls[1].size, 4484u);

  device.calls.clear();
  device.failures[TESSEL_CMD_WIFI_SEARCH] = -11306;
  EXPECT_EQ(Tessel_SearchWifiDevices(&record, kDevice), -11306);
  EXPECT_EQ(device.calls.size(), 1u) << "a refused search is not read";
}
