// The records the pages under test hand to SetDeviceConfig, kept with their
// type as the engine table received them (the fake engine records only the
// call's text).
#pragma once

#include <QByteArray>
#include <vector>

#include "EngineApi.h"

namespace maintenancetest {

struct SentRecord {
  int type;
  QByteArray bytes;
};

// The table with SetDeviceConfig keeping each record; forgets earlier ones.
EngineApi withSentRecords(EngineApi api);
std::vector<SentRecord> sentRecords();

}  // namespace maintenancetest
