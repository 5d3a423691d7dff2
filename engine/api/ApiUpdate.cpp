// The update check: blocks the caller until the update service answered or
// its deadline passed.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "api/CloudService.h"

KELM_API int Kelm_Client_CheckUpdara(Kelm_UpdateInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return CloudService::checkUpdate(info);
}
