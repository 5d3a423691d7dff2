// Exports that do no work still answer fixed values that the program tests
// (a capability of 3 enables vendor columns, 1 means a request was taken,
// -25 means "not supported"). They answer the same whether or not the
// engine runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KelmClient.h"

namespace {

struct FixedAnswer {
  const char* name;
  std::function<int()> call;
  int expected;
};

std::vector<FixedAnswer> fixedAnswers() {
  Kelm_LogInfo log{};
  return {
      {"GetVendorCap", [] { return Kelm_Client_GetVendorCap(); }, 3},
      {"GetPlatformCap", [] { return Kelm_Client_GetPlatformCap(); }, 3},
      {"RemoveGroupByName", [] { return Kelm_Client_RemoveGroupByName("group"); }, 0},
      {"QureyLocalRecordByWnd", [] { return Kelm_Client_QureyLocalRecordByWnd(1, 2, 3, 4, 5, 6, 7, 8); }, 0},
      {"QureyDeviceRecordByWnd", [] { return Kelm_Client_QureyDeviceRecordByWnd(1, 2, 3, 4, 5, 6, 7, 8); },
       0},
      {"GetAlarmArmConfig", [] { return Kelm_Client_GetAlarmArmConfig(1, 2, 3, 4); }, 0},
      {"SetAlarmArmConfig", [] { return Kelm_Client_SetAlarmArmConfig(1, 2, 3, 4); }, 0},
      {"TestIP", [] { return Kelm_Client_TestIP("127.0.0.1"); }, 0},
      {"WriteLocalLogInfo", [log] { return Kelm_Client_WriteLocalLogInfo(log); }, 0},
      {"AlarmDraw", [] { return Kelm_Client_AlarmDraw(3); }, 0},
      {"StartAlarmLink", [] { return Kelm_Client_StartAlarmLink(7); }, 1},
      {"StopAlarmLink", [] { return Kelm_Client_StopAlarmLink(); }, 1},
      {"UploadAlarm", [] { return Kelm_Client_UploadAlarm(1, 2); }, 1},
      {"GetCloudDeviceList", [] { return Kelm_Client_GetCloudDeviceList(1, 2); }, -25},
      {"SaveCaptureInfo", [] { return Kelm_Client_SaveCaptureInfo(1); }, -25},
      {"QueryCaptureInfo", [] { return Kelm_Client_QueryCaptureInfo(1, 2, 3, 4, 5, 6); }, -25},
      {"AddDeviceToUser", [] { return Kelm_Client_AddDeviceToUser(1, 2); }, -25},
      {"RemoveDeviceFromUser", [] { return Kelm_Client_RemoveDeviceFromUser(1, 2); }, -25},
  };
}

TEST(PlaceholderExports, AnswerTheirFixedValues) {
  for (const FixedAnswer& a : fixedAnswers()) EXPECT_EQ(a.call(), a.expected) << a.name;
}

TEST(PlaceholderExports, DeviceRecordByChannelNeedsBothLastArguments) {
  struct Case {
    intptr_t last1;
    intptr_t last2;
    int expected;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{5, -3, 0}, Case{0, 1, -1}, Case{1, 0, -1}, Case{0, 0, -1}})
    EXPECT_EQ(Kelm_Client_QureyDeviceRecordByChannel(1, 2, 3, 4, 5, 6, 7, c.last1, c.last2), c.expected)
        << c.last1 << "," << c.last2;
}

}  // namespace
