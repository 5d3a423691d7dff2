#include "store/StoreLog.h"

#include "core/CWriteLogThread.h"

Q_LOGGING_CATEGORY(lcStore, "kelm.store", QtWarningMsg)

void storeErrorLog(const QString& line) {
  if (CWriteLogThread* writer = CWriteLogThread::current())
    writer->appendLog(line);
  else
    qCInfo(lcStore).noquote() << line;
}
