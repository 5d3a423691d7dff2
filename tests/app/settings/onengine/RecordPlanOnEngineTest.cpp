// The record plan page on the real engine against devicesim, as an operator
// uses it: a simulated camera is picked into the plan, its week is saved and
// read back from the engine's store, then "Run" starts the real record-plan
// service, which reports running (the page refuses Save meanwhile), records
// the planned channel onto the plan's drive, and "Stop" ends it and leaves no
// process behind. Two channels with different weeks: only the one planned
// now records, in files that decode to the stream and onto the drive chosen
// under "Advance", and goes on recording while the program is closed; the
// restarted program reads the plan back and stops it. An operator without
// the recording right runs the plan and nothing records. A plan changed while
// the service runs counts from its next Run.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItem>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "DriveOnEngineTest.h"
#include "ModelsOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/pages/FunctionPageId.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/CRecordPlanDevListWidget.h"
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"
#include "settings/recordplan/CRecordPlanTimWeekDayWidget.h"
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

// The threads of a process.
int threadsOf(qint64 pid) {
  return QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

using settingstest::bytesUnder;

class RecordPlanOnEngine : public pagetest::ModelsOnEngineTest {
 protected:
  void TearDown() override {
    DriveSource::install(nullptr);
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

  // The plan's drive: a folder of the test's home, made and set as the
  // program's disk.
  void setUpDrive(QString* drive) const {
    *drive = m_home.filePath("disk") + "/";
    ASSERT_TRUE(QDir().mkpath(*drive));
    CMainIni::setDiskNo(*drive);
    // The folder lives on this machine's volume, whose free room varies:
    // without a reserve the service records however full it is.
    CMainIni::setDiskReserveSpace(0);
  }

  // Shows the page and picks channels of a camera into its plan.
  static void showAndPick(CRecordPlanWidget& page, int camera, std::initializer_list<int> channels) {
    page.resize(1400, 700);
    page.show();
    pick(page, camera, channels);
  }

  // The operator picks channels of a camera into the plan with the picker.
  static void pick(CRecordPlanWidget& page, int camera, std::initializer_list<int> channels) {
    CModelManager* models = CModelManager::Instance();
    button(page, "Add Device")->click();
    for (int channel : channels) {
      ASSERT_TRUE(kelmtest::waitFor(
          [&] { return models->findChannelItem(RecordPlanTree, camera, channel, ChannelItem); }));
      models->findChannelItem(RecordPlanTree, camera, channel, ChannelItem)->setCheckState(Qt::Checked);
    }
    widgettest::saveScreenshot(page, "-picker");
    button(*page.picker(), "Save")->click();
  }

  static void saveWeek(CRecordPlanWidget& page) {
    FancyMessageBox::Instance()->setText(QString());
    button(page, "toolButtonSave")->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return FancyMessageBox::Instance()->text() == "Save Success"; }))
        << FancyMessageBox::Instance()->text().toStdString();
  }

  // The run state the program shares with the service.
  RunStatusFile status() const { return RunStatusFile(m_home.path()); }
};

// A half-hour cell of the week: day 0 is Sunday.
struct WeekCell {
  int day = 0;
  int cell = 0;
  WeekCell later(int cells) const {
    const int week = CRecordPlanTimeSetWidget::kDays * RecordPlanCells::kCells;
    const int at = (day * RecordPlanCells::kCells + cell + cells) % week;
    return {at / RecordPlanCells::kCells, at % RecordPlanCells::kCells};
  }
  static WeekCell now() {
    const QDateTime t = QDateTime::currentDateTime();
    return {t.date().dayOfWeek() % CRecordPlanTimeSetWidget::kDays,
            (t.time().hour() * 60 + t.time().minute()) / 30};
  }
};

