// The device log page on the fake engine: a search and its rows with the
// log's texts, paging only from the result on screen, each showing starting
// empty, refusals (an empty or reversed range, a name another device
// shares), the clear prompt, and the export's file written on an engine
// thread with its own header, quoted fields and end notices.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <cstring>
#include <functional>
#include <thread>

#include "ConfigFixture.h"
#include "FakeDeviceLogs.h"
#include "WaitFor.h"
#include "core/logs/DeviceLogExport.h"
#include "core/logs/LogExportClock.h"
#include "core/settings/CMainIni.h"
#include "maintenance/CDeviceLogInfo.h"

namespace {

constexpr int kDevice = 7;

QDateTime day() { return QDateTime(QDate(2024, 5, 6), QTime(0, 0, 0)); }

Kelm_LogInfo entry(int device, int group, int code, const char* info, int second = 0) {
  Kelm_LogInfo e{};
  e.DeviceID = device;
  e.SubLogType = group;
  e.Status = code;
  e.Year = 2024;
  e.Month = 5;
  e.Day = 6;
  e.Hour = 1;
  e.Minute = 2;
  e.Second = second;
  std::strcpy(e.DeviceName, "admin");
  std::strcpy(e.Info, info);
  return e;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DeviceLogPage : public configtest::ConfigTest {
 protected:
  EngineApi engineApi() const override {
    EngineApi api = facadetest::fakeEngineApi();
    facadetest::fakeDeviceLogs(api);
    return api;
  }
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 4, 0);
    addDevice(8, 4, 0);
    bind(kDevice, -1);
    CMainIni::setLogExportPath(exportFolder());
    ASSERT_TRUE(QDir().mkpath(exportFolder()));
    LogExportClock::setClock([] { return QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)); });
    m_page = std::make_unique<CDeviceLogInfo>();
    m_page->resize(794, 561);
    m_page->show();
    // The device answers the read of its log storage setting.
    answer(CDeviceLogInfo::kType, QByteArray("\1\0", 2));
    ASSERT_TRUE(m_page->answered());
    edit("dateTimeEditBeginTime")->setDateTime(day());
    edit("dateTimeEditEndTime")->setDateTime(day().addSecs(86399));
  }
  void TearDown() override {
    m_page.reset();
    LogExportClock::setClock({});
    ConfigTest::TearDown();
  }
  QString exportFolder() const { return m_dir.filePath(QStringLiteral("export")); }
  QString exportPath() const { return exportFolder() + "/Device_Log_2025-06-07-08-09-10.csv"; }
  QDateTimeEdit* edit(const char* name) const { return m_page->findChild<QDateTimeEdit*>(name); }
  QComboBox* type() const { return m_page->findChild<QComboBox*>("TypeComboBox"); }
  QPushButton* button(const char* formName) const {
    for (QPushButton* b : m_page->findChildren<QPushButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  int rows() const { return m_page->model()->rowCount(); }
  QString cell(int row, int column) const { return m_page->model()->index(row, column).data().toString(); }
  static std::vector<std::string> calls(const std::string& prefix) {
    return facadetest::fakeEngine().callsOf(prefix);
  }
  void deliver(const std::vector<Kelm_LogInfo>& entries) {
    for (const Kelm_LogInfo& e : entries) emit m_logic->deviceLogInfoSearch(e, int(entries.size()));
  }
  void rename(int id, const char* name) {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    std::snprintf(facadetest::fakeEngine().devices[id].Name, sizeof(Kelm_DeviceInfo::Name), "%s", name);
  }

  std::unique_ptr<CDeviceLogInfo> m_page;
};

TEST_F(DeviceLogPage, SearchShowsTheEntriesWithTheLogsTextsAndPagesOnlyTheResultOnScreen) {
  type()->setCurrentIndex(4);
  button("btnSearch")->click();
  const std::vector<std::string> queries = calls("QueryDeviceLogInfo(device7,0,4,");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].substr(queries[0].size() - 3), ",0)");

  deliver({entry(kDevice, 4, 16, "3", 1), entry(8, 1, 0, "another device's"), entry(kDevice, 4, 6, "x", 2),
           entry(kDevice, 1, 6, "", 3), entry(kDevice, 9, 0, "unknown", 4)});
  ASSERT_EQ(rows(), 4) << "an entry of another device's query is not this page's";
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), "2024-05-06 01:02:01");
  EXPECT_EQ(cell(0, 2), "admin");
  EXPECT_EQ(cell(0, 3), "AlarmEvent");
  EXPECT_EQ(cell(0, 4), "[Event Stop]Alarm Net3 Channel");
  EXPECT_EQ(cell(1, 4), "[Event Start]Video Splitx");
  EXPECT_EQ(cell(2, 3), "SystemManager");
  EXPECT_EQ(cell(2, 4), "Reboot") << "a row without a remark of its own shows what it is";
  EXPECT_EQ(cell(3, 3), "");
  EXPECT_EQ(cell(3, 0), "4");
  EXPECT_EQ(m_page->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

  // Paging: only the engine's report opens it; a changed criterion closes
  // it, and set back the report's states return.
  EXPECT_FALSE(button("btnNext")->isEnabled());
  emit m_logic->emitLoginfoDeviceBtnState(8, 1, 1);
  EXPECT_FALSE(button("btnNext")->isEnabled()) << "another device's paging";
  emit m_logic->emitLoginfoDeviceBtnState(kDevice, 0, 1);
  EXPECT_TRUE(button("btnNext")->isEnabled());
  EXPECT_FALSE(button("btnPrevious")->isEnabled());
  type()->setCurrentIndex(5);
  EXPECT_FALSE(button("btnNext")->isEnabled());
  type()->setCurrentIndex(4);
  EXPECT_TRUE(button("btnNext")->isEnabled());
  edit("dateTimeEditBeginTime")->setDateTime(day().addSecs(1));
  EXPECT_FALSE(button("btnNext")->isEnabled());
  edit("dateTimeEditBeginTime")->setDateTime(day());
  EXPECT_TRUE(button("btnNext")->isEnabled());
  configtest::ConfigTest::clearToast();
  widgettest::saveScreenshot(*m_page, "_rows");

  button("btnNext")->click();
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(button("btnNext")->isEnabled());
  EXPECT_EQ(calls("QueryDeviceLogInfo(device7,0,4,").back().substr(queries[0].size() - 3), ",2)");
  deliver({entry(kDevice, 5, 2, "", 5)});
  EXPECT_EQ(cell(0, 0), "1") << "the next page counts from 1 again";
  EXPECT_EQ(cell(0, 4), "[Record]Close Record");
  emit m_logic->emitLoginfoDeviceBtnState(kDevice, 1, 0);
  button("btnPrevious")->click();
  EXPECT_EQ(calls("QueryDeviceLogInfo(device7,0,4,").back().substr(queries[0].size() - 3), ",1)");

  emit m_logic->deviceLogInfoSearch(Kelm_LogInfo{}, 0);
  EXPECT_EQ(toast(), "No logs");

  // Shown again, the page starts empty and closed.
  deliver({entry(kDevice, 5, 2, "")});
  emit m_logic->emitLoginfoDeviceBtnState(kDevice, 1, 1);
  m_page->hide();
  m_page->show();
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(button("btnNext")->isEnabled());
  EXPECT_FALSE(button("btnPrevious")->isEnabled());
}

