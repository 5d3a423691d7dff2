#include "store/StoreLog.h"

#include <QLoggingCategory>

#include "core/CWriteLogThread.h"

namespace {
Q_LOGGING_CATEGORY(lcStoreLog, "kelm.store")
}

void storeErrorLog(const QString& line) {
  if (CWriteLogThread* writer = CWriteLogThread::current())
    writer->appendLog(line);
  else
    qCInfo(lcStoreLog).noquote() << line;
}
