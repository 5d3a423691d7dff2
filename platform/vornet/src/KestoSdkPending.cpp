// Calls whose device side is not there yet: they report "not supported".
#include "KestoLastError.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;

extern "C" {
int KESTO_StartUploadData(int32_t, int, KestoUploadDataCallback, void*, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopUploadData(int32_t, int, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetRestorePwdInfo(const char*, int, const char*, char*, uint32_t, uint32_t*, int) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetRestorePwdInfo(const char*, int, const char*, const char*, char*, uint32_t, uint32_t*, int) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
}
