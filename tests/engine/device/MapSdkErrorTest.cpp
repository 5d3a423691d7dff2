#include <gtest/gtest.h>

#include <optional>

#include "device/MapSdkError.h"

namespace {

// Every row of both tables; nullopt = not listed (0 after the printed line).
struct Row {
  int code;
  std::optional<int> sdk;
  std::optional<int> onvif;
};

const Row kRows[] = {
    {0, 1, std::nullopt},
    {5, 1, std::nullopt},
    {-1005, -41, std::nullopt},
    {-1012, -41, std::nullopt},
    {-1014, -25, std::nullopt},
    {-10000, -25, -11},
    {-10001, -11, std::nullopt},
    {-10002, -1, -1},
    {-10005, -4, -4},
    {-10006, std::nullopt, -17},
    {-10007, -2, std::nullopt},
    {-10012, std::nullopt, -3},
    {-10013, std::nullopt, -10},
    {-10015, std::nullopt, -18},
    {-10016, std::nullopt, -18},
    {-11000, -25, std::nullopt},
    {-11001, -25, std::nullopt},
    {-11200, -10, std::nullopt},
    {-11202, -10, std::nullopt},
    {-11201, -21, std::nullopt},
    {-11300, -15, -15},
    {-11301, -7, -7},
    {-11302, -8, -8},
    {-11303, -27, -27},
    {-11304, -28, -28},
    {-11306, -3, std::nullopt},
    {-11307, -3, std::nullopt},
    {-11314, -7, -7},
    {-11315, -7, -7},
    {-11318, -7, std::nullopt},
    {-11400, -100, std::nullopt},
    {-11401, -100, -100},
    {-11402, std::nullopt, -100},
    {-11404, -40, -41},
    {-11405, -41, -40},
    {-11613, -4, std::nullopt},
    {-12001, -4, std::nullopt},
    {-11700, -42, std::nullopt},
    {-11701, -43, std::nullopt},
    // Account answers pass as they are.
    {-1006, -1006, std::nullopt},
    {-1007, -1007, std::nullopt},
    {-1008, -1008, std::nullopt},
    {-1009, -1009, std::nullopt},
    {-1010, -1010, std::nullopt},
    {-1011, -1011, std::nullopt},
    {-1013, -1013, std::nullopt},
    {-1, std::nullopt, std::nullopt},
    {-11609, std::nullopt, std::nullopt},
    {-99999, std::nullopt, std::nullopt},
};

int mapQuiet(int code, int kind, std::string* printed) {
  testing::internal::CaptureStdout();
  int r = MapSdkError(code, kind);
  *printed = testing::internal::GetCapturedStdout();
  return r;
}

}  // namespace

TEST(MapSdkError, EveryRowOfBothTables) {
  for (const auto& row : kRows) {
    std::string printed;
    const int sdk = mapQuiet(row.code, 0, &printed);
    if (row.sdk) {
      EXPECT_EQ(sdk, *row.sdk) << "kind 0, code " << row.code;
      EXPECT_TRUE(printed.empty()) << "kind 0, code " << row.code;
    } else {
      EXPECT_EQ(sdk, 0) << "kind 0, code " << row.code;
      EXPECT_EQ(printed, "sdk untreased error = " + std::to_string(row.code) + "\n");
    }
    const int onvif = mapQuiet(row.code, 1, &printed);
    if (row.onvif) {
      EXPECT_EQ(onvif, *row.onvif) << "kind 1, code " << row.code;
      EXPECT_TRUE(printed.empty()) << "kind 1, code " << row.code;
    } else {
      EXPECT_EQ(onvif, 0) << "kind 1, code " << row.code;
      EXPECT_EQ(printed, "onvif sdk untreased error = " + std::to_string(row.code) + "\n");
    }
  }
}

TEST(MapSdkError, KindsEightAndNineShareTheDeviceSdkTable) {
  for (const auto& row : kRows) {
    if (!row.sdk) continue;
    std::string printed;
    EXPECT_EQ(mapQuiet(row.code, 8, &printed), *row.sdk) << row.code;
    EXPECT_EQ(mapQuiet(row.code, 9, &printed), *row.sdk) << row.code;
  }
}

TEST(MapSdkError, OtherKindsGiveZeroWithoutPrinting) {
  for (int kind : {2, 7, 10, -1}) {
    for (int code : {-11314, 0, 5, -99999}) {
      std::string printed;
      EXPECT_EQ(mapQuiet(code, kind, &printed), 0) << kind << " " << code;
      EXPECT_TRUE(printed.empty()) << kind << " " << code;
    }
  }
}
