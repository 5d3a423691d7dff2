/* The SDK's interface is a C boundary: its headers compile as strict C11. */
#include "vornet/KestoSdk.h"

int kestoSdkHeaderCheck(void) {
  SdkAlarmInfo alarm = {0};
  return (int)sizeof alarm + KESTO_ERR_PROTOCOL + KESTO_CMD_SYSTEM_FUNCTION + KESTO_POSITION_FAILED;
}
