// Exports not yet served: callback registration, update check and frame-header writers.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_RegisterAllCallback(int, int, KelmDrawCallback, void*) {
  // pending: data centre callback table
  return -25;
}

KELM_API int Kelm_Client_CheckUpdara(Kelm_UpdateInfo*) {
  // pending: update check over the cloud client
  return -25;
}

KELM_API int AddPrivateHead(StreamFrameInfo*, int, int, FILE*) {
  // pending: private frame header writer
  return -25;
}

KELM_API int AddPrivateHead1(StreamFrameInfo*, char*, int, int) {
  // pending: private frame header writer
  return -25;
}
