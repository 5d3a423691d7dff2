// The record plan page on the real engine against devicesim, as an operator
// uses it: a simulated camera is picked into the plan, its week is saved and
// read back from the engine's store, then "Run" starts the real record-plan
// service, which reports running (the page refuses Save meanwhile), records
// the planned channel onto the plan's drive, and "Stop" ends it and leaves no
// process behind.
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QStandardItem>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "ModelsOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/CRecordPlanDevListWidget.h"
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"
#include "settings/recordplan/CRecordPlanTimeSetWidget.h"
#include "settings/recordplan/CRecordPlanWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

QString servicePath() {
  return QString::fromLocal8Bit(qgetenv("KELM_BUILD_DIR")) + "/app/norvdesk-recordplan";
}

// Processes of the service that serve a data root.
QList<qint64> servicesOf(const QString& root) {
  QList<qint64> pids;
  const QByteArray marker = "NORVDESK_HOME=" + root.toLocal8Bit();
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    QFile cmdline("/proc/" + entry + "/cmdline");
    if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().startsWith(servicePath().toLocal8Bit()))
      continue;
    QFile environ("/proc/" + entry + "/environ");
    if (!environ.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& variable : environ.readAll().split('\0'))
      if (variable == marker) pids << pid;
  }
  return pids;
}

qint64 bytesUnder(const QString& folder) {
  qint64 total = 0;
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) total += QFileInfo(files.next()).size();
  return total;
}

class RecordPlanOnEngine : public pagetest::ModelsOnEngineTest {
 protected:
  void TearDown() override {
    // Whatever happened, no service outlives the test.
    RunStatusFile(m_home.path()).write(RecordPlanRunStatus::Stopped);
    kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60));
    ModelsOnEngineTest::TearDown();
  }

  static QAbstractButton* button(QWidget& parent, const QString& nameOrText) {
    for (auto* b : parent.findChildren<QAbstractButton*>())
      if ((b->accessibleName() == nameOrText || b->text() == nameOrText || b->objectName() == nameOrText) &&
          b->isVisible())
        return b;
    return nullptr;
  }
};

TEST_F(RecordPlanOnEngine, APickedCameraIsPlannedSavedAndRecordedByTheService) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  CModelManager* models = CModelManager::Instance();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return models->findChannelItem(RecordPlanTree, camera, 0, ChannelItem); }));

  const QString drive = m_home.filePath("disk") + "/";
  ASSERT_TRUE(QDir().mkpath(drive));
  CMainIni::setDiskNo(drive);

  CRecordPlanWidget page;
  page.resize(1400, 700);
  page.show();
  button(page, "Add Device")->click();
  models->findChannelItem(RecordPlanTree, camera, 0, ChannelItem)->setCheckState(Qt::Checked);
  widgettest::saveScreenshot(page, "-picker");
  button(*page.picker(), "Save")->click();

  Kelm_RecordPlanDevice planned[KELM_MAX_PLAN_CHANNELS] = {};
  ASSERT_EQ(m_logic->getAllRecordPlanDevices(planned, 0, false), 1);
  EXPECT_EQ(planned[0].DeviceID, camera);
  EXPECT_EQ(planned[0].RecordChannel, 0);
  ASSERT_NE(models->findChannelItem(RecordPlanDeviceList, camera, 0, ChannelItem), nullptr);

  // The operator clicks the row (it loads the channel's plan and checks the
  // row) and saves the whole week with every record type.
  emit page.listWidget()->selectChannel(camera, 0);
  button(page, "toolButtonSave")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return FancyMessageBox::Instance()->text() == "Save Success"; }));
  Kelm_RecordPlanTime week{};
  ASSERT_EQ(m_logic->getRecordPlanTimeByIDandChannel(&week, camera, 0), 1);
  for (const auto& day : week.Days) {
    EXPECT_EQ(day.PeriodNum, 1);
    EXPECT_EQ(day.Periods[0].RecordType, 7);
    EXPECT_EQ(day.Periods[0].StartTime, 0);
    EXPECT_EQ(day.Periods[0].EndTime, 86399);
  }
  ASSERT_EQ(m_logic->getAllRecordPlanDevices(planned, 0, false), 1);
  EXPECT_EQ(planned[0].RecordMode, 1);
  EXPECT_EQ(planned[0].RecordType, 7);
  widgettest::saveScreenshot(page, "-saved");

  // Run: the real service on this data root, as the logged-in administrator.
  page.editor()->setServiceProgram(servicePath());
  QAbstractButton* run = button(page, "toolButtonRun");
  ASSERT_EQ(run->text(), "Run");
  // The states the page's poll sees change to, in order.
  std::vector<int> seen;
  QObject receiver;
  QObject::connect(
      page.editor(), &CRecordPlanTimeSetWidget::setRecordStatus, &receiver,
      [&](int, int state) { seen.push_back(state); }, Qt::QueuedConnection);
  run->click();
  const RunStatusFile status(m_home.path());
  ASSERT_TRUE(kelmtest::waitFor([&] { return status.read() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  ASSERT_TRUE(kelmtest::waitFor([&] { return run->text() == "Stop"; }));
  EXPECT_EQ(servicesOf(m_home.path()).size(), 1);
  // Starting, logging in, running: a poll may miss a short state, never
  // sees them out of order, and sees no refusal on the way.
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return !seen.empty() && seen.back() == RecordPlanRunStatus::Running; }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  for (int state : seen)
    EXPECT_TRUE(state == RecordPlanRunStatus::Starting || state == RecordPlanRunStatus::LoggingIn ||
                state == RecordPlanRunStatus::Running)
        << state;
  FancyMessageBox::Instance()->setText(QString());
  button(page, "toolButtonSave")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Please Stop RecordPlan first");

  const QString folder = drive + "Records/Record Plan";
  EXPECT_TRUE(kelmtest::waitFor([&] { return bytesUnder(folder) > 0; }, std::chrono::seconds(60)))
      << "the service records the planned camera into " << folder.toStdString();

  run->click();  // "Stop"
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(status.read(), RecordPlanRunStatus::Stopped);
  EXPECT_TRUE(kelmtest::waitFor([&] { return run->text() == "Run"; }));
}

}  // namespace
