// The records the pages under test hand to SetDeviceConfig, and the buffers
// they hand to GetDeviceConfig as the call found them (a request that
// travels in its buffer), kept with their type as the engine table received
// them (the fake engine records only the call's text).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "EngineApi.h"

namespace maintenancetest {

struct SentRecord {
  int type;
  QByteArray bytes;
};

// The table with SetDeviceConfig and GetDeviceConfig keeping each record;
// forgets earlier ones.
EngineApi withSentRecords(EngineApi api);
std::vector<SentRecord> sentRecords();
std::vector<SentRecord> readRequests();

// A file of bytes named name in folder; its path.
QString writeFile(const QString& folder, const char* name, const QByteArray& bytes);
// The path a transfer record carries in its data area.
QString transferPath(const QByteArray& record);

}  // namespace maintenancetest
