// Exports not yet served: the update check.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_CheckUpdara(Kelm_UpdateInfo*) {
  // pending: update check over the cloud client
  return -25;
}
