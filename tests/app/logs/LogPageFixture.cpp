/*
 * Puts the log pages on a fake engine table, a temporary folder and a fixed clock for the length
 * of one test. SetUp writes the settings and resets the engine before it installs the services,
 * and creates the facade last of these, so that the facade starts on the fakes. Configuration
 * reads land in a list under the fake engine's mutex, which tests copy out. Log records go through
 * the log manager into the database, and writeLogs polls until they have arrived.
 */
#include "LogPageFixture.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "FakeDeviceLogs.h"
#include "LogTestSupport.h"
#include "LogViewerNotice.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogCsvFile.h"
#include "core/logs/LogExportClock.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace logpagetest {

namespace {

// Outlives a single test, so SetUp empties it; every access holds the fake engine's mutex.
std::vector<ConfigRead> s_reads;

EngineApi logEngineApi() {
  EngineApi api = facadetest::fakeEngineApi();
  facadetest::fakeDeviceLogs(api);
  api.GetLoginedUser = [](Kelm_UserInfo* user) {
    if (!user) return -1;
    std::memset(user, 0, sizeof *user);
    std::strcpy(user->Name, "admin");
    return 1;
  };
  // Answers 1 without writing to the record buffer. The address is kept so that a test can fill in
  // the answer itself, while the buffer still exists.
  api.GetDeviceConfig = [](int32_t device, int channel, int type, void* record, int size, int flag) {
    facadetest::fakeEngine().record(
        facadetest::callText("GetDeviceConfig", device, channel, type, record, size, flag));
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    s_reads.push_back({device, channel, type, size, record});
    return 1;
  };
  return api;
}

}  // namespace

std::vector<ConfigRead> configReads() {
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  return s_reads;
}

ExportRequest lastExport() {
  const facadetest::DeviceLogExportRequest request = facadetest::lastDeviceLogExport();
  return ExportRequest{request.callback, request.user};
}

QDateTime exportTime() { return QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)); }

// The user name travels in DeviceName; snprintf cuts one that is too long and still terminates it.
Kelm_LogInfo operation(const QDateTime& time, int subType, int device, int channel, const char* info,
                       const char* user) {
  Kelm_LogInfo r = logtest::record(0, time, subType, device, channel, info);
  std::snprintf(r.DeviceName, sizeof r.DeviceName, "%s", user);
  return r;
}

// The file is first created empty under its real name, then the stream goes to /dev/full. Because
// stdio buffers, a refused write may show only at the flush or close.
FullDisk::FullDisk() {
  LogCsvFile::setOpener([](const char* path) -> std::FILE* {
    if (std::FILE* made = std::fopen(path, "wb")) std::fclose(made);
    return std::fopen("/dev/full", "wb");
  });
}

FullDisk::~FullDisk() { LogCsvFile::setOpener(nullptr); }

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LogPageTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_home.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_home.path());
  CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
  CMainIni::setLogExportPath(exportFolder());
  facadetest::fakeEngine().reset();
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    s_reads.clear();
  }
  FacadeServices services;
  services.engine = logEngineApi();
  services.notice = &m_notice;
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  const QString database = logDatabase();
  CSqlLogManager::setPathSource([database] { return database; });
  LogViewerNotice::install(&m_notice);
  LogExportClock::setClock([] { return exportTime(); });
}

// The notice pointers refer to a member of this fixture, so they must be gone before it is
// destroyed.
void LogPageTest::TearDown() {
  LogExportClock::setClock({});
  LogViewerNotice::install(nullptr);
  CSqlLogManager::UnInstance();
  CSqlLogManager::setPathSource({});
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
  CMainIni::reset();
  WidgetTest::TearDown();
}

// An online device 3 gets handle 103; an offline one gets 0.
void LogPageTest::addDevice(int id, const char* name, bool online) {
  facadetest::fakeEngine().addDevice(id, 0, 4, 0);
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[id];
  std::snprintf(d.Name, sizeof d.Name, "%s", name);
  d.LoginHandle = online ? 100 + id : 0;
}

// The total grows across calls: 3 records and then 2 wait for exactly 5 rows, so rows from
// elsewhere in that table would upset the wait.
void LogPageTest::writeLogs(const std::vector<Kelm_LogInfo>& records) {
  CSqlLogManager* logs = CSqlLogManager::Instance();
  for (const Kelm_LogInfo& r : records) {
    // The writer refuses records until it has the file open.
    ASSERT_TRUE(kelmtest::waitFor([&] { return logs->addLog(r) == 1; }));
  }
  m_written += int(records.size());
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return logtest::rowCount(logDatabase(), "operateLogInfo") == m_written; }));
}

// Looks at all notices so far, so an earlier identical text satisfies it at once.
bool LogPageTest::waitForNotice(const QString& text) const {
  return kelmtest::waitFor([&] { return m_notice.texts().contains(text); });
}

}  // namespace logpagetest