// As the operator paints it: a custom week, every day erased by a drag from
// its first set cell over all three rows, then the given cells of the normal
// row painted one click each.
void paintOnly(CRecordPlanTimeSetWidget& editor, std::initializer_list<WeekCell> cells) {
  QAbstractButton* custom = editor.findChild<QAbstractButton*>("checkBoxCustom");
  if (!custom->isChecked()) custom->click();
  for (int day = 0; day < CRecordPlanTimeSetWidget::kDays; ++day) {
    CRecordPlanTimWeekDayWidget* strip = editor.dayStrip(day);
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->cellCentre(0, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->cellCentre(2, RecordPlanCells::kCells - 1));
    for (const auto& row : strip->cells())
      ASSERT_EQ(std::count(row.begin(), row.end(), true), 0) << "day " << day;
  }
  for (const WeekCell& c : cells) {
    CRecordPlanTimWeekDayWidget* strip = editor.dayStrip(c.day);
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->cellCentre(0, c.cell));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->cellCentre(0, c.cell));
    ASSERT_TRUE(strip->cells()[0][size_t(c.cell)]) << "day " << c.day << " cell " << c.cell;
  }
}

// Whether the week plan stores exactly the normal row of the given cells.
bool plansOnly(const Kelm_RecordPlanTime& week, std::initializer_list<WeekCell> cells) {
  RecordPlanCells::Grid expected[CRecordPlanTimeSetWidget::kDays] = {};
  for (const WeekCell& c : cells) expected[c.day][0][size_t(c.cell)] = true;
  for (int day = 0; day < CRecordPlanTimeSetWidget::kDays; ++day)
    if (RecordPlanCells::fromDay(week.Days[day]) != expected[day]) return false;
  return true;
}

