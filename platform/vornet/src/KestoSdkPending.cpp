// Calls our devices do not offer: they report "not supported".
#include "KestoLastError.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;

extern "C" {
int KESTO_StartUploadData(int32_t, int, KestoUploadDataCallback, void*, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopUploadData(int32_t, int, const char*) { return failWith(KESTO_ERR_NOT_SUPPORTED); }
}
