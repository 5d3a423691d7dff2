// The interface records are copied whole between the engine and the program
// and filled field by field from device answers, so a field that moves breaks
// both sides silently. Each record is checked against its field offsets:
// records without a pointer at their historical offsets, records with a
// pointer at the historical offsets up to the pointer and 4 bytes further
// after it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "KelmRecords.h"

namespace {

struct Field {
  const char* name;
  size_t actual;
  size_t expected;
};

struct RecordLayout {
  const char* record;
  size_t size;
  size_t expectedSize;
  std::vector<Field> fields;
};

#define FIELD(T, member, offset) \
  Field { #member, offsetof(T, member), offset }

// Pointer widening on a 64-bit build: fields after a pointer move by this much.
constexpr size_t kWiden = sizeof(void*) - 4;

std::vector<RecordLayout> layouts() {
  return {
      {"Kelm_DeviceInfo",
       sizeof(Kelm_DeviceInfo),
       504 + kWiden,
       {FIELD(Kelm_DeviceInfo, ID, 0),
        FIELD(Kelm_DeviceInfo, GroupID, 4),
        FIELD(Kelm_DeviceInfo, Name, 8),
        FIELD(Kelm_DeviceInfo, Address, 72),
        FIELD(Kelm_DeviceInfo, UserName, 136),
        FIELD(Kelm_DeviceInfo, Password, 200),
        FIELD(Kelm_DeviceInfo, MAC, 264),
        FIELD(Kelm_DeviceInfo, CloudID, 296),
        FIELD(Kelm_DeviceInfo, LoginFlag, 360),
        FIELD(Kelm_DeviceInfo, Port, 364),
        FIELD(Kelm_DeviceInfo, AnalogChan, 368),
        FIELD(Kelm_DeviceInfo, DigitalChan, 372),
        FIELD(Kelm_DeviceInfo, AlarmInputChan, 376),
        FIELD(Kelm_DeviceInfo, AlarmChan, 380),
        FIELD(Kelm_DeviceInfo, LoginResult, 384),
        FIELD(Kelm_DeviceInfo, LoginType, 388),
        FIELD(Kelm_DeviceInfo, LoginHandle, 392),
        FIELD(Kelm_DeviceInfo, DeviceType, 396),
        FIELD(Kelm_DeviceInfo, Vendor, 400),
        FIELD(Kelm_DeviceInfo, LoginMode, 404),
        FIELD(Kelm_DeviceInfo, ImportMarker, 408),
        FIELD(Kelm_DeviceInfo, SubLoginHandle1, 412),
        FIELD(Kelm_DeviceInfo, SubLoginHandle2, 416),
        FIELD(Kelm_DeviceInfo, UpgradeHandle, 420),
        FIELD(Kelm_DeviceInfo, Capability, 424),
        FIELD(Kelm_DeviceInfo, OemStatus, 428),
        FIELD(Kelm_DeviceInfo, DeviceText, 432 + kWiden),
        FIELD(Kelm_DeviceInfo, RefCount, 496 + kWiden),
        FIELD(Kelm_DeviceInfo, Released, 500 + kWiden)}},
      {"OemDeviceStatusInfo", sizeof(OemDeviceStatusInfo), 232, {FIELD(OemDeviceStatusInfo, Version, 168)}},
      {"Kelm_DeviceGroupInfo",
       sizeof(Kelm_DeviceGroupInfo),
       76,
       {FIELD(Kelm_DeviceGroupInfo, ID, 0), FIELD(Kelm_DeviceGroupInfo, ParentID, 4),
        FIELD(Kelm_DeviceGroupInfo, Reserved, 8), FIELD(Kelm_DeviceGroupInfo, Name, 12)}},
      {"Kelm_LanDeviceInfo",
       sizeof(Kelm_LanDeviceInfo),
       556,
       {FIELD(Kelm_LanDeviceInfo, HostName, 0),      FIELD(Kelm_LanDeviceInfo, IPAddress, 64),
        FIELD(Kelm_LanDeviceInfo, SubMask, 80),      FIELD(Kelm_LanDeviceInfo, Gateway, 96),
        FIELD(Kelm_LanDeviceInfo, SerialNo, 112),    FIELD(Kelm_LanDeviceInfo, MAC, 176),
        FIELD(Kelm_LanDeviceInfo, TCPPort, 208),     FIELD(Kelm_LanDeviceInfo, NetWords, 212),
        FIELD(Kelm_LanDeviceInfo, NetByte, 240),     FIELD(Kelm_LanDeviceInfo, Vendor, 244),
        FIELD(Kelm_LanDeviceInfo, DeviceType, 248),  FIELD(Kelm_LanDeviceInfo, Word252, 252),
        FIELD(Kelm_LanDeviceInfo, ExtraText1, 256),  FIELD(Kelm_LanDeviceInfo, ExtraText2, 288),
        FIELD(Kelm_LanDeviceInfo, Zeroed328, 328),   FIELD(Kelm_LanDeviceInfo, Zeroed336, 336),
        FIELD(Kelm_LanDeviceInfo, ExtraText3, 346),  FIELD(Kelm_LanDeviceInfo, Zeroed386, 386),
        FIELD(Kelm_LanDeviceInfo, Description, 394), FIELD(Kelm_LanDeviceInfo, Model, 524)}},
      {"LanAddressConfig",
       sizeof(LanAddressConfig),
       720,
       {FIELD(LanAddressConfig, lanDevInfo, 0), FIELD(LanAddressConfig, UserName, 556),
        FIELD(LanAddressConfig, Password, 620), FIELD(LanAddressConfig, HostMAC, 684),
        FIELD(LanAddressConfig, Flag, 716)}},
      {"Kelm_UserInfo",
       sizeof(Kelm_UserInfo),
       144,
       {FIELD(Kelm_UserInfo, ID, 0), FIELD(Kelm_UserInfo, Name, 4), FIELD(Kelm_UserInfo, Password, 68),
        FIELD(Kelm_UserInfo, AccountType, 132), FIELD(Kelm_UserInfo, Type, 136),
        FIELD(Kelm_UserInfo, Right, 140)}},
      {"Kelm_LogInfo",
       sizeof(Kelm_LogInfo),
       376,
       {FIELD(Kelm_LogInfo, LogType, 0), FIELD(Kelm_LogInfo, SubLogType, 4), FIELD(Kelm_LogInfo, Year, 8),
        FIELD(Kelm_LogInfo, Month, 12), FIELD(Kelm_LogInfo, Day, 16), FIELD(Kelm_LogInfo, Hour, 24),
        FIELD(Kelm_LogInfo, Minute, 28), FIELD(Kelm_LogInfo, Second, 32), FIELD(Kelm_LogInfo, DeviceID, 40),
        FIELD(Kelm_LogInfo, ChannelID, 44), FIELD(Kelm_LogInfo, DeviceName, 48),
        FIELD(Kelm_LogInfo, RowID, 112), FIELD(Kelm_LogInfo, Info, 116), FIELD(Kelm_LogInfo, Status, 372)}},
      {"Kelm_RecordInfo",
       sizeof(Kelm_RecordInfo),
       160,
       {FIELD(Kelm_RecordInfo, DeviceID, 0), FIELD(Kelm_RecordInfo, Channel, 4),
        FIELD(Kelm_RecordInfo, Window, 8), FIELD(Kelm_RecordInfo, Origin, 12),
        FIELD(Kelm_RecordInfo, TempPicture, 16), FIELD(Kelm_RecordInfo, RecordType, 20),
        FIELD(Kelm_RecordInfo, DeviceWord, 24), FIELD(Kelm_RecordInfo, FileSize, 28),
        FIELD(Kelm_RecordInfo, Provider, 32), FIELD(Kelm_RecordInfo, FileName, 36),
        FIELD(Kelm_RecordInfo, StartTime, 144), FIELD(Kelm_RecordInfo, EndTime, 152)}},
      {"TimeDownloadRequest",
       sizeof(TimeDownloadRequest),
       144,
       {FIELD(TimeDownloadRequest, DeviceID, 0), FIELD(TimeDownloadRequest, Channel, 4),
        FIELD(TimeDownloadRequest, RecordType, 8), FIELD(TimeDownloadRequest, BeginTime, 16),
        FIELD(TimeDownloadRequest, EndTime, 24), FIELD(TimeDownloadRequest, FileName, 32)}},
      {"LocalRecordFileEntry",
       sizeof(LocalRecordFileEntry),
       416,
       {FIELD(LocalRecordFileEntry, DeviceID, 0), FIELD(LocalRecordFileEntry, IsLocal, 4),
        FIELD(LocalRecordFileEntry, IsPicture, 5), FIELD(LocalRecordFileEntry, RecordType, 16),
        FIELD(LocalRecordFileEntry, Channel, 17), FIELD(LocalRecordFileEntry, Window, 18),
        FIELD(LocalRecordFileEntry, StartTime, 20), FIELD(LocalRecordFileEntry, EndTime, 24),
        FIELD(LocalRecordFileEntry, FilePath, 28), FIELD(LocalRecordFileEntry, FileSize, 136),
        FIELD(LocalRecordFileEntry, DeviceAddress, 140)}},
      {"LocalRecordSettings",
       sizeof(LocalRecordSettings),
       16 + KELM_MAX_RECORD_DISKS * KELM_DISK_PATH_LEN,
       {FIELD(LocalRecordSettings, LeaveSpace, 0), FIELD(LocalRecordSettings, PackageTime, 4),
        FIELD(LocalRecordSettings, IsCover, 8), FIELD(LocalRecordSettings, DiskCount, 12),
        FIELD(LocalRecordSettings, Disks, 16)}},
      {"WindowRecordPlan",
       sizeof(WindowRecordPlan),
       24,
       {FIELD(WindowRecordPlan, Wnd, 0), FIELD(WindowRecordPlan, Enable, 4),
        FIELD(WindowRecordPlan, DaysOfWeek, 6), FIELD(WindowRecordPlan, Begin, 8),
        FIELD(WindowRecordPlan, End, 12), FIELD(WindowRecordPlan, bDaysWeek, 16),
        FIELD(WindowRecordPlan, bMon, 17), FIELD(WindowRecordPlan, bWedn, 19),
        FIELD(WindowRecordPlan, bSun, 23)}},
      {"Kelm_RecordPlanDevice",
       sizeof(Kelm_RecordPlanDevice),
       464,
       {FIELD(Kelm_RecordPlanDevice, ID, 0), FIELD(Kelm_RecordPlanDevice, DeviceID, 4),
        FIELD(Kelm_RecordPlanDevice, Name, 8), FIELD(Kelm_RecordPlanDevice, Address, 72),
        FIELD(Kelm_RecordPlanDevice, Port, 136), FIELD(Kelm_RecordPlanDevice, CloudID, 140),
        FIELD(Kelm_RecordPlanDevice, MAC, 204), FIELD(Kelm_RecordPlanDevice, UserName, 236),
        FIELD(Kelm_RecordPlanDevice, Password, 300), FIELD(Kelm_RecordPlanDevice, RecordChannel, 364),
        FIELD(Kelm_RecordPlanDevice, ChannelName, 368), FIELD(Kelm_RecordPlanDevice, StreamType, 432),
        FIELD(Kelm_RecordPlanDevice, DeviceType, 436), FIELD(Kelm_RecordPlanDevice, LoginType, 440),
        FIELD(Kelm_RecordPlanDevice, VendorType, 444), FIELD(Kelm_RecordPlanDevice, AlarmRecordLen, 448),
        FIELD(Kelm_RecordPlanDevice, RecordLen, 452), FIELD(Kelm_RecordPlanDevice, RecordMode, 456),
        FIELD(Kelm_RecordPlanDevice, RecordType, 460)}},
      {"Kelm_RecordPlanTime",
       sizeof(Kelm_RecordPlanTime),
       540,
       {FIELD(Kelm_RecordPlanTime, DeviceID, 0), FIELD(Kelm_RecordPlanTime, Channel, 4),
        FIELD(Kelm_RecordPlanTime, Days[0].PeriodNum, 8),
        FIELD(Kelm_RecordPlanTime, Days[0].Periods[0].RecordType, 12),
        FIELD(Kelm_RecordPlanTime, Days[0].Periods[0].StartTime, 16),
        FIELD(Kelm_RecordPlanTime, Days[0].Periods[0].EndTime, 20),
        FIELD(Kelm_RecordPlanTime, Days[0].Periods[5].EndTime, 8 + 12 + 12 * 5),
        FIELD(Kelm_RecordPlanTime, Days[6].PeriodNum, 8 + 76 * 6)}},
      {"Kelm_TimeSection",
       sizeof(Kelm_TimeSection),
       28,
       {FIELD(Kelm_TimeSection, enable, 0), FIELD(Kelm_TimeSection, startHour, 4),
        FIELD(Kelm_TimeSection, startMinute, 8), FIELD(Kelm_TimeSection, startSecond, 12),
        FIELD(Kelm_TimeSection, endHour, 16), FIELD(Kelm_TimeSection, endMinute, 20),
        FIELD(Kelm_TimeSection, endSecond, 24)}},
      {"AlarmTypeSetting",
       sizeof(AlarmTypeSetting),
       304,
       {FIELD(AlarmTypeSetting, Type, 0), FIELD(AlarmTypeSetting, Enable, 4),
        FIELD(AlarmTypeSetting, Sound, 5), FIELD(AlarmTypeSetting, MaxWnd, 6),
        FIELD(AlarmTypeSetting, WndAlarmTip, 7), FIELD(AlarmTypeSetting, CatchPicEnable, 8),
        FIELD(AlarmTypeSetting, RecordEnable, 9), FIELD(AlarmTypeSetting, ShowVideo, 10),
        FIELD(AlarmTypeSetting, ShowTime, 12), FIELD(AlarmTypeSetting, RecordTime, 16),
        FIELD(AlarmTypeSetting, CatchPicNum, 20), FIELD(AlarmTypeSetting, IgnoredSecond, 24),
        FIELD(AlarmTypeSetting, _nBeginTime, 28), FIELD(AlarmTypeSetting, _nEndTime, 32),
        FIELD(AlarmTypeSetting, PTZType, 40), FIELD(AlarmTypeSetting, PTZParam, 44),
        FIELD(AlarmTypeSetting, SoundFile, 48)}},
      {"ChannelAlarmSettings",
       sizeof(ChannelAlarmSettings),
       3352,
       {FIELD(ChannelAlarmSettings, DevID, 0), FIELD(ChannelAlarmSettings, Channel, 4),
        FIELD(ChannelAlarmSettings, Settings[0], 8),
        FIELD(ChannelAlarmSettings, Settings[10], 8 + 304 * 10)}},
      {"Kelm_TourGroupInfo",
       sizeof(Kelm_TourGroupInfo),
       68,
       {FIELD(Kelm_TourGroupInfo, ID, 0), FIELD(Kelm_TourGroupInfo, Name, 4)}},
      {"ProjectWindow",
       sizeof(ProjectWindow),
       16,
       {FIELD(ProjectWindow, isValid, 0), FIELD(ProjectWindow, DeviceID, 4), FIELD(ProjectWindow, Channel, 8),
        FIELD(ProjectWindow, Stream, 12)}},
      {"Kelm_ProjectInfo",
       sizeof(Kelm_ProjectInfo),
       1104,
       {FIELD(Kelm_ProjectInfo, TourIndex, 0), FIELD(Kelm_ProjectInfo, GroupID, 4),
        FIELD(Kelm_ProjectInfo, Name, 8), FIELD(Kelm_ProjectInfo, StayTime, 72),
        FIELD(Kelm_ProjectInfo, Windows, 76), FIELD(Kelm_ProjectInfo, Windows[63], 76 + 16 * 63),
        FIELD(Kelm_ProjectInfo, WindowMode, 1100)}},
      {"ViewProjectInfo",
       sizeof(ViewProjectInfo),
       1100,
       {FIELD(ViewProjectInfo, ProjectID, 0), FIELD(ViewProjectInfo, Name, 4),
        FIELD(ViewProjectInfo, Reserved, 68), FIELD(ViewProjectInfo, WindowMode, 72),
        FIELD(ViewProjectInfo, Windows, 76), FIELD(ViewProjectInfo, Windows[63], 76 + 16 * 63)}},
      {"StreamFrameInfo",
       sizeof(StreamFrameInfo),
       52 + kWiden,
       {FIELD(StreamFrameInfo, Payload, 4), FIELD(StreamFrameInfo, Year, 12 + kWiden),
        FIELD(StreamFrameInfo, Month, 16 + kWiden), FIELD(StreamFrameInfo, Day, 20 + kWiden),
        FIELD(StreamFrameInfo, Hour, 24 + kWiden), FIELD(StreamFrameInfo, Minute, 28 + kWiden),
        FIELD(StreamFrameInfo, Second, 32 + kWiden), FIELD(StreamFrameInfo, FrameRate, 44 + kWiden),
        FIELD(StreamFrameInfo, Width, 48 + kWiden), FIELD(StreamFrameInfo, Height, 50 + kWiden)}},
      {"AudioCaptureFormat",
       sizeof(AudioCaptureFormat),
       16,
       {FIELD(AudioCaptureFormat, SampleRate, 0), FIELD(AudioCaptureFormat, Channels, 4),
        FIELD(AudioCaptureFormat, BitsPerSample, 8), FIELD(AudioCaptureFormat, BlockBytes, 12)}},
      {"Kelm_AIFaceInfo_CV_Face",
       sizeof(Kelm_AIFaceInfo_CV_Face),
       4764,
       {FIELD(Kelm_AIFaceInfo_CV_Face, CV_Rect_score, 16), FIELD(Kelm_AIFaceInfo_CV_Face, FaceID, 40),
        FIELD(Kelm_AIFaceInfo_CV_Face, CV_Attribute_male_count, 68),
        FIELD(Kelm_AIFaceInfo_CV_Face, points_array, 72),
        FIELD(Kelm_AIFaceInfo_CV_Face, points_wholearray, 120), FIELD(Kelm_AIFaceInfo_CV_Face, score, 664),
        FIELD(Kelm_AIFaceInfo_CV_Face, Data, 668)}},
      {"Kelm_UpdateInfo",
       sizeof(Kelm_UpdateInfo),
       1184,
       {FIELD(Kelm_UpdateInfo, Version, 0), FIELD(Kelm_UpdateInfo, Name, 32),
        FIELD(Kelm_UpdateInfo, Description, 160)}},
      {"DIGIT_CHANNEL_CONFIG_INFO", sizeof(DIGIT_CHANNEL_CONFIG_INFO), 1239336, {}},
  };
}

#undef FIELD

TEST(RecordLayout, SizesAndFieldOffsetsMatchTheInterface) {
  for (const RecordLayout& layout : layouts()) {
    EXPECT_EQ(layout.size, layout.expectedSize) << layout.record;
    for (const Field& f : layout.fields) EXPECT_EQ(f.actual, f.expected) << layout.record << "::" << f.name;
  }
}

// Records with a pointer are packed to 4 bytes, so the pointer sits at its
// historical offset instead of being pushed to the next multiple of 8.
TEST(RecordLayout, PointerRecordsArePackedToFourBytes) {
  EXPECT_EQ(alignof(Kelm_DeviceInfo), 4u);
  EXPECT_EQ(alignof(StreamFrameInfo), 4u);
}

// The documented initial values are what stores and pages build on.
TEST(RecordDefaults, DeviceRecordDefaults) {
  const Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  EXPECT_EQ(d.ID, 0);
  EXPECT_EQ(d.Port, KELM_DEFAULT_DEVICE_PORT);
  EXPECT_EQ(d.DeviceType, 2);
  EXPECT_EQ(d.RefCount, 1);
  EXPECT_EQ(d.Released, 0);
  const OemDeviceStatusInfo* oem = d.OemStatus;  // packed member: read by value
  EXPECT_EQ(oem, nullptr);
  EXPECT_STREQ(d.UserName, "");
}

TEST(RecordDefaults, GroupLanAndSettingsDefaults) {
  EXPECT_EQ(Kelm_DefaultDeviceGroupInfo().Reserved, -1);
  EXPECT_EQ(Kelm_DefaultLanDeviceInfo().TCPPort, 34567);
  const LocalRecordSettings s = Kelm_DefaultLocalRecordSettings();
  EXPECT_EQ(s.LeaveSpace, 5000);
  EXPECT_EQ(s.PackageTime, 0);
  EXPECT_EQ(s.IsCover, 0);
  EXPECT_EQ(s.DiskCount, 0);
}

TEST(RecordDefaults, WindowPlanCoversEveryDayAllDaySwitchedOff) {
  const WindowRecordPlan p = Kelm_DefaultWindowRecordPlan();
  EXPECT_EQ(p.Enable, 0);
  EXPECT_EQ(p.DaysOfWeek, 1);
  EXPECT_EQ(p.Begin, 0);
  EXPECT_EQ(p.End, 86399);
  for (uint8_t day : {p.bDaysWeek, p.bMon, p.bTue, p.bWedn, p.bThur, p.bFri, p.bSat, p.bSun})
    EXPECT_EQ(day, 1);
}

TEST(RecordDefaults, AlarmSettingsEntriesCarryTheirTypeAndDefaults) {
  const ChannelAlarmSettings c = Kelm_DefaultChannelAlarmSettings();
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    const AlarmTypeSetting& a = c.Settings[t];
    SCOPED_TRACE(t);
    EXPECT_EQ(a.Type, t);
    EXPECT_EQ(a.Enable, 0);
    EXPECT_EQ(a.Sound, 1);
    EXPECT_EQ(a.ShowTime, 20);
    EXPECT_EQ(a.RecordTime, 20);
    EXPECT_EQ(a.IgnoredSecond, 5);
    EXPECT_EQ(a._nBeginTime, 0);
    EXPECT_EQ(a._nEndTime, 86399);
    EXPECT_EQ(a.SoundFile[0], '\0');
  }
}

}  // namespace
