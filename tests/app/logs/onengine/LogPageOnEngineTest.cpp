// The log page on the real engine against devicesim, as an operator uses it:
// the device tab reads a device's own log (search, pages, a type filter),
// exports it, clears it and changes where the device keeps it; a device
// that shares its name with another is refused; the client tab shows what
// the program itself logged.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "CLogInfoWidget.h"
#include "CLogStorage.h"
#include "DeviceSim.h"
#include "FacadeFakes.h"
#include "LogViewerNotice.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/CoreLogWriter.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogExportClock.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace {

// The program's log database, noting the login entry that the engine's
// start-up load ends with: devices are added only after it, so the load
// does not replace them.
class LoginNotingWriter : public ILogWriter {
 public:
  int addLog(const Kelm_LogInfo& entry) override {
    if (entry.LogType == 0 && entry.SubLogType == 1) m_loggedIn = true;
    return m_core.addLog(entry);
  }
  void setLogSavingDays(int days) override { m_core.setLogSavingDays(days); }
  bool loggedIn() const { return m_loggedIn; }

 private:
  CoreLogWriter m_core;
  std::atomic<bool> m_loggedIn{false};
};

// Yesterday, so that the entries a login adds now fall outside the range.
QDateTime logDay() { return QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0, 0)); }
constexpr int kEntries = 300;

class LogPageOnEngine : public widgettest::WidgetTest {
 protected:
  static void SetUpTestSuite() {
    kelmtest::DeviceSim::Options options;
    options.devices = 3;
    s_sim = std::make_unique<kelmtest::DeviceSim>();
    std::string error;
    ASSERT_TRUE(s_sim->start(options, &error)) << error;
  }
  static void TearDownTestSuite() { s_sim.reset(); }

  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    CMainIni::setLoginInfo(QStringLiteral("admin"), QString(), 0);
    CMainIni::setLogExportPath(m_home.filePath(QStringLiteral("export")));
    const QString database = m_home.filePath(QStringLiteral("logs.db"));
    CSqlLogManager::setPathSource([database] { return database; });
    FacadeServices services;  // the real engine's exports
    services.notice = &m_notice;
    services.logs = &m_logs;
    services.runTime = &m_runTime;
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    m_logic = CGlobalLogic::Instance();
    LogViewerNotice::install(&m_notice);
    LogExportClock::setClock([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
    ASSERT_EQ(m_logic->userLogin(QStringLiteral("admin"), QString(), 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_logs.loggedIn(); }));
    // The suite's devices keep what a test before gave them (received
    // writes, log entries): each test starts from an empty log.
    for (int device = 1; device <= 3; ++device) {
      ASSERT_TRUE(s_sim->ok("clear " + std::to_string(device)));
      ASSERT_TRUE(s_sim->ok("logs " + std::to_string(device) + " clear"));
    }
  }

