#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "device/DeviceConnectionTypes.h"
#include "device/connection/DeviceLanguageTable.h"
#include "device/connection/IHostResolver.h"
#include "device/connection/JorixDeviceOps.h"
#include "device/connection/JorixLogin.h"
#include "device/connection/SdkAlarmEventMap.h"

TEST(DeviceLanguageTable, NamesGiveTheDeviceCodes) {
  const struct {
    const char* name;
    int code;
  } cases[] = {{"English", 0},        {"SimpChinese", 1},
               {"TradChinese", 2},    {"Italian", 3},
               {"Spanish", 4},        {"Japanese", 5},
               {"Russian", 6},        {"French", 7},
               {"German", 8},         {"Portugal", 9},
               {"Turkey", 10},        {"Poland", 11},
               {"Romanian", 12},      {"Hungarian", 13},
               {"Suomi", 14},         {"Korean", 16},
               {"Farsi", 17},         {"Thai", 19},
               {"Greek", 20},         {"Brazilian", 23},
               {"Portugues(Br)", 23}, {"Hebrew", 24},
               {"Arabic", 26},        {"Czech", 28},
               {"Bulgarian", 29},     {"", 0},
               {"Klingon", 0},        {"english", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DeviceLanguageTable::code(QString::fromUtf8(c.name)), c.code) << c.name;
}

TEST(SdkAlarmEventMap, EventsGiveAlarmTypes) {
  const int cases[][2] = {{1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 0},  {6, 4},  {25, 3},  {11, 6},
                          {12, 5}, {34, 7}, {39, 8}, {40, 9}, {7, 12}, {0, 12}, {-1, 12}, {100, 12}};
  for (const auto& c : cases) EXPECT_EQ(SdkAlarmEventMap::alarmType(c[0]), c[1]) << "event " << c[0];
}

TEST(JorixDeviceOps, TimeOutsByCommand) {
  const int gets[][2] = {{51, 10000}, {67, 10000}, {129, 10000},   {134, 15000},   {192, 15000},
                         {130, 3000}, {9, 3000},   {65534, 10000}, {65535, 30000}, {65536, 30000}};
  for (const auto& g : gets) EXPECT_EQ(JorixDeviceOps::getTimeoutMs(uint32_t(g[0])), g[1]) << g[0];
  const int sets[][3] = {{52, 0, 15000},    {134, 3, 15000}, {157, 0, 15000},
                         {161, 255, 15000}, {195, 0, 15000}, {33, 255, 2000},
                         {10, 255, 10000},  {10, 0, 5000},   {10, -1, 5000}};
  for (const auto& s : sets) EXPECT_EQ(JorixDeviceOps::setTimeoutMs(uint32_t(s[0]), s[1]), s[2]) << s[0];
}

TEST(JorixLogin, RefusedUserNames) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"guest", true},  {"666666", true},  {"default", true}, {"admin", false},
               {"Guest", false}, {"guest1", false}, {"", false},       {"defaul", false}};
  for (const auto& c : cases) {
    char field[64] = {};
    std::strncpy(field, c.name, sizeof field - 1);
    EXPECT_EQ(JorixLogin::isRefusedUserName(field, sizeof field), c.refused) << c.name;
  }
}

TEST(IHostResolver, DottedIpv4) {
  EXPECT_TRUE(IHostResolver::isDottedIpv4("127.0.0.1"));
  EXPECT_TRUE(IHostResolver::isDottedIpv4("192.168.1.10"));
  EXPECT_FALSE(IHostResolver::isDottedIpv4("localhost"));
  EXPECT_FALSE(IHostResolver::isDottedIpv4("::1"));
  EXPECT_FALSE(IHostResolver::isDottedIpv4("300.1.1.1"));
  EXPECT_FALSE(IHostResolver::isDottedIpv4(""));
}

// A failed SDK call never reads as success, whatever the SDK returned.
TEST(JorixDeviceOps, EngineCodeOfSdkResults) {
  EXPECT_EQ(JorixDeviceOps::engineCode(5), 1);
  EXPECT_EQ(JorixDeviceOps::engineCode(-11301), -7);
  EXPECT_EQ(JorixDeviceOps::engineCode(-10005), -4);
  // 0 with no error code left by the SDK (a fresh thread): unspecified failure.
  int zero = 99;
  std::thread([&] { zero = JorixDeviceOps::engineCode(0); }).join();
  EXPECT_EQ(zero, 0);
}
