#include "settings/recordplan/RecordPlanSaveRun.h"

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"

namespace RecordPlanSaveRun {

bool run(const Job& job) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  bool ok = !job.channels.empty();
  // Only under the checked channels: never under the ids the plan carried,
  // which name the channel loaded last (or none at all).
  for (const Channel& c : job.channels) {
    Kelm_RecordPlanTime plan = job.plan;
    plan.DeviceID = c.deviceId;
    plan.Channel = c.channel;
    if (logic->addRecordPlanTime(&plan) == 0) {
      qCWarning(lcClientSettings) << "RecordPlanSaveRun: the week plan of" << c.deviceId << c.channel
                                  << "was not stored";
      ok = false;
    }
    if (!c.listed) continue;
    Kelm_RecordPlanDevice record = c.record;
    record.RecordMode = job.recordMode;
    record.RecordType = job.recordTypeMask;
    if (logic->addRecordPlanDevice(record) <= 0) {
      qCWarning(lcClientSettings) << "RecordPlanSaveRun: the record of" << c.deviceId << c.channel
                                  << "was not stored";
      ok = false;
    }
  }
  return ok;
}

}  // namespace RecordPlanSaveRun
