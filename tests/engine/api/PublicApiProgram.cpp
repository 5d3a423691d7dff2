// A program that knows the engine only through its public header and shared
// library: it starts the engine, calls the placeholder exports and stops it.
// Exit code 0 when every answer is the documented one.
#include <cstdio>
#include <cstdlib>

#include "KelmClient.h"

namespace {
int failures = 0;
int checks = 0;

void expect(const char* what, long got, long want) {
  ++checks;
  if (got != want) {
    ++failures;
    std::printf("FAIL %s: got %ld, want %ld\n", what, got, want);
  }
}

int onEvent(int, int, int, int, int, intptr_t, intptr_t, int, void*) { return 0; }
}  // namespace

int main() {
  if (const char* home = std::getenv("TEST_HOME")) setenv("NORVDESK_HOME", home, 1);
  expect("Init", Kelm_Client_Init(0, &onEvent, nullptr, 0), 0);
  expect("GetVendorCap", Kelm_Client_GetVendorCap(), 3);
  expect("GetPlatformCap", Kelm_Client_GetPlatformCap(), 3);
  expect("RemoveGroupByName", Kelm_Client_RemoveGroupByName("g"), 0);
  expect("TestIP", Kelm_Client_TestIP("127.0.0.1"), 0);
  expect("StartAlarmLink", Kelm_Client_StartAlarmLink(0), 1);
  expect("StopAlarmLink", Kelm_Client_StopAlarmLink(), 1);
  expect("GetCloudDeviceList", Kelm_Client_GetCloudDeviceList(0, 0), -25);
  expect("AddDeviceToUser", Kelm_Client_AddDeviceToUser(0, 0), -25);
  expect("RemoveDeviceFromUser", Kelm_Client_RemoveDeviceFromUser(0, 0), -25);
  expect("UnInit", Kelm_Client_UnInit(), 0);
  expect("Init again", Kelm_Client_Init(0, &onEvent, nullptr, 0), 0);
  expect("UnInit again", Kelm_Client_UnInit(), 0);
  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