// Each showing asks the device for its log storage setting and keeps the
// query grey until the answer, a failure too (which shows no notice); OK
// always leads back.
TEST_F(DeviceLogPage, EachShowingWaitsGreyForTheDevicesAnswer) {
  const size_t reads = callCount("GetDeviceConfig(7,-1,340,");
  m_page->hide();
  m_page->show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,340,"), reads + 1);
  EXPECT_FALSE(m_page->answered());
  const QWidget* query[] = {button("btnSearch"),           button("btnClear"),
                            button("btnExport"),           type(),
                            edit("dateTimeEditBeginTime"), edit("dateTimeEditEndTime")};
  for (const QWidget* w : query) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(button("btnOK")->isEnabled());
  widgettest::saveScreenshot(*m_page, "_waiting");
  button("btnSearch")->click();
  button("btnExport")->click();
  EXPECT_EQ(calls("QueryDeviceLogInfo(").size(), 0u);
  EXPECT_EQ(calls("ExportDeviceLogInfo(").size(), 0u);
  // Another device's answer is not this page's.
  emit m_logic->deviceConfigUpdated(8, -1, CDeviceLogInfo::kType, QByteArray(2, '\1'), 2, 1);
  EXPECT_FALSE(button("btnSearch")->isEnabled());
  clearToast();
  answer(CDeviceLogInfo::kType, QByteArray(), 0);
  for (const QWidget* w : query) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(toast(), QString());
  EXPECT_FALSE(button("btnNext")->isEnabled());
  EXPECT_FALSE(button("btnPrevious")->isEnabled());
}

