#include "ClientLogExport.h"

#include <thread>
#include <vector>

#include "ClientLogCsvLine.h"
#include "LogRowPipe.h"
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
  // The rows are read on a thread of their own while this one writes them.
  LogRowPipe pipe;
  bool read = false;
  std::thread reader([&] {
    read = logs.exportLogInfo(m_request.from, m_request.to, kOperationLog, m_request.subType,
                              [&pipe](const Kelm_LogInfo& record) { pipe.push(record); });
    pipe.finish();
  });
  ClientLogCsvLine line(m_request.loggedInUser, m_request.deviceNames);
  std::vector<Kelm_LogInfo> batch;
  while (pipe.take(batch))
    for (const Kelm_LogInfo& record : batch) line.write(m_file, ++m_lines, record);
  reader.join();
  // Rows that could not be read are as lost as lines that could not be written.
  m_failed = !m_file.close() || !read;
}
