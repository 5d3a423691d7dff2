#include "store/StoreLog.h"

#include "core/CWriteLogThread.h"

Q_LOGGING_CATEGORY(lcStore, "kelm.store", QtWarningMsg)

void storeErrorLog(const QString& line) {
  if (!CWriteLogThread::append(line)) qCInfo(lcStore).noquote() << line;
}