// What ffprobe reads of a file's streams; empty when it cannot read it.
QByteArray probeStreams(const QString& ffprobe, const QString& file) {
  QProcess probe;
  probe.start(ffprobe,
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"), file});
  if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    return QByteArray();
  return probe.readAllStandardOutput();
}

TEST_F(RecordPlanOnEngine, APickedCameraIsPlannedSavedAndRecordedByTheService) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  CModelManager* models = CModelManager::Instance();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return models->findChannelItem(RecordPlanTree, camera, 0, ChannelItem); }));

  QString drive;
  ASSERT_NO_FATAL_FAILURE(setUpDrive(&drive));

  CRecordPlanWidget page;
  showAndPick(page, camera, {0});

  Kelm_RecordPlanDevice planned[KELM_MAX_PLAN_CHANNELS] = {};
  ASSERT_EQ(m_logic->getAllRecordPlanDevices(planned, 0, false), 1);
  EXPECT_EQ(planned[0].DeviceID, camera);
  EXPECT_EQ(planned[0].RecordChannel, 0);
  ASSERT_NE(models->findChannelItem(RecordPlanDeviceList, camera, 0, ChannelItem), nullptr);

  // The operator clicks the row (it loads the channel's plan and checks the
  // row) and saves the whole week with every record type.
  emit page.listWidget()->selectChannel(camera, 0);
  saveWeek(page);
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
  ASSERT_TRUE(kelmtest::waitFor([&] { return status().read() == RecordPlanRunStatus::Running; },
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
  EXPECT_EQ(status().read(), RecordPlanRunStatus::Stopped);
  EXPECT_TRUE(kelmtest::waitFor([&] { return run->text() == "Run"; }));
}

TEST_F(RecordPlanOnEngine, OnlyTheChannelPlannedNowRecordsAndGoesOnAfterTheProgramCloses) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  const QString drive = m_home.filePath("disk") + "/";
  ASSERT_TRUE(QDir().mkpath(drive));
  DriveSource::install(std::make_shared<settingstest::OneDrive>(drive));
  // The channel folders the engine names after the channel and the device.
  const QString planned = drive + "Records/Record Plan/Ch1_Gate";
  const QString later = drive + "Records/Record Plan/Ch2_Gate";

  // Channel 1 is planned for this half hour and the next (the test may cross
  // into it), channel 2 only for the half hour two hours from now.
  const WeekCell now = WeekCell::now();
  const std::initializer_list<WeekCell> nowCells = {now, now.later(1)};
  const std::initializer_list<WeekCell> laterCells = {now.later(4)};
  {
    CRecordPlanWidget page;
    page.resize(1400, 700);
    page.show();
    // "Advance": the drive to record on and the sub stream, which the
    // channels picked next are recorded from.
    widgettest::whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<CRecordPlanDiskSetWidget*>(modal);
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->diskModel()->rowCount(), 1);
      dialog->diskModel()->item(0, 0)->setCheckState(Qt::Checked);
      dialog->findChild<QComboBox*>("comboBoxStream")->setCurrentIndex(1);
      // No reserve: the drive is a folder on this machine's volume, whose
      // free room varies.
      dialog->findChild<QSpinBox*>("lineEditDiskReserveSpace")->setValue(0);
      button(*dialog, "toolButtonOK")->click();
    });
    button(page, "toolButtonAdvance")->click();
    ASSERT_EQ(FancyMessageBox::Instance()->text(), "Save Success");
    pick(page, camera, {0, 1});
    Kelm_RecordPlanDevice channels[KELM_MAX_PLAN_CHANNELS] = {};
    ASSERT_EQ(m_logic->getAllRecordPlanDevices(channels, 0, false), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(channels[i].StreamType, 1) << i;

    emit page.listWidget()->selectChannel(camera, 0);
    paintOnly(*page.editor(), nowCells);
    saveWeek(page);
    widgettest::saveScreenshot(page, "-now");
    CModelManager::Instance()
        ->findChannelItem(RecordPlanDeviceList, camera, 0, ChannelItem)
        ->setCheckState(Qt::Unchecked);
    emit page.listWidget()->selectChannel(camera, 1);
    paintOnly(*page.editor(), laterCells);
    saveWeek(page);
    Kelm_RecordPlanTime week{};
    ASSERT_EQ(m_logic->getRecordPlanTimeByIDandChannel(&week, camera, 0), 1);
    EXPECT_TRUE(plansOnly(week, nowCells));
    ASSERT_EQ(m_logic->getRecordPlanTimeByIDandChannel(&week, camera, 1), 1);
    EXPECT_TRUE(plansOnly(week, laterCells));

    // Run, and the states the service writes as they change, in order.
    page.editor()->setServiceProgram(servicePath());
    button(page, "toolButtonRun")->click();
    std::vector<int> states;
    ASSERT_TRUE(kelmtest::waitFor(
        [&] {
          const int state = status().read();
          if (states.empty() || states.back() != state) states.push_back(state);
          return state == RecordPlanRunStatus::Running || state == RecordPlanRunStatus::LoginFailed ||
                 state == RecordPlanRunStatus::Stopped;
        },
        std::chrono::seconds(60)));
    // A read may fall between two writes and miss a short state, never
    // sees them out of order, and sees no other state.
    EXPECT_EQ(states.back(), RecordPlanRunStatus::Running);
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    for (int state : states)
      EXPECT_TRUE(state == RecordPlanRunStatus::NotStarted || state == RecordPlanRunStatus::Starting ||
                  state == RecordPlanRunStatus::LoggingIn || state == RecordPlanRunStatus::Running)
          << state;
    EXPECT_TRUE(kelmtest::waitFor([&] { return button(page, "toolButtonRun")->text() == "Stop"; }));

    ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(planned) > 0; }, std::chrono::seconds(60)))
        << "the channel planned now records into " << planned.toStdString();
    const qint64 first = bytesUnder(planned);
    ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(planned) > first; }, std::chrono::seconds(60)));
    widgettest::saveScreenshot(page, "-running");
  }

  // The program closes: the page and the facade go, the service records on.
  stopProgram();
  const qint64 atClose = bytesUnder(planned);
  EXPECT_TRUE(kelmtest::waitFor([&] { return bytesUnder(planned) > atClose; }, std::chrono::seconds(60)))
      << "the service records on while the program is closed";
  EXPECT_EQ(servicesOf(m_home.path()).size(), 1);

  // The program starts again, sees the service run and stops it.
  startProgram();
  {
    CRecordPlanWidget page;
    page.resize(1400, 700);
    page.show();
    QAbstractButton* run = button(page, "toolButtonRun");
    ASSERT_TRUE(kelmtest::waitFor([&] { return run->text() == "Stop"; }));
    // The plan reads back from the engine's store: both channels listed,
    // each with the week painted for it.
    for (int channel : {0, 1})
      EXPECT_NE(
          CModelManager::Instance()->findChannelItem(RecordPlanDeviceList, camera, channel, ChannelItem),
          nullptr)
          << channel;
    emit page.listWidget()->selectChannel(camera, 0);
    EXPECT_TRUE(page.editor()->findChild<QAbstractButton*>("checkBoxCustom")->isChecked());
    EXPECT_TRUE(plansOnly(page.editor()->workingPlan(), nowCells));
    emit page.listWidget()->selectChannel(camera, 1);
    EXPECT_TRUE(plansOnly(page.editor()->workingPlan(), laterCells));
    run->click();
    ASSERT_TRUE(
        kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(status().read(), RecordPlanRunStatus::Stopped);
    EXPECT_TRUE(kelmtest::waitFor([&] { return run->text() == "Run"; }));
  }

  EXPECT_EQ(bytesUnder(later), 0) << "the channel planned two hours from now records nothing";
  EXPECT_FALSE(QFileInfo::exists(later));
  const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  if (ffprobe.isEmpty())
    GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it): "
                    "the recorded files were not decoded";
  QDirIterator files(planned, QDir::Files, QDirIterator::Subdirectories);
  int decoded = 0;
  while (files.hasNext()) {
    const QString file = files.next();
    if (QFileInfo(file).size() == 0) continue;
    const QByteArray streams = probeStreams(ffprobe, file);
    EXPECT_TRUE(streams.contains("codec_type=video")) << file.toStdString();
    // The simulator's sub stream, as "Advance" chose.
    EXPECT_TRUE(streams.contains("width=176") && streams.contains("height=144")) << file.toStdString() << "\n"
                                                                                 << streams.toStdString();
    ++decoded;
  }
  EXPECT_GT(decoded, 0);
}

