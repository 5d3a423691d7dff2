#include "SentRecords.h"

#include <QDir>
#include <QFile>
#include <mutex>

#include "FakeEngine.h"
#include "binding/RecordBytes.h"
#include "maintenance/ConfigTransferRequests.h"

namespace maintenancetest {

namespace {
std::mutex g_mutex;
std::vector<SentRecord> g_sent;
std::vector<SentRecord> g_reads;
}  // namespace

EngineApi withSentRecords(EngineApi api) {
  {
    std::lock_guard lock(g_mutex);
    g_sent.clear();
    g_reads.clear();
  }
  api.SetDeviceConfig = [](int32_t device, int channel, int type, const void* record, int size) {
    facadetest::fakeEngine().record(facadetest::callText("SetDeviceConfig", device, channel, type, size));
    std::lock_guard lock(g_mutex);
    g_sent.push_back({type, QByteArray(static_cast<const char*>(record), size)});
    return 1;
  };
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* record, int size, int value) {
    facadetest::fakeEngine().record(
        facadetest::callText("GetDeviceConfig", device, channel, type, record, size, value));
    std::lock_guard lock(g_mutex);
    g_reads.push_back({type, QByteArray(static_cast<const char*>(record), size)});
    return 1;
  };
  return api;
}

std::vector<SentRecord> sentRecords() {
  std::lock_guard lock(g_mutex);
  return g_sent;
}

}  // namespace maintenancetest

namespace maintenancetest {
std::vector<SentRecord> readRequests() {
  std::lock_guard lock(g_mutex);
  return g_reads;
}
}  // namespace maintenancetest

namespace maintenancetest {
QString writeFile(const QString& folder, const char* name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(name));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

QString transferPath(const QByteArray& record) {
  return RecordBytes::readText(record.constData(), int(record.size()), ConfigTransferRequests::kDataAt,
                               ConfigTransferRequests::kDataSize);
}
}  // namespace maintenancetest
