// File names of the local recordings, the device-alarm type names and the
// record-file notice.
#include <gtest/gtest.h>

#include "core/EngineVocabulary.h"
#include "core/util/RecordPaths.h"
#include "modules/monitor/RecordFileNotice.h"
#include "modules/monitor/RecordNaming.h"

namespace {

// The 7 milliseconds show that the last part of a name is padded to three digits, as 007.
const QDateTime kNow(QDate(2024, 1, 31), QTime(23, 59, 58, 7));

// The vendor number decides the extension, and not alike for both kinds: vendor 7 gets .avi for a
// plan and .h264 for an alarm. The plan's .avi names also put an underscore between date and time,
// which its .h264 names lack.
TEST(RecordNaming, FileNamesByKindAndVendor) {
  EXPECT_EQ(RecordNaming::manualFileName(kNow), "20240131235958007.avi");
  for (int vendor : {0, 1, 7, 8, 9, 10})
    EXPECT_EQ(RecordNaming::planFileName(vendor, kNow), "20240131_235958007.avi");
  for (int vendor : {5, 6, 11}) EXPECT_EQ(RecordNaming::planFileName(vendor, kNow), "20240131235958007.h264");
  for (int vendor : {0, 1, 8, 9, 10})
    EXPECT_EQ(RecordNaming::alarmFileName(vendor, kNow), "20240131235958007.avi");
  for (int vendor : {5, 7}) EXPECT_EQ(RecordNaming::alarmFileName(vendor, kNow), "20240131235958007.h264");
  EXPECT_EQ(RecordNaming::deviceAlarmFileName(2, kNow), "Motion Detect_20240131235958007.avi");
}

TEST(RecordNaming, EveryAlarmTypeHasANameAndUnknownTypesAGenericOne) {
  const char* names[] = {"Video Loss", "Exteranl",   "Motion Detect", "VideoAnalyse", "Video Blind",
                         "Disk  Full", "Disk Error", "Blur Check",    "Human Detect"};
  // The position in the list is the alarm type, so the list needs an entry for every type below
  // kNamedAlarmTypes or this loop reads past its end.
  for (int type = 0; type < RecordNaming::kNamedAlarmTypes; ++type)
    EXPECT_EQ(RecordNaming::alarmTypeName(type), names[type]);
  EXPECT_EQ(RecordNaming::alarmTypeName(9), "Alarm9");
  EXPECT_EQ(RecordNaming::alarmTypeName(-1), "Alarm-1");
  EXPECT_EQ(RecordNaming::alarmTypeName(1 << 30), "Alarm1073741824");
}

// Two conditions must hold for the switch: the flag is set and the name ends in .avi. A .h264 name
// stays as it is even with the flag.
TEST(RecordNaming, OnlyAnAviNameIsSwitchedToTheRawH265File) {
  EXPECT_EQ(RecordNaming::nameAfterStop("20240131_235958007.avi", true), "20240131_235958007.h265");
  EXPECT_EQ(RecordNaming::nameAfterStop("20240131_235958007.avi", false), "20240131_235958007.avi");
  EXPECT_EQ(RecordNaming::nameAfterStop("20240131235958007.h264", true), "20240131235958007.h264");
}

// Separators inside a name become underscores, so "../../etc" turns into the single folder name
// ".._.._etc". Channels count from zero but are shown from one: channel 3 gives Ch4.
TEST(RecordPaths, DeviceAndFileNamesStayInsideTheRecordFolder) {
  EXPECT_EQ(RecordPaths::channelFolder("/rec", 0, "front door"), "/rec/Ch1_front door");
  EXPECT_EQ(RecordPaths::channelFolder("/rec/", 3, "../../etc"), "/rec/Ch4_.._.._etc");
  EXPECT_EQ(RecordPaths::recordFilePath("/rec//x", 1, "a/b", "../f.avi"), "/rec/x/Ch2_a_b/.._f.avi");
}

// Device 7, channel 2 and window 11 land in words 11, 4 and 6. Words 5 and 7 carry the reason and
// the kind, and 12 and 13 the start and end.
TEST(RecordFileNotice, CarriesTheFileOfTheActivity) {
  RecordActivity a;
  a.start = 1000;
  a.end = 1180;
  a.fileName = "20240131235958007.avi";
  a.baseFolder = "/rec/Motion";
  const ClientEvent e =
      RecordFileNotice::build({7, 2, 11}, a, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kMotion);
  EXPECT_EQ(e.code(), BusCode::RecordFileNotice);
  EXPECT_EQ(e.kind(), MessageKind::Notification);
  EXPECT_EQ(e.word(4), 2);
  EXPECT_EQ(e.word(5), 1);
  EXPECT_EQ(e.word(6), 11);
  EXPECT_EQ(e.word(7), 2);
  EXPECT_EQ(e.word(11), 7);
  EXPECT_EQ(e.word(12), 1000);
  EXPECT_EQ(e.word(13), 1180);
  EXPECT_STREQ(e.payload(), "20240131235958007.avi");
  EXPECT_STREQ(e.text2(), "/rec/Motion");
}

}  // namespace
