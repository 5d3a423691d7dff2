#include "ClientLogExport.h"

#include <QThread>

#include "ClientLogText.h"
#include "core/logs/CSqlLogManager.h"

namespace {
// The operation log (log type 0): the only one the client tab reads.
constexpr int kOperationLog = 0;
}  // namespace

QStringList ClientLogExport::header() {
  return {QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("用户名"), QStringLiteral("类型"),
          QStringLiteral("设备"), QStringLiteral("通道"), QStringLiteral("备注")};
}

void ClientLogExport::writeRecord(const Kelm_LogInfo& record) {
  const QHash<int, QString>& names = m_request.deviceNames;
  const ClientLogText::Cells c = ClientLogText::cells(record, m_request.loggedInUser,
                                                      [&names](int id, QString* name) {
                                                        const auto found = names.constFind(id);
                                                        if (found == names.constEnd()) return -2;
                                                        *name = *found;
                                                        return 1;
                                                      },
                                                      ClientLogText::Use::Export, {});
  ++m_lines;
  m_file.writeLine({QString::number(m_lines), c.time, c.user, c.type, c.device, c.channel, c.remark});
}

void ClientLogExport::run(CSqlLogManager& logs) {
  // A file that would not open still lets the scan run to its end: the
  // outcome says the export failed, and the log database sees the same use.
  if (m_file.open(m_request.path)) m_file.writeLine(header());
  QThread* const worker = QThread::currentThread();
  // Only the rows of this thread's scan: a scan elsewhere is not ours.
  const QMetaObject::Connection rows = QObject::connect(&logs, &CSqlLogManager::emitGetBackupLogInfo,
                                                        [this, worker](const Kelm_LogInfo& record, int) {
                                                          if (QThread::currentThread() == worker)
                                                            writeRecord(record);
                                                        });
  logs.backupLogInfo(m_request.from, m_request.to, kOperationLog, m_request.subType);
  QObject::disconnect(rows);
  m_failed = !m_file.close();
}
