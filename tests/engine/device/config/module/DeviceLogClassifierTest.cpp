// The classification of device log items, as one table of keyword, data and
// the expected category, sub-type, subject and description.
#include <gtest/gtest.h>

#include "device/config/module/DeviceLogClassifier.h"

namespace {

struct Case {
  const char* keyword;
  const char* data;
  int category;
  int subType;
  const char* subject;
  const char* description;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.keyword << " / \"" << c.data << '"';
}

class ClassifyTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClassifyTest, GivesCategorySubTypeSubjectAndDescription) {
  const Case& c = GetParam();
  const DeviceLogClass r = DeviceLogClassifier::classify(c.keyword, c.data);
  EXPECT_EQ(r.category, c.category);
  EXPECT_EQ(r.subType, c.subType);
  EXPECT_EQ(r.subject, c.subject);
  EXPECT_EQ(r.description, c.description);
}

const Case kCases[] = {
    // System.
    {"ShutDown", "2024-01-02 10:00:00[Abnormal]", 1, 0, "", "Abnormal"},
    {"ShutDown", "2024-01-02 10:00:00[Normal]", 1, 0, "", "2024-01-02 10:00:00"},
    {"ShutDown", "user,by hand", 1, 0, "user", "by hand"},
    {"ShutDown", "plain", 1, 0, "", "plain"},
    {"TimeChanged", "x", 1, 1, "", "TimeChanged"},
    {"ModifyTime", "x", 1, 2, "", "TimeChanged"},
    {"RecoverTime", "x", 1, 3, "", "RecoverTime"},
    {"NTP", "x", 1, 4, "", "ServerError"},
    {"ClearLog", "admin", 1, 5, "", "admin"},
    {"Reboot", "remote reboot", 1, 6, "", "remote reboot"},
    {"Upgrade", "firmware", 1, 7, "", "firmware"},
    {"Update", "x", 1, 8, "", "UpdateFailed"},
    {"SetTime", "now", 1, 9, "", "now"},
    {"NatServer", "Update host ip 1.2.3.4", 1, 10, "&Update host ip", ""},
    {"NatServer", "Reboot for update host ip", 1, 10, "&Reboot for update host ip", ""},
    {"NatServer", "Register Status switch on", 1, 10, "&Register Status switch", ""},
    {"NatServer", "something else", 1, 10, "", ""},
    {"SaveSystemState", "ok", 1, 11, "", "ok"},
    // Configuration.
    {"SaveConfig", "Encode:main stream", 2, 0, "Encode", ":main stream"},
    {"SaveConfig", "Network", 2, 0, "", "Network"},
    // Storage.
    {"SetDriverType", "disk 1,ReadWrite", 3, 0, "ReadWrite", "ReadWrite"},
    {"SetDriverType", "disk 1", 3, 0, "", ""},
    {"ClearDriver", "x", 3, 1, "", "ClearDriver"},
    {"DiskOver", "x", 3, 2, "", "DiskOver"},
    {"DiskChanged", "x", 3, 3, "", "DiskChanged"},
    {"StorageDeviceError", "x", 3, 4, "", "StorageDeviceError"},
    // Alarm events: 15 sub-types per phase, the alarm's index added.
    {"EventStart", "MotionDetect,3", 4, 3, "", ",3"},
    {"EventStart", "LocalAlarm", 4, 0, "", ""},
    {"EventStart", "BlindDetect 2", 4, 5, "", " 2"},
    {"EventStop", "NetAbort", 4, 24, "", ""},
    {"EventStop", "VideoSplit with detail", 4, 21, "", ""},
    {"EventLatch", "FaceDetection", 4, 44, "", ""},
    {"EventLatch", "AlarmNet,1", 4, 31, "", ",1"},
    {"EventStart", "Unknown alarm", 4, 0, "", ""},
    // An empty data text begins with every name: the first one.
    {"EventStop", "", 4, 15, "", ""},
    // Recording.
    {"Record", "Manual,channel 1", 5, 0, "", "channel 1"},
    {"Record", "Timing,channel 2", 5, 1, "", "channel 2"},
    {"Record", "Close,channel 3", 5, 2, "", "channel 3"},
    {"Record", "Close", 5, 2, "", ""},
    // Users.
    {"LogIn", "admin,from 127.0.0.1", 6, 0, "admin", "from 127.0.0.1"},
    {"Login", "admin", 6, 0, "", "admin"},
    {"Login", "guest,203", 6, 0, "guest", "UseNameorPasswordiserrror!"},
    {"Login", "guest,204", 6, 0, "guest", "UseNameorPasswordiserrror!"},
    {"Login", "guest,205", 6, 0, "guest", "Userislocked!"},
    {"Login", "guest,206", 6, 0, "guest", "Ipaddressintheblacklist!"},
    {"Login", "guest,207", 6, 0, "guest", "Userhaslanded!"},
    {"Login", "guest,208", 6, 0, "guest", "208"},
    {"Login", "guest,2031", 6, 0, "guest", "2031"},
    {"Logout", "admin,by user", 6, 1, "admin", "LogOut"},
    {"LogOut", "admin", 6, 1, "", "admin"},
    {"AccountRestore", "x", 6, 2, "", "AccountManual"},
    {"AddUser", "bob", 6, 3, "", "bob"},
    {"ModifyUser", "bob", 6, 4, "", "bob"},
    {"DeleteUser", "bob", 6, 5, "", "bob"},
    {"ModifyPassword", "bob", 6, 6, "", "bob"},
    {"AddGroup", "staff", 6, 7, "", "staff"},
    {"DeleteGroup", "staff", 6, 8, "", "staff"},
    {"ModifyGroup", "staff", 6, 9, "", "staff"},
    // Files.
    {"FileAccessError", "Read /a", 7, 0, "", "ReadFileFailed"},
    {"FileAccessError", "Write /a", 7, 0, "", "IWriteFileFailed"},
    {"FileAccessError", "Delete /a", 7, 0, "", "DeleteFileFailed"},
    {"FileAccessError", "Open /a", 7, 0, "", ""},
    {"FileSearch", "2024-1-2 3:04:05, 1, *", 7, 1, "", "SearchAll"},
    {"FileSearch", "2024-1-2 3:04:05, 1, ?", 7, 1, "", "SearchAll"},
    {"FileSearch", "2024-1-2 3:04:05, 1, A", 7, 1, "", "SearchAlarm"},
    {"FileSearch", "2024-1-2 3:04:05, 1, H", 7, 1, "", "SearchHand"},
    {"FileSearch", "2024-1-2 3:04:05, 1, M", 7, 1, "", "SearchDetect"},
    {"FileSearch", "2024-1-2 3:04:05, 1, Z", 7, 1, "", ""},
    {"FileSearch", "admin,all files", 7, 1, "admin", "all files"},
    {"FileAccess", "PlayBack,ch1", 7, 2, "PlayBack", "PlayBack"},
    {"FileAccess", "Download,ch1", 7, 2, "Download", "Download"},
    {"FileAccess", "Copy,ch1", 7, 2, "", ""},
    {"FileAccess", "Backup", 7, 2, "", "Backup"},
    // Anything else.
    {"Alarm", "channel 0 event 1", 8, 0, "", "channel 0 event 1"},
    {"", "a,b,c", 8, 0, "a", "b,c"},
};

INSTANTIATE_TEST_SUITE_P(Keywords, ClassifyTest, ::testing::ValuesIn(kCases));

TEST(DeviceLogClassifierTest, DataLosesEveryPercentSign) {
  EXPECT_EQ(DeviceLogClassifier::cleanData("50% of 100%,done"), "50 of 100,done");
  EXPECT_EQ(DeviceLogClassifier::cleanData("%%%"), "");
  const DeviceLogClass r =
      DeviceLogClassifier::classify("Logout", DeviceLogClassifier::cleanData("ad%min,%s"));
  EXPECT_EQ(r.subject, "admin");
}

TEST(DeviceLogClassifierTest, BeginsWithComparesTheShorterLength) {
  EXPECT_TRUE(DeviceLogClassifier::beginsWith("MotionDetect,1", "MotionDetect"));
  EXPECT_TRUE(DeviceLogClassifier::beginsWith("Motion", "MotionDetect"));
  EXPECT_TRUE(DeviceLogClassifier::beginsWith("", "LocalAlarm"));
  EXPECT_FALSE(DeviceLogClassifier::beginsWith("Motion", "LocalAlarm"));
}

}  // namespace
