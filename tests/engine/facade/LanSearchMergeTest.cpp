#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "facade/LanSearchMerge.h"

namespace {

Kelm_LanDeviceInfo answer(const char* ip, const char* mac, const char* serial, int vendor) {
  Kelm_LanDeviceInfo r = Kelm_DefaultLanDeviceInfo();
  std::strncpy(r.IPAddress, ip, sizeof r.IPAddress - 1);
  std::strncpy(r.MAC, mac, sizeof r.MAC - 1);
  std::strncpy(r.SerialNo, serial, sizeof r.SerialNo - 1);
  r.Vendor = vendor;
  return r;
}

std::vector<std::string> summary(const std::vector<Kelm_LanDeviceInfo>& v) {
  std::vector<std::string> out;
  for (const auto& r : v) out.push_back(std::string(r.IPAddress) + "/" + std::to_string(r.Vendor));
  return out;
}

constexpr const char* kMac = "00:11:22:33:44:55";

}  // namespace

TEST(LanSearchMergeTest, TimeSplitByKind) {
  struct Row {
    int time, kind, sdk, onvif;
  } rows[] = {{4000, 0, 2000, 1000}, {4000, 1, 4000, 2000}, {4000, 2, 4000, 2000}, {3001, 0, 1500, 750}};
  for (const Row& r : rows) {
    const auto t = LanSearchMerge::splitTime(r.time, r.kind);
    EXPECT_EQ(t.sdkMs, r.sdk) << r.time << "/" << r.kind;
    EXPECT_EQ(t.onvifMs, r.onvif) << r.time << "/" << r.kind;
  }
}

TEST(LanSearchMergeTest, SameMacKeepsTheSdkAnswerInEitherOrder) {
  const Kelm_LanDeviceInfo sdk = answer("10.0.0.2", kMac, "S1", 8);
  const Kelm_LanDeviceInfo macOnly = answer("10.0.0.3", kMac, "", 3);
  const Kelm_LanDeviceInfo forward[] = {sdk, macOnly};
  const Kelm_LanDeviceInfo reverse[] = {macOnly, sdk};
  EXPECT_EQ(summary(LanSearchMerge::merge(forward, 2)), std::vector<std::string>{"10.0.0.2/8"});
  EXPECT_EQ(summary(LanSearchMerge::merge(reverse, 2)), std::vector<std::string>{"10.0.0.2/8"});
}

TEST(LanSearchMergeTest, LaterAnswersReplaceEarlierOnesOfTheSameKey) {
  const Kelm_LanDeviceInfo rows[] = {
      answer("10.0.0.5", kMac, "S1", 0),
      answer("10.0.0.6", kMac, "S1", 1),  // same MAC: the later one
      answer("10.0.0.7", "", "SER", 1),
      answer("10.0.0.8", "", "SER", 5),            // same serial: the later one
      answer("10.0.0.9", "", "", 0),               // no MAC, no serial: dropped
      answer("10.0.0.4", "00:11:22", "SHORT", 0),  // short MAC: keyed by serial
  };
  EXPECT_EQ(summary(LanSearchMerge::merge(rows, 6)),
            (std::vector<std::string>{"10.0.0.4/0", "10.0.0.6/1", "10.0.0.8/5"}));
}

TEST(LanSearchMergeTest, OrderIsPlainTextOrderOfTheAddress) {
  const Kelm_LanDeviceInfo rows[] = {answer("192.168.1.9", "", "A", 0), answer("192.168.1.10", "", "B", 0),
                                     answer("10.1.1.1", "", "C", 0)};
  EXPECT_EQ(summary(LanSearchMerge::merge(rows, 3)),
            (std::vector<std::string>{"10.1.1.1/0", "192.168.1.10/0", "192.168.1.9/0"}));
}

TEST(LanSearchMergeTest, KeysByVendor) {
  struct Row {
    int vendor;
    const char* key;
  } rows[] = {{0, "SER_00:11:22:33:44:55"},
              {8, "SER_00:11:22:33:44:55"},
              {9, "SER_00:11:22:33:44:55"},
              {10, "SER_00:11:22:33:44:55"},
              {1, "SER_SER"},
              {5, "SER_SER"},
              {3, "00:11:22:33:44:55_00:11:22:33:44:55"},
              {2, ""},
              {7, ""}};
  for (const Row& r : rows) {
    EXPECT_EQ(LanSearchMerge::lanKey(answer("1.2.3.4", kMac, "SER", r.vendor)), QByteArray(r.key))
        << "vendor " << r.vendor;
  }
}
