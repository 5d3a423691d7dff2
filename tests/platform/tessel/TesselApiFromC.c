/* The library's header as a C program sees it: the same record sizes and
 * offsets as in C++. */
#include <stddef.h>

#include "tessel/TesselApi.h"

size_t tesselCSizeOfGeneral(void) { return sizeof(GENERAL_CONFIG_INFO); }
size_t tesselCSizeOfUploadRequest(void) { return sizeof(UploadDataRequest); }
size_t tesselCSizeOfRestoreRequest(void) { return sizeof(RestorePasswordRequest); }
size_t tesselCOffsetOfRestoreDataSize(void) { return offsetof(RestorePasswordRequest, dataSize); }
size_t tesselCOffsetOfUploadUser(void) { return offsetof(UploadDataRequest, user); }
