#include "kelmconf/RunStatusFile.h"

#include "kelmconf/IniFile.h"

namespace {
const QString kGroup = QStringLiteral("RecordPlan");
const QString kKey = QStringLiteral("RunStatus");
}  // namespace

RunStatusFile::RunStatusFile(const QString& dataRoot) : m_path(dataRoot + QStringLiteral("/config.ini")) {}

int RunStatusFile::read() const {
  const int status = IniFile(m_path).intValue(kGroup, kKey, RecordPlanRunStatus::NotStarted);
  if (status < RecordPlanRunStatus::NotStarted || status > RecordPlanRunStatus::Stopped)
    return RecordPlanRunStatus::NotStarted;
  return status;
}

bool RunStatusFile::write(int status) { return IniFile(m_path).setValue(kGroup, kKey, status); }

bool RunStatusFile::advance(int status) {
  const auto outcome =
      IniFile(m_path).setValueIf(kGroup, kKey, QString::number(status), [](const auto& current) {
        bool ok = false;
        return !(current && current->toInt(&ok) == RecordPlanRunStatus::Stopped && ok);
      });
  return outcome != IniFile::Outcome::Refused;
}

bool RunStatusFile::isRunning(int status) {
  return status != RecordPlanRunStatus::NotStarted && status != RecordPlanRunStatus::Stopped;
}
