#include "UniqueDeviceName.h"

#include "CGlobalLogic.h"
#include "core/logs/LogRecordText.h"

namespace UniqueDeviceName {

Result of(int deviceId) {
  Result result;
  if (deviceId <= 0) return result;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo info{};
  if (logic->getDeviceInfo(deviceId, &info) <= 0) return result;
  result.name = LogRecordText::fromField(info.Name, sizeof info.Name);
  int named = 0;
  bool found = false;
  for (int more = logic->getFirstDevice(&info, 1); more > 0; more = logic->getNextDevice(&info, 1)) {
    if (LogRecordText::fromField(info.Name, sizeof info.Name) != result.name) continue;
    ++named;
    found |= info.ID == deviceId;
  }
  if (!found)
    result.outcome = Outcome::Missing;
  else
    result.outcome = named == 1 ? Outcome::Unique : Outcome::Shared;
  return result;
}

}  // namespace UniqueDeviceName
