#include "core/logs/DeviceLogExport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <map>

#include "core/logs/DeviceLogText.h"
#include "core/logs/LogExportClock.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/UniqueFilePath.h"

namespace {

// Every export between its start and its end value.
struct Registry {
  std::mutex mutex;
  std::map<DeviceLogExport*, std::shared_ptr<DeviceLogExport>> exports;
};
Registry& registry() {
  static Registry r;
  return r;
}

std::shared_ptr<DeviceLogExport> find(void* user) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto found = r.exports.find(static_cast<DeviceLogExport*>(user));
  return found == r.exports.end() ? nullptr : found->second;
}

void forget(DeviceLogExport* job) {
  Registry& r = registry();
  std::shared_ptr<DeviceLogExport> last;  // released outside the lock
  std::lock_guard lock(r.mutex);
  const auto found = r.exports.find(job);
  if (found == r.exports.end()) return;
  last = std::move(found->second);
  r.exports.erase(found);
}

}  // namespace

QString DeviceLogExport::endText(int result, const QString& path, const char* context) {
  switch (result) {
    case kDone: return QCoreApplication::translate(context, "Device log info export success");
    case kEmpty: return QCoreApplication::translate(context, "No logs");
    case kFailed:
    case kFileFailed:
      return QCoreApplication::translate(context, "Device log info export failed: %1").arg(path);
    default: return QString();
  }
}

QString DeviceLogExport::newPath() {
  return UniqueFilePath::make(CMainIni::logExportPath(),
                              QStringLiteral("Device_Log_") + LogExportClock::stamp(),
                              QStringLiteral(".csv"));
}

QStringList DeviceLogExport::header() {
  return {QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("用户名"), QStringLiteral("类型"),
          QStringLiteral("备注")};
}

DeviceLogExport::DeviceLogExport(Setup setup) : m_setup(std::move(setup)) {
  if (m_setup.header.isEmpty()) m_setup.header = header();
  if (m_file.open(m_setup.path)) m_file.writeLine(m_setup.header);
}

DeviceLogExport* DeviceLogExport::start(Setup setup) {
  auto job = std::make_shared<DeviceLogExport>(std::move(setup));
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.exports[job.get()] = job;
  return job.get();
}

bool DeviceLogExport::fileReady() {
  std::lock_guard lock(m_mutex);
  return !m_file.failed();
}

void DeviceLogExport::abandon(DeviceLogExport* job) { forget(job); }

void DeviceLogExport::detach(const void* owner) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto& [key, job] : r.exports) {
    std::lock_guard jobLock(job->m_mutex);
    if (job->m_setup.owner != owner) continue;
    job->m_setup.owner = nullptr;
    job->m_setup.report = nullptr;
  }
}

bool DeviceLogExport::onResult(const Kelm_LogInfo* entry, int result) {
  std::lock_guard lock(m_mutex);
  if (result >= 1) {
    if (!entry) return false;
    const DeviceLogTexts texts =
        translateDeviceLogEntry(entry->SubLogType, entry->Status,
                                LogRecordText::fromField(entry->Info, sizeof entry->Info), m_setup.context);
    const QDateTime time(QDate(entry->Year, entry->Month, entry->Day),
                         QTime(entry->Hour, entry->Minute, entry->Second));
    ++m_lines;
    m_file.writeLine({QString::number(m_lines), time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      LogRecordText::fromField(entry->DeviceName, sizeof entry->DeviceName), texts.type,
                      texts.remark});
    return false;
  }
  int report = result;
  const bool end = result == kDone || result == kFailed;
  if (end) {
    const bool written = m_file.close();
    if (result == kDone && !written) report = kFileFailed;
  }
  if (m_setup.report) m_setup.report(report, m_setup.path);
  return end;
}

void deviceLogExportCallback(const Kelm_LogInfo* entry, int result, void* user) {
  if (!user) return;
  const std::shared_ptr<DeviceLogExport> job = find(user);
  if (!job) return;
  if (job->onResult(entry, result)) forget(job.get());
}