// An operator whose recording right is cleared runs the plan: the service
// says it records nothing (4) and keeps to it, its engine stopped at once
// while it waits for the stop, and no record file appears.
TEST_F(RecordPlanOnEngine, AUserWithoutTheRecordRightRecordsNothing) {
  ASSERT_GT(m_logic->addUser("operator", "Gate42", 1023 & ~(1 << UserRight::Record)), 0);
  m_loginName = "operator";
  m_loginPassword = "Gate42";
  restartProgram();
  // The login dialog's record: the program's settings follow this user.
  CMainIni::setLoginInfo(m_loginName, QString(), 0);
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  QString drive;
  ASSERT_NO_FATAL_FAILURE(setUpDrive(&drive));

  CRecordPlanWidget page;
  showAndPick(page, camera, {0});
  emit page.listWidget()->selectChannel(camera, 0);
  saveWeek(page);  // all week

  page.editor()->setServiceProgram(servicePath());
  QAbstractButton* run = button(page, "toolButtonRun");
  run->click();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] {
        const int state = status().read();
        return state == RecordPlanRunStatus::RunningWithoutRight || state == RecordPlanRunStatus::Running ||
               state == RecordPlanRunStatus::LoginFailed || state == RecordPlanRunStatus::Stopped;
      },
      std::chrono::seconds(60)));
  ASSERT_EQ(status().read(), RecordPlanRunStatus::RunningWithoutRight);
  EXPECT_TRUE(kelmtest::waitFor([&] { return run->text() == "Stop"; }));
  const QList<qint64> services = servicesOf(m_home.path());
  ASSERT_EQ(services.size(), 1);
  // Its engine is gone (a running one keeps its dozen workers, recording or
  // not): the service waits for its stop on its main thread alone.
  EXPECT_TRUE(kelmtest::waitFor([&] { return threadsOf(services[0]) == 1; }))
      << threadsOf(services[0]) << " threads: the engine still runs";
  EXPECT_EQ(servicesOf(m_home.path()), services);
  EXPECT_EQ(status().read(), RecordPlanRunStatus::RunningWithoutRight);
  widgettest::saveScreenshot(page, "-without-right");

  run->click();  // "Stop"
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(status().read(), RecordPlanRunStatus::Stopped);
  const QString folder = drive + "Records/Record Plan";
  EXPECT_EQ(bytesUnder(folder), 0) << "nothing records into " << folder.toStdString();
}