TEST_F(DeviceLogPage, RangesThatAreEmptyOrReversedAndSharedNamesSendNothing) {
  struct Case {
    const char* name;
    int endOffset;          // seconds from the begin
    const char* otherName;  // the other device's name
    const char* toast;
  };
  const QString shared = "Another device is also named \"device7\": rename one to reach its log";
  const Case cases[] = {
      {"begin equal to end", 0, "device8", "Begin time more than end time"},
      {"begin after end", -60, "device8", "Begin time more than end time"},
      {"a name two devices share", 3600, "device7", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rename(8, c.otherName);
    edit("dateTimeEditEndTime")->setDateTime(day().addSecs(c.endOffset));
    for (const char* name : {"btnSearch", "btnExport"}) {
      SCOPED_TRACE(name);
      deliver({entry(kDevice, 1, 0, "kept")});
      clearToast();
      button(name)->click();
      EXPECT_EQ(toast(), c.toast ? QString::fromLatin1(c.toast) : shared);
    }
    EXPECT_TRUE(calls("QueryDeviceLogInfo(").empty());
    EXPECT_TRUE(calls("ExportDeviceLogInfo(").empty());
    m_page->model()->removeRows(0, rows());
  }
  // The export's file holds its header even when the range is refused.
  EXPECT_TRUE(fileBytes(exportPath()).startsWith("\"No\",\"Time\",\"User Name\",\"Type\",\"Remark\"\r\n"));
  // A confirmed clear of a shared name empties the table and nothing more.
  rename(8, "device7");
  widgettest::whenModal([&](QWidget* modal) {
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      if (b->text() == "OK") b->click();
  });
  clearToast();
  button("btnClear")->click();
  EXPECT_EQ(toast(), shared);
  EXPECT_TRUE(calls("ClearDevLog(").empty());
}

TEST_F(DeviceLogPage, ClearAsksFirstAndEmptiesTheTableBeforeTheDeviceAnswers) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    deliver({entry(kDevice, 1, 0, "a"), entry(kDevice, 1, 0, "b")});
    const int before = rows();
    QString title;
    widgettest::whenModal([&](QWidget* modal) {
      title = modal->windowTitle();
      widgettest::saveScreenshot(*modal, "_clear");
      for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
        if (b->text() == (confirm ? "OK" : "Cancel")) b->click();
    });
    button("btnClear")->click();
    EXPECT_EQ(rows(), confirm ? 0 : before);
    EXPECT_EQ(calls("ClearDevLog(").size(), confirm ? 1u : 0u);
  }
  EXPECT_EQ(calls("ClearDevLog(").back(), "ClearDevLog(device7)");
}