  void TearDown() override {
    m_page.reset();
    LogExportClock::setClock({});
    LogViewerNotice::install(nullptr);
    CGlobalLogic::UnInstance();
    CGlobalData::UnInstance();
    CSqlLogManager::UnInstance();
    CSqlLogManager::setPathSource({});
    CGlobalLogic::installServices(FacadeServices{});
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  // Adds a simulator device under a name, as a list import does (no name
  // check), and waits until it is logged in unless it cannot be.
  int addDevice(int simDevice, const QString& name, bool waitOnline = true) {
    if (m_group == 0) m_group = m_logic->addGroup(QStringLiteral("Simulated"));
    const int id = m_logic->addDevice(m_group, 0, QStringLiteral("127.0.0.1"), s_sim->devicePort(simDevice),
                                      QString(), QStringLiteral("admin"), QString(), name, 0, 0, 0, false);
    EXPECT_GT(id, 0);
    if (waitOnline) {
      EXPECT_TRUE(kelmtest::waitFor([&] {
        Kelm_DeviceInfo info{};
        return m_logic->getDeviceInfo(id, &info) > 0 && info.LoginHandle > 0;
      }));
    }
    return id;
  }
  void fillLog(int simDevice) {
    ASSERT_GE(s_sim->fillLog(simDevice, kEntries, logDay().toSecsSinceEpoch(), 60), kEntries);
  }
  void openDeviceTab() {
    m_page = std::make_unique<CLogInfoWidget>();
    m_page->resize(1200, 760);
    m_page->show();
    m_page->tabs()->setCurrentIndex(1);
    edit("BeginTimeEdit")->setDateTime(logDay());
    edit("EndTimeEdit")->setDateTime(logDay().addSecs(86399));
  }
  CLogInfoDevice* tab() const { return m_page->deviceTab(); }
  QDateTimeEdit* edit(const char* name) const { return tab()->findChild<QDateTimeEdit*>(name); }
  QPushButton* button(QWidget* in, const QString& text) const {
    for (QPushButton* b : in->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  int rows() const { return tab()->model()->rowCount(); }
  QString cell(int row, int column) const { return tab()->model()->index(row, column).data().toString(); }
  bool noticed(const QString& text) const {
    return kelmtest::waitFor([&] { return m_notice.texts().contains(text); });
  }
  // The entries the device's log holds after one more probe entry, added
  // far in the past, outside every range the tests read.
  int probeLog(int simDevice) const { return s_sim->fillLog(simDevice, 1, 1000000000); }

  static inline std::unique_ptr<kelmtest::DeviceSim> s_sim;
  QTemporaryDir m_home;
  facadetest::RecordingNotice m_notice;
  LoginNotingWriter m_logs;
  CoreRunTimeData m_runTime;
  CGlobalLogic* m_logic = nullptr;
  int m_group = 0;
  std::unique_ptr<CLogInfoWidget> m_page;
};

TEST_F(LogPageOnEngine, TheDeviceTabReadsPagesFiltersExportsClearsAndSetsTheDevicesLog) {
  ASSERT_TRUE(s_sim->ok("capability 1 199 1"));
  addDevice(1, QStringLiteral("Front"));
  fillLog(1);
  openDeviceTab();
  ASSERT_EQ(tab()->deviceSelector()->currentText(), "Front");
  ASSERT_TRUE(kelmtest::waitFor([&] { return button(tab(), "Set")->isVisible(); }))
      << "the device allows the log storage settings";

  button(tab(), "Search")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return rows() == 128 && button(tab(), "Next Page")->isEnabled(); }));
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), logDay().toString("yyyy-MM-dd hh:mm:ss"));
  EXPECT_EQ(cell(0, 2), "admin");
  EXPECT_EQ(cell(0, 3), "UserManager");
  widgettest::saveScreenshot(*m_page, "_device");

  button(tab(), "Next Page")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return rows() == 128 && button(tab(), "Previous Page")->isEnabled(); }));
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), logDay().addSecs(128 * 60).toString("yyyy-MM-dd hh:mm:ss"));
  button(tab(), "Previous Page")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return rows() == 128 && button(tab(), "Next Page")->isEnabled(); }));
  EXPECT_EQ(cell(0, 1), logDay().toString("yyyy-MM-dd hh:mm:ss"));

  // The storage entries only.
  tab()->findChild<QComboBox*>("LogTypeCombo")->setCurrentIndex(3);
  button(tab(), "Search")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return rows() == kEntries / 10; }));
  for (int row = 0; row < rows(); ++row) EXPECT_EQ(cell(row, 3), "StorageManager") << row;

  // Every entry of the range into the file.
  tab()->findChild<QComboBox*>("LogTypeCombo")->setCurrentIndex(0);
  button(tab(), "Export")->click();
  ASSERT_TRUE(noticed("Device log info export success"));
  const QString path = CMainIni::logExportPath() + "/Device_Log_2025-01-02-03-04-05.csv";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\r\n"), kEntries + 1);

  // Where the device keeps its log: the dialog writes command 340, 2 bytes.
  widgettest::whenModal([&](QWidget* modal) {
    modal->findChild<QCheckBox*>("MemoryCheck")->click();
    widgettest::saveScreenshot(*modal, "_storage");
    button(modal, "Save")->click();
  });
  button(tab(), "Set")->click();
  ASSERT_TRUE(noticed("Save Success !"));
  const Json::Value writes = s_sim->received(1)["configWrites"];
  bool written = false;
  for (const Json::Value& w : writes) written |= w["command"].asInt() == 340 && w["size"].asInt() == 2;
  EXPECT_TRUE(written) << writes.toStyledString();

  // Clear empties the device's log.
  button(tab(), "Clear")->click();
  ASSERT_TRUE(noticed("Clear device log success"));
  EXPECT_EQ(probeLog(1), 1);
  button(tab(), "Search")->click();
  EXPECT_TRUE(noticed("No logs"));
}