// The service reads the plan when it starts: a channel deleted from the plan
// while it runs goes on recording until the Stop, and the next Run records
// only the channels the plan holds by then.
TEST_F(RecordPlanOnEngine, APlanChangedWhileTheServiceRunsCountsFromTheNextRun) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  QString drive;
  ASSERT_NO_FATAL_FAILURE(setUpDrive(&drive));
  const QString kept = drive + "Records/Record Plan/Ch1_Gate";
  const QString deleted = drive + "Records/Record Plan/Ch2_Gate";

  CRecordPlanWidget page;
  showAndPick(page, camera, {0, 1});
  // Both rows clicked (and so checked): the whole week saved for both.
  emit page.listWidget()->selectChannel(camera, 0);
  emit page.listWidget()->selectChannel(camera, 1);
  saveWeek(page);
  for (int channel : {0, 1}) {
    Kelm_RecordPlanTime week{};
    EXPECT_EQ(m_logic->getRecordPlanTimeByIDandChannel(&week, camera, channel), 1) << channel;
  }

  page.editor()->setServiceProgram(servicePath());
  QAbstractButton* run = button(page, "toolButtonRun");
  run->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return status().read() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(kept) > 0 && bytesUnder(deleted) > 0; },
                                std::chrono::seconds(60)));

  // The operator deletes the second channel from the plan while it runs.
  CModelManager::Instance()
      ->findChannelItem(RecordPlanDeviceList, camera, 0, ChannelItem)
      ->setCheckState(Qt::Unchecked);
  button(page, "Del Device")->click();
  Kelm_RecordPlanDevice planned[KELM_MAX_PLAN_CHANNELS] = {};
  ASSERT_EQ(m_logic->getAllRecordPlanDevices(planned, 0, false), 1);
  EXPECT_EQ(planned[0].RecordChannel, 0);
  const qint64 atDelete = bytesUnder(deleted);
  EXPECT_TRUE(kelmtest::waitFor([&] { return bytesUnder(deleted) > atDelete; }, std::chrono::seconds(60)))
      << "the running service records the channel it started with";

  run->click();  // "Stop"
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60)));
  ASSERT_TRUE(kelmtest::waitFor([&] { return run->text() == "Run"; }));
  const qint64 deletedAtStop = bytesUnder(deleted);

  // The next Run: the kept channel records on (twice grown, time enough for
  // the other to have started beside it), the deleted one stays as it was.
  run->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return status().read() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  for (int growth = 0; growth < 2; ++growth) {
    const qint64 before = bytesUnder(kept);
    ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(kept) > before; }, std::chrono::seconds(60)))
        << "growth " << growth;
  }
  EXPECT_EQ(bytesUnder(deleted), deletedAtStop) << "the deleted channel records nothing in the next run";
  run->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return servicesOf(m_home.path()).isEmpty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(status().read(), RecordPlanRunStatus::Stopped);
  EXPECT_EQ(bytesUnder(deleted), deletedAtStop);
}

}  // namespace
