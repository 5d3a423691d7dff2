// The local record settings page: the window list and what a selection
// shows, Apply on one window and on "All" with the plans read back from the
// engine, the time and free-space refusals, Restore Default over every
// window, and a show while a run is in progress.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

#include "CRecordSettings.h"
#include "FakeEngine.h"
#include "KelmClient.h"
#include "KelmRecordFolders.h"
#include "SettingsPageFixture.h"
#include "WaitFor.h"
#include "core/services/RecordDrives.h"
#include "widgets/messages/CMessageBox.h"

namespace {

using settingstest::engineSettings;
using settingstest::SettingsPageTest;

WindowRecordPlan storedPlan(int window, bool enable, int begin, int end, bool everyDay) {
  WindowRecordPlan plan = Kelm_DefaultWindowRecordPlan();
  plan.Wnd = window;
  plan.Enable = enable ? 1 : 0;
  plan.Begin = begin;
  plan.End = end;
  plan.bDaysWeek = everyDay ? 1 : 0;
  if (!everyDay) plan.bMon = plan.bWedn = plan.bFri = plan.bSat = plan.bSun = 0;
  return plan;
}

std::map<int, WindowRecordPlan> enginePlans() {
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  return facadetest::fakeEngine().plans;
}

size_t planWrites() { return facadetest::fakeEngine().callsOf("SetRecordPlan").size(); }

class RecordSettingsTest : public SettingsPageTest {
 protected:
  std::unique_ptr<CRecordSettings> page() {
    auto p = std::make_unique<CRecordSettings>();
    p->resize(909, 595);
    p->show();
    return p;
  }
  static void click(QWidget& p, const char* name) { byName<QToolButton>(p, name)->click(); }
  static void setSpan(QWidget& p, QTime start, QTime end) {
    byName<QTimeEdit>(p, "m_teStart")->setTime(start);
    byName<QTimeEdit>(p, "m_teEnd")->setTime(end);
  }
  static void select(QWidget& p, int index) {
    byName<QComboBox>(p, "comboBoxWindow")->setCurrentIndex(index);
  }
  // Applies and waits for the run to end.
  static void applyAndWait(CRecordSettings& p) {
    click(p, "m_btnApply");
    EXPECT_TRUE(kelmtest::waitFor([&] { return !p.isRunning(); }));
    EXPECT_TRUE(p.isEnabled());
  }
  // Applies where a message box refuses before any run; its text.
  static QString refusedApply(CRecordSettings& p) {
    QString message;
    widgettest::whenModal([&](QWidget* modal) {
      if (auto* box = qobject_cast<CMessageBox*>(modal)) message = box->text();
      modal->close();
    });
    click(p, "m_btnApply");
    EXPECT_FALSE(p.isRunning());
    return message;
  }
};

TEST_F(RecordSettingsTest, AShowSelectsAllWithTheFirstWindowsPlan) {
  facadetest::fakeEngine().plans[0] = storedPlan(0, true, 3600, 7200, false);
  auto p = page();
  widgettest::saveScreenshot(*p);
  auto* windows = byName<QComboBox>(*p, "comboBoxWindow");
  ASSERT_EQ(windows->count(), KELM_WND_LIVE_COUNT + 1);
  EXPECT_EQ(windows->itemText(0), "All");
  EXPECT_EQ(windows->itemData(0).toInt(), -1);
  EXPECT_EQ(windows->itemText(256), "256");
  EXPECT_EQ(windows->itemData(256).toInt(), 255);
  EXPECT_EQ(windows->currentIndex(), 0);
  EXPECT_EQ(byName<QTimeEdit>(*p, "m_teStart")->time(), QTime(1, 0, 0));
  EXPECT_EQ(byName<QTimeEdit>(*p, "m_teEnd")->time(), QTime(2, 0, 0));
  // Not every window is held yet, so "All" is not shown as enabled.
  EXPECT_FALSE(byName<QCheckBox>(*p, "m_ckbEnable")->isChecked());
  EXPECT_FALSE(byName<QCheckBox>(*p, "m_ckbEveryDay")->isChecked());
  EXPECT_TRUE(byName<QCheckBox>(*p, "m_ckbTuesday")->isChecked());
  EXPECT_FALSE(byName<QCheckBox>(*p, "m_ckbMonday")->isChecked());
  EXPECT_FALSE(byName<QWidget>(*p, "m_ckbEveryDay")->isVisibleTo(p.get()));

  select(*p, 1);  // window 0 itself
  EXPECT_TRUE(byName<QCheckBox>(*p, "m_ckbEnable")->isChecked());
}

TEST_F(RecordSettingsTest, ApplyOnAllStoresEveryWindowAndLaterAppliesResendThem) {
  facadetest::fakeEngine().plans[0] = storedPlan(0, false, 0, 86399, false);
  auto p = page();
  setSpan(*p, QTime(8, 0), QTime(18, 0));
  byName<QCheckBox>(*p, "m_ckbEnable")->setChecked(true);
  applyAndWait(*p);
  EXPECT_EQ(toast(), "Success!");
  const auto plans = enginePlans();
  ASSERT_EQ(plans.size(), size_t(KELM_WND_LIVE_COUNT));
  for (const auto& [window, plan] : plans) {
    EXPECT_EQ(plan.Wnd, window);
    EXPECT_EQ(plan.Enable, 1) << window;
    EXPECT_EQ(plan.Begin, 8 * 3600) << window;
    EXPECT_EQ(plan.End, 18 * 3600) << window;
    EXPECT_EQ(plan.bDaysWeek, 0) << window;  // the day flags of window 0 as the form carried them
    EXPECT_EQ(plan.bTue, 1) << window;
  }
  EXPECT_EQ(planWrites(), size_t(KELM_WND_LIVE_COUNT));  // the "All" entry is no window
  // Now every window is held and enabled: "All" shows enabled.
  select(*p, 2);
  select(*p, 0);
  EXPECT_TRUE(byName<QCheckBox>(*p, "m_ckbEnable")->isChecked());

  // One window's apply sends every held plan again, that window with its change.
  facadetest::fakeEngine().takeCalls();
  select(*p, 6);  // window 5
  byName<QCheckBox>(*p, "m_ckbEnable")->setChecked(false);
  applyAndWait(*p);
  EXPECT_EQ(planWrites(), size_t(KELM_WND_LIVE_COUNT));
  EXPECT_EQ(enginePlans()[5].Enable, 0);
  EXPECT_EQ(enginePlans()[6].Enable, 1);
}

TEST_F(RecordSettingsTest, ASpanThatDoesNotEndAfterItStartsIsRefused) {
  const struct {
    QTime start, end;
  } cases[] = {{QTime(10, 0), QTime(10, 0)}, {QTime(12, 0), QTime(11, 59, 59)}};
  auto p = page();
  select(*p, 3);
  for (const auto& c : cases) {
    setSpan(*p, c.start, c.end);
    EXPECT_EQ(refusedApply(*p),
              "the start time is larger than or equal to the end time,please select the right time!");
    EXPECT_EQ(planWrites(), 0u);
    EXPECT_EQ(engineSettings().recordWrites, 0);
  }
}

TEST_F(RecordSettingsTest, ADriveShortOfTheReserveStoresNothing) {
  const struct {
    int64_t freeGiB;
    int reserveMb;
    const char* refusal;  // empty: accepted
  } cases[] = {
      {5, 5000, ""},
      {4, 5000, "disk /srv/a/ was not enough free space, the free space must be more than 5GB"},
      {10, 10240, "disk /srv/a/ was not enough free space, the free space must be more than 11GB"},
      {-1, 5000, "disk /srv/a/ was not enough free space, the free space must be more than 5GB"},
  };
  for (const auto& c : cases) {
    engineSettings() = {};
    facadetest::fakeEngine().reset();
    m_drives->drives = {{"/srv/a/", c.freeGiB}};
    auto p = page();
    select(*p, 4);
    setSpan(*p, QTime(1, 0), QTime(2, 0));
    byName<QSpinBox>(*p, "m_sbLeaveSpace")->setValue(c.reserveMb);
    p->diskBoxes().value("/srv/a/")->setChecked(true);
    applyAndWait(*p);
    if (QString(c.refusal).isEmpty()) {
      EXPECT_EQ(toast(), "Success!");
      EXPECT_EQ(RecordDrives::disks(engineSettings().record), QStringList({"/srv/a/"}));
    } else {
      EXPECT_EQ(toast(), c.refusal);
      EXPECT_EQ(planWrites(), 0u);
      EXPECT_EQ(engineSettings().recordWrites, 0);
      // The refused span is not kept for a later Apply.
      EXPECT_EQ(p->heldPlans().at(3).Begin, 0);
    }
  }
}

// A drive whose record folders the engine could not make is refused with
// its reason, and nothing is stored; the longest it can record on is stored.
TEST_F(RecordSettingsTest, ADrivePathTooLongToRecordOnStoresNothing) {
  const int longest = int(Kelm_MaxRecordDiskBytes(true, false));
  const struct {
    QString root;
    bool accepted;
  } cases[] = {
      {"/" + QString(longest - 2, 'r') + "/", true},
      {"/" + QString(longest - 1, 'r') + "/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root.size());
    engineSettings() = {};
    facadetest::fakeEngine().reset();
    m_drives->drives = {{c.root, 40}};
    auto p = page();
    p->diskBoxes().value(c.root)->setChecked(true);
    applyAndWait(*p);
    if (c.accepted) {
      EXPECT_EQ(toast(), "Success!");
      EXPECT_EQ(RecordDrives::disks(engineSettings().record), QStringList({c.root}));
    } else {
      EXPECT_EQ(
          toast(),
          QString("The path of disk %1 is too long to record on, at most %2 bytes").arg(c.root).arg(longest));
      EXPECT_EQ(engineSettings().recordWrites, 0);
      EXPECT_EQ(planWrites(), 0u);
    }
  }
}

TEST_F(RecordSettingsTest, AnEngineRefusalIsNoSuccess) {
  engineSettings().refusedPlanWindow = 7;
  auto p = page();
  applyAndWait(*p);  // "All": window 7 among them
  EXPECT_EQ(toast(), "Failed!");
}

TEST_F(RecordSettingsTest, RestoreDefaultResetsEveryWindowHeldOrNot) {
  facadetest::fakeEngine().plans[5] = storedPlan(5, true, 100, 2000, false);
  facadetest::fakeEngine().plans[200] = storedPlan(200, true, 0, 86399, true);
  engineSettings().record.LeaveSpace = 9000;
  auto p = page();
  setSpan(*p, QTime(3, 0), QTime(4, 0));
  for (bool confirm : {false, true}) {
    widgettest::whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<CMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Do you want to delete the record plan?");
      widgettest::saveScreenshot(*box->messageFrame());
      QAbstractButton* answer = box->customButtons().value(confirm ? 0 : 1);
      ASSERT_NE(answer, nullptr);
      answer->click();
    });
    click(*p, "m_btnDefault");
    ASSERT_TRUE(kelmtest::waitFor([&] { return !p->isRunning(); }));
    if (!confirm) { EXPECT_EQ(planWrites(), 0u); }
  }
  EXPECT_EQ(toast(), "Success!");
  const auto plans = enginePlans();
  ASSERT_EQ(plans.size(), size_t(KELM_WND_LIVE_COUNT));
  for (const auto& [window, plan] : plans) {
    EXPECT_EQ(plan.Enable, 0) << window;
    EXPECT_EQ(plan.Begin, 0) << window;
    EXPECT_EQ(plan.End, 0) << window;
  }
  EXPECT_EQ(plans.at(5).bMon, 0);  // day flags are kept
  EXPECT_EQ(engineSettings().record.LeaveSpace, 5000);
  EXPECT_EQ(engineSettings().record.PackageTime, 60);
  EXPECT_EQ(engineSettings().record.IsCover, 1);
  EXPECT_EQ(engineSettings().record.DiskCount, 0);
  EXPECT_FALSE(byName<QCheckBox>(*p, "m_ckbEnable")->isChecked());
  EXPECT_EQ(byName<QTimeEdit>(*p, "m_teStart")->time(), QTime(0, 0, 0));
  EXPECT_EQ(byName<QTimeEdit>(*p, "m_teEnd")->time(), QTime(23, 59, 59));
}

