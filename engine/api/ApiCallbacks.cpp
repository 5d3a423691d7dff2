// The program's registered callbacks.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "store/CDataCenter.h"

KELM_API int Kelm_Client_RegisterAllCallback(int kind, int index, KelmDrawCallback function, void* user) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return CDataCenter::Instance()->callbacks().registerCallback(kind, index, function, user);
}
