#include "facade/CNetManager.h"

#include <cstring>

#include "core/EngineVocabulary.h"
#include "facade/BusMessage.h"

CNetManager* CNetManager::Instance() {
  static CNetManager manager;
  return &manager;
}

LocalRecordFileEntry CNetManager::buildQuery(int32_t deviceId, int channel, int64_t start, int64_t end,
                                             int recordType) {
  LocalRecordFileEntry q;
  std::memset(&q, 0, sizeof q);
  q.DeviceID = deviceId;
  q.Channel = uint8_t(channel);
  q.RecordType = uint8_t(recordType);
  q.StartTime = int32_t(start & 0xffffffff);
  q.EndTime = int32_t(end & 0xffffffff);
  q.IsPicture = recordType >= kFirstPictureType ? 1 : 0;
  return q;
}

int CNetManager::queryDeviceRecord(const LocalRecordFileEntry& q, int userValue) {
  BusMessage::request(BusCode::QueryRecords)
      .set(4, q.Channel)
      .set(5, q.IsPicture)
      .set(6, q.RecordType)
      .set(7, userValue)
      .set(11, q.DeviceID)
      .set(13, q.StartTime)
      .set(14, q.EndTime)
      .post();
  return 0;
}