TEST_F(RecordSettingsTest, AShowDuringARunRefillsTheFormAfterIt) {
  kelmtest::ThreadLatch latch;
  engineSettings().settingsLatch = &latch;
  auto p = page();
  select(*p, 10);
  setSpan(*p, QTime(5, 0), QTime(6, 0));
  click(*p, "m_btnApply");
  ASSERT_TRUE(kelmtest::waitFor([&] { return latch.entered(); }));
  EXPECT_FALSE(p->isEnabled());
  click(*p, "m_btnApply");  // refused while the run holds the plans
  p->hide();
  p->show();
  EXPECT_EQ(byName<QComboBox>(*p, "comboBoxWindow")->currentIndex(), 10);
  latch.release();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !p->isRunning(); }));
  EXPECT_EQ(byName<QComboBox>(*p, "comboBoxWindow")->currentIndex(), 0);
  EXPECT_EQ(enginePlans().at(9).Begin, 5 * 3600);
  EXPECT_EQ(engineSettings().recordWrites, 1);
}

TEST_F(RecordSettingsTest, PasteWithoutACopyIsRefused) {
  auto p = page();
  p->onPaste();
  EXPECT_EQ(toast(), "Please select a plan to copy first!");
  select(*p, 2);
  setSpan(*p, QTime(7, 0), QTime(9, 0));
  p->onCopy();
  p->onPaste();  // the copy is of the held entry, which the form has not written
  EXPECT_EQ(byName<QTimeEdit>(*p, "m_teStart")->time(), QTime(0, 0, 0));
}

}  // namespace