TEST_F(DeviceLogPage, TheExportFileIsWrittenOnTheEngineThreadWithThePagesHeaderAndEndNotices) {
  const QByteArray header = "\"No\",\"Time\",\"User Name\",\"Type\",\"Remark\"\r\n";
  const QString failed = "Device log info export failed: " + exportPath();
  struct Case {
    const char* name;
    std::vector<int> results;  // entries (>= 1) and end values, in the engine's order
    QStringList toasts;
    QByteArray lines;  // "-": not compared
  };
  const Case cases[] = {
      {"two entries, a quote doubled",
       {2, 2, DeviceLogExport::kDone},
       {"Device log info export success"},
       "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]say \"\"x\"\"\"\r\n"
       "\"2\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]say \"\"x\"\"\"\r\n"},
      {"an empty range",
       {DeviceLogExport::kEmpty, DeviceLogExport::kDone},
       {"No logs", "Device log info export success"},
       ""},
      {"a page the device would not give", {1, DeviceLogExport::kFailed}, {failed}, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(exportPath());
    QStringList toasts;
    // Queued after the page's own slot: each end's toast as it was shown.
    const QMetaObject::Connection watch = QObject::connect(m_page.get(), &CDeviceLogInfo::exportLogResult,
                                                           m_page.get(), [&] { toasts << toast(); });
    button("btnExport")->click();
    ASSERT_EQ(calls("ExportDeviceLogInfo(").back(), "ExportDeviceLogInfo(device7,0,0)");
    const facadetest::DeviceLogExportRequest request = facadetest::lastDeviceLogExport();
    ASSERT_TRUE(request.callback && request.user);
    const Kelm_LogInfo e = entry(kDevice, 2, 0, "say \"x\"");
    std::thread engine([&] {
      for (int result : c.results) request.callback(result >= 1 ? &e : nullptr, result, request.user);
    });
    engine.join();
    const int ends = int(c.toasts.size());
    ASSERT_TRUE(kelmtest::waitFor([&] { return toasts.size() >= ends; }));
    EXPECT_EQ(toasts, c.toasts);
    if (QByteArray(c.lines) != "-") { EXPECT_EQ(fileBytes(exportPath()), header + c.lines); }
    QObject::disconnect(watch);
    // The ended export is forgotten: a late call reaches nothing.
    request.callback(&e, 1, request.user);
  }
}

// Two exports begun within one second write two files, each whole with its
// own entries: the second never opens the first's file again.
TEST_F(DeviceLogPage, TwoExportsWithinOneSecondWriteTwoFiles) {
  const QByteArray header = "\"No\",\"Time\",\"User Name\",\"Type\",\"Remark\"\r\n";
  button("btnExport")->click();
  const facadetest::DeviceLogExportRequest first = facadetest::lastDeviceLogExport();
  type()->setCurrentIndex(6);
  button("btnExport")->click();
  const facadetest::DeviceLogExportRequest second = facadetest::lastDeviceLogExport();
  ASSERT_TRUE(first.user && second.user && first.user != second.user);
  const Kelm_LogInfo login = entry(kDevice, 6, 0, "admin");
  const Kelm_LogInfo saved = entry(kDevice, 2, 0, "x");
  std::thread engine([&] {
    first.callback(&saved, 1, first.user);
    second.callback(&login, 1, second.user);
    first.callback(nullptr, DeviceLogExport::kDone, first.user);
    second.callback(nullptr, DeviceLogExport::kDone, second.user);
  });
  engine.join();
  const QString other = exportFolder() + "/Device_Log_2025-06-07-08-09-10_2.csv";
  EXPECT_EQ(fileBytes(exportPath()),
            header + "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]x\"\r\n");
  EXPECT_EQ(fileBytes(other),
            header + "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"UserManager\",\"[Login]admin\"\r\n");
}

// A page that goes away before its export ends hears nothing of it, and
// the export still closes its file.
TEST_F(DeviceLogPage, AnExportOutlivesItsPage) {
  button("btnExport")->click();
  const facadetest::DeviceLogExportRequest request = facadetest::lastDeviceLogExport();
  ASSERT_TRUE(request.callback && request.user);
  m_page.reset();
  const Kelm_LogInfo e = entry(kDevice, 6, 0, "admin");
  std::thread engine([&] {
    request.callback(&e, 1, request.user);
    request.callback(nullptr, DeviceLogExport::kDone, request.user);
  });
  engine.join();
  EXPECT_TRUE(fileBytes(exportPath())
                  .endsWith("\"1\",\"2024-05-06 01:02:00\",\"admin\",\"UserManager\",\"[Login]admin\"\r\n"));
}

}  // namespace
