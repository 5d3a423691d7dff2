// Records that hold pointers keep their fields before the pointer and move
// only the ones after it, in C as in C++.
#include <gtest/gtest.h>

#include <cstddef>

#include "tessel/TesselApi.h"

extern "C" {
size_t tesselCSizeOfGeneral(void);
size_t tesselCSizeOfUploadRequest(void);
size_t tesselCSizeOfRestoreRequest(void);
size_t tesselCOffsetOfRestoreDataSize(void);
size_t tesselCOffsetOfUploadUser(void);
}

TEST(RecordLayout, PointerRecordsWidenOnlyBehindTheirPointers) {
  EXPECT_EQ(offsetof(UploadDataRequest, callback), 68u);
  EXPECT_EQ(offsetof(UploadDataRequest, user), 68u + sizeof(void*));
  EXPECT_EQ(offsetof(RestorePasswordRequest, port), 36u);
  EXPECT_EQ(offsetof(RestorePasswordRequest, data), 72u);
  EXPECT_EQ(offsetof(RestorePasswordRequest, dataSize), 72u + sizeof(void*));
}

TEST(RecordLayout, ACProgramSeesTheSameLayout) {
  EXPECT_EQ(tesselCSizeOfGeneral(), sizeof(GENERAL_CONFIG_INFO));
  EXPECT_EQ(tesselCSizeOfUploadRequest(), sizeof(UploadDataRequest));
  EXPECT_EQ(tesselCSizeOfRestoreRequest(), sizeof(RestorePasswordRequest));
  EXPECT_EQ(tesselCOffsetOfRestoreDataSize(), offsetof(RestorePasswordRequest, dataSize));
  EXPECT_EQ(tesselCOffsetOfUploadUser(), offsetof(UploadDataRequest, user));
}
