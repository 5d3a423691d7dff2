/* A C program (C11, pedantic, warnings as errors) that knows the engine only
 * through its public header and libKelmClient.so: the header must compile
 * as C and the exports must work from C. Exit code 0 when every answer is
 * the documented one. */
#include <stdio.h>
#include <string.h>

#include "KelmClient.h"

static int failures = 0;
static int checks = 0;

static void expect(const char* what, long got, long want) {
  ++checks;
  if (got != want) {
    ++failures;
    printf("FAIL %s: got %ld, want %ld\n", what, got, want);
  }
}

static int onEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8,
                   void* user) {
  (void)category, (void)event, (void)a3, (void)a4, (void)a5, (void)pointer, (void)a7, (void)a8, (void)user;
  return 0;
}

/* The test runs it with NORVDESK_HOME set to a folder of its own. */
int main(void) {
  StreamFrameInfo info;
  const uint8_t payload[4] = {1, 2, 3, 4};
  char buffer[8 + sizeof payload];
  Kelm_DeviceGroupInfo groups[2];
  int count = 2;
  bool removed;

  /* The frame-header exports need no engine. */
  memset(&info, 0, sizeof info);
  info.Payload = payload;
  expect("AddPrivateHead1 before Init", AddPrivateHead1(&info, buffer, 1, (int)sizeof payload), KELM_DONE);
  expect("delta frame kind byte", (unsigned char)buffer[3], 0xFD);
  expect("AddPrivateHead1 null buffer", AddPrivateHead1(&info, NULL, 1, 4), -2);

  /* Exports outside the running engine fail and start nothing. */
  expect("GetGroupList before Init", Kelm_Client_GetGroupList(groups, &count), KELM_ERR_BAD_ARGUMENT);

  expect("Init", Kelm_Client_Init(0, &onEvent, NULL, 0), 0);
  expect("GetVendorCap", Kelm_Client_GetVendorCap(), 3);
  expect("GetCloudDeviceList", Kelm_Client_GetCloudDeviceList(0, 0), KELM_ERR_NOT_SUPPORTED);
  expect("RemoveGroupByName", Kelm_Client_RemoveGroupByName("g"), KELM_NOT_FOUND);
  expect("GetGroupList while running", Kelm_Client_GetGroupList(groups, &count) >= 0, 1);
  removed = Kelm_Client_RemoveGroup(123456);
  expect("RemoveGroup of an unknown group", removed, false);
  expect("UnInit", Kelm_Client_UnInit(), 0);
  expect("UnInit again", Kelm_Client_UnInit(), 0);

  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
