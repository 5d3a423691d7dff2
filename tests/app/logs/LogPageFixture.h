// The log viewer's pages over the real facade on the fake engine table: a
// settings folder whose log export folder the test knows, a log database of
// its own in that folder, the engine's device list and logged-in user as the
// test sets them, a fixed clock for export file names and the notices the
// pages show, recorded in order.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "KelmClient.h"
#include "KelmRecords.h"
#include "WidgetTestSupport.h"

namespace logpagetest {

// The time that names export files in these tests.
QDateTime exportTime();

// A record of the operation log at that time.
Kelm_LogInfo operation(const QDateTime& time, int subType, int device = 0, int channel = -1,
                       const char* info = "", const char* user = "admin");

// Bytes of a file (empty when it cannot be read).
QByteArray fileBytes(const QString& path);

// The callback and user pointer of the last device log export the engine
// was asked for.
struct ExportRequest {
  DeviceLogExportCallback callback = nullptr;
  void* user = nullptr;
};
ExportRequest lastExport();

// A configuration read the engine was asked for, with the buffer it was
// given to write the answer into.
struct ConfigRead {
  int device = 0, channel = 0, type = 0, size = 0;
  void* buffer = nullptr;
};
std::vector<ConfigRead> configReads();

// While it lives, every log export file is made where its name says and
// its bytes go to a full disk, which takes the file's creation and refuses
// every write.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

class LogPageTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A device of the engine's list, logged in (handle > 0) or not.
  void addDevice(int id, const char* name, bool online = true);
  // Writes the records into the log database and waits until they are in.
  void writeLogs(const std::vector<Kelm_LogInfo>& records);

  QString exportFolder() const { return m_home.filePath(QStringLiteral("export")); }
  QString logDatabase() const { return m_home.filePath(QStringLiteral("logs.db")); }
  // The notices shown so far.
  QStringList notices() const { return m_notice.texts(); }
  bool waitForNotice(const QString& text) const;

  QTemporaryDir m_home;
  facadetest::RecordingNotice m_notice;
  int m_written = 0;
};

}  // namespace logpagetest
