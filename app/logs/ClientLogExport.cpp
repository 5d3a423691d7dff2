#include "ClientLogExport.h"

#include "ClientLogCsvLine.h"
#include "core/logs/CSqlLogManager.h"

namespace {
// The operation log (log type 0): the only one the client tab reads.
constexpr int kOperationLog = 0;
}  // namespace

QStringList ClientLogExport::header() {
  return {QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("用户名"), QStringLiteral("类型"),
          QStringLiteral("设备"), QStringLiteral("通道"), QStringLiteral("备注")};
}

void ClientLogExport::run(CSqlLogManager& logs) {
  // A file that would not open still lets the scan run to its end: the
  // outcome says the export failed, and the log database sees the same use.
  if (m_file.open(m_request.path)) m_file.writeLine(header());
  ClientLogCsvLine line(m_request.loggedInUser, m_request.deviceNames);
  const bool read =
      logs.exportLogInfo(m_request.from, m_request.to, kOperationLog, m_request.subType,
                         [&](const Kelm_LogInfo& record) { line.write(m_file, ++m_lines, record); });
  // Rows that could not be read are as lost as lines that could not be written.
  m_failed = !m_file.close() || !read;
}
