// Exports not yet served: live view, sound, talk, local recording and capture paths.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_AlarmDraw(int) {
  // pending: decode-channel alarm drawing (the decode channels have no alarm overlay yet)
  return KELM_ERR_NOT_SUPPORTED;
}