TEST_F(LogPageOnEngine, ALoggedOutDeviceIsNotListedAndASharedNameIsRefused) {
  ASSERT_TRUE(s_sim->offline(3, true));
  const int first = addDevice(1, QStringLiteral("Yard"));
  addDevice(3, QStringLiteral("Back"), false);
  fillLog(1);
  fillLog(2);
  openDeviceTab();
  EXPECT_EQ(tab()->deviceSelector()->count(), 1) << "the logged-out device is not offered";

  addDevice(2, QStringLiteral("Yard"));
  m_page->tabs()->setCurrentIndex(0);
  m_page->tabs()->setCurrentIndex(1);
  ASSERT_EQ(tab()->deviceSelector()->count(), 2);
  ASSERT_EQ(tab()->deviceSelector()->currentData().toInt(), first);
  const int firstHeld = probeLog(1);
  const int secondHeld = probeLog(2);
  const QString refused = "Another device is also named \"Yard\": rename one to reach its log";
  for (const char* text : {"Search", "Export", "Clear"}) {
    SCOPED_TRACE(text);
    const int before = int(m_notice.texts().size());
    button(tab(), text)->click();
    EXPECT_EQ(m_notice.texts().mid(before), QStringList{refused});
  }
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(probeLog(1), firstHeld + 1) << "both devices keep their logs";
  EXPECT_EQ(probeLog(2), secondHeld + 1);
  ASSERT_TRUE(s_sim->offline(3, false));
}

// The alarm entries a device writes as its alarms start and end come out of
// the engine and the log's texts with their kind and phase: each row names
// its type and a remark, none is blank.
TEST_F(LogPageOnEngine, AlarmRowsShowTheirTypeAndRemark) {
  addDevice(2, QStringLiteral("Gate"));
  struct Pushed {
    int channel, event, status;
    const char* remark;
  };
  const Pushed pushed[] = {
      {0, 1, 1, "[Event Start]Local Alarm1 Channel"},   {0, 1, 0, "[Event Stop]Local Alarm1 Channel"},
      {1, 4, 0, "[Event Start]Motion Detect2 Channel"}, {1, 4, 1, "[Event Stop]Motion Detect2 Channel"},
      {2, 5, 0, "[Event Start]Loss Detect3 Channel"},   {0, 6, 0, "[Event Start]Camera Masking1 Channel"},
      {0, 12, 0, "[Event Start]Storage Low Space"},     {0, 11, 1, "[Event Stop]Storage Failure"},
      {3, 39, 0, "[Event Start]Human Detect Channel"},  {0, 40, 1, "[Event Stop]Face Detection Channel"},
  };
  for (const Pushed& p : pushed)
    ASSERT_TRUE(s_sim->ok("alarm 2 " + std::to_string(p.channel) + " " + std::to_string(p.event) + " " +
                          std::to_string(p.status)));
  openDeviceTab();
  ASSERT_EQ(tab()->deviceSelector()->currentText(), "Gate");
  const QDateTime today(QDate::currentDate(), QTime(0, 0, 0));
  edit("BeginTimeEdit")->setDateTime(today);
  edit("EndTimeEdit")->setDateTime(today.addSecs(86399));
  tab()->findChild<QComboBox*>("LogTypeCombo")->setCurrentIndex(4);
  button(tab(), "Search")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return rows() == int(std::size(pushed)); })) << rows();
  for (int row = 0; row < rows(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row, 3), "AlarmEvent");
    EXPECT_EQ(cell(row, 4), pushed[row].remark);
  }
  widgettest::saveScreenshot(*m_page, "_alarms");
}

TEST_F(LogPageOnEngine, TheClientTabShowsWhatTheProgramLogged) {
  addDevice(1, QStringLiteral("Front"));
  m_page = std::make_unique<CLogInfoWidget>();
  m_page->resize(1200, 760);
  m_page->show();
  CLogInfoClient* client = m_page->clientTab();
  // The log database refuses records from its first until it has the file
  // open: once it is open, the program logs a login again.
  ASSERT_TRUE(kelmtest::waitFor([] { return CSqlLogManager::Instance()->isReady(); }));
  m_logic->logLogin();
  // Searches again until a finished search shows the row: a click while a
  // search runs does nothing, and one after it clears the rows it showed.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    if (client->querying()) return false;
    if (client->model()->rowCount() > 0) return true;
    button(client, "Search")->click();
    return false;
  }));
  QStringList types;
  for (int row = 0; row < client->model()->rowCount(); ++row)
    types << client->model()->index(row, 3).data().toString();
  EXPECT_TRUE(types.contains("Login")) << types.join(",").toStdString();
  EXPECT_EQ(client->model()->index(0, 2).data().toString(), "admin");
  widgettest::saveScreenshot(*m_page, "_client");
}

}  // namespace
