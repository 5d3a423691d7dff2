// Calls whose device side is not there yet: they report "not supported".
#include "KestoLastError.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;

extern "C" {
int32_t KESTO_Upgrade(int32_t, const char*, int, KestoUpgradeCallback, void*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_UpgradeEx(int32_t, const char*, int, KestoUpgradeCallback, void*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetUpgradeState(int32_t) { return 3; }
int KESTO_CloseUpgradeHandle(int32_t) { return 1; }
int KESTO_SendFileDataToDevice(int32_t, const char*, KestoSendFileCallback, void*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_ExportFileFromDevice(int32_t, const char*, uint32_t, int, int, KestoRecvFileCallback, void*, int) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StartUploadData(int32_t, int, KestoUploadDataCallback, void*, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopUploadData(int32_t, int, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetRestorePwdInfo(const char*, int, const char*, char*, uint32_t, uint32_t*, int) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetRestorePwdInfo(const char*, int, const char*, const char*, char*, uint32_t, uint32_t*, int) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
}
