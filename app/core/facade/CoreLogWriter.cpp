#include "CoreLogWriter.h"

#include "core/logs/CSqlLogManager.h"

CoreLogWriter::CoreLogWriter(CSqlLogManager* logs) : m_logs(logs) {}

CSqlLogManager& CoreLogWriter::logs() const { return m_logs ? *m_logs : *CSqlLogManager::Instance(); }

int CoreLogWriter::addLog(const Kelm_LogInfo& entry) { return logs().addLog(entry); }

void CoreLogWriter::setLogSavingDays(int days) { logs().setLogSavingDays(days); }
