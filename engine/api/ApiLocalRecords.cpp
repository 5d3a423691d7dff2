// The search of the local record index, in the interface's record format.
#include <algorithm>
#include <cstring>
#include <vector>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/LocalRecordWindow.h"
#include "store/CStorageManager.h"

namespace {
// Origin of a record found in the local index.
constexpr int32_t kLocalOrigin = 0;

void convert(const LocalRecordFileEntry& e, Kelm_RecordInfo& r) {
  // TempPicture and DeviceWord stay as the caller's buffer held them.
  r.DeviceID = e.DeviceID;
  r.Channel = e.Channel;
  r.Window = LocalRecordWindow::of(e);
  r.Origin = kLocalOrigin;
  r.RecordType = e.RecordType;
  r.FileSize = e.FileSize;
  r.Provider = e.Provider;
  static_assert(sizeof r.FileName == sizeof e.FilePath, "a path fits the record");
  std::memcpy(r.FileName, e.FilePath, sizeof r.FileName);
  r.StartTime = e.StartTime;
  r.EndTime = e.EndTime;
}
}  // namespace

KELM_API int Kelm_Client_QureyLocalRecordByChannel(int32_t deviceId, int channel, int64_t startTime,
                                                   int64_t endTime, int recordType, Kelm_RecordInfo* records,
                                                   int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!records || !count) return KELM_ERR_BAD_ARGUMENT;
  std::vector<LocalRecordFileEntry> found;
  const int n = CStorageManager::Instance()->queryRecordsByChannel(deviceId, channel, startTime, endTime,
                                                                   found, recordType);
  // *count is the caller's capacity; afterwards it always tells how many
  // records were written, 0 included, so it never keeps a stale value.
  const int written = std::clamp(*count, 0, n);
  for (int i = 0; i < written; ++i) convert(found[size_t(i)], records[i]);
  *count = written;
  return n;
}
