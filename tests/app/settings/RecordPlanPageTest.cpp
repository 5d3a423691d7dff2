// The record plan page on the fake engine, as an operator uses it: the
// editor's modes, types and "Default", the week grid saved for the checked
// channels only with every store counted, refusals (service running, a day
// beyond six periods, a save under way), deleting and clicking plan rows,
// and the service's run state on the "Run"/"Stop" button.
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "RecordPlanFixture.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CDeviceTreeView.h"
#include "devicetree/CModelManager.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/CRecordPlanDevListWidget.h"
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"
#include "settings/recordplan/CRecordPlanTimWeekDayWidget.h"
#include "settings/recordplan/CRecordPlanTimeSetWidget.h"
#include "settings/recordplan/CRecordPlanWidget.h"
#include "settings/recordplan/RecordPlanCells.h"

namespace {

using settingstest::planStore;
using settingstest::RecordPlanTest;
using Pairs = std::vector<std::pair<int, int>>;

// The id of the device that SetUp announces for each test, with four analog channels, numbered
// from 0.
constexpr int kRecorder = 5;

class RecordPlanPageTest : public RecordPlanTest {
 protected:
  void SetUp() override {
    RecordPlanTest::SetUp();
    addDevice(kRecorder, 4, 0, 1, true);
  }

  static CRecordPlanTimeSetWidget& editor(CRecordPlanWidget& p) { return *p.editor(); }
  static QCheckBox* box(CRecordPlanWidget& p, const char* name) { return byName<QCheckBox>(p, name); }
  static void press(CRecordPlanWidget& p, const char* name) {
    QToolButton* button = byName<QToolButton>(p, name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
  // Ticking the item directly selects the channel for saving or deleting without loading its plan
  // into the editor, which selectChannel would do as well.
  static void check(int device, int channel) {
    QStandardItem* item = listItem(device, channel);
    ASSERT_NE(item, nullptr) << device << "/" << channel;
    item->setCheckState(Qt::Checked);
  }
  static Pairs planKeys() {
    Pairs keys;
    for (const auto& c : planStore().channels) keys.emplace_back(c.DeviceID, c.RecordChannel);
    return keys;
  }
  static const Kelm_RecordPlanDevice* stored(int device, int channel) {
    for (const auto& c : planStore().channels)
      if (c.DeviceID == device && c.RecordChannel == channel) return &c;
    return nullptr;
  }
  // Stores run on the page's worker, so their result appears some time after the click. Refusals
  // made before the worker starts are there at once, and the tests read those without waiting.
  static bool waitForToast(const QString& text) {
    return kelmtest::waitFor([&] { return toast() == text; });
  }
  // Types of period 0 of each day of the working plan.
  static std::array<int, 7> wholeDayTypes(CRecordPlanWidget& p) {
    // A day counts as whole when its first period ends with the day's last second; any other day,
    // an empty one included, gives 0. The start is not looked at.
    std::array<int, 7> types{};
    for (int d = 0; d < 7; ++d) {
      const Kelm_RecordPlanPeriod& period = editor(p).workingPlan().Days[d].Periods[0];
      types[size_t(d)] = period.EndTime == RecordPlanCells::kLastSecond ? period.RecordType : 0;
    }
    return types;
  }
};

TEST_F(RecordPlanPageTest, ModeBoxesRewriteTheWeekAndTypeBoxesItsRows) {
  planStore().channels = {planChannel(kRecorder, 0)};
  auto p = page();
  emit p->listWidget()->selectChannel(kRecorder, 0);  // never saved: all day, every type
  EXPECT_EQ(editor(*p).recordMode(), 1);
  EXPECT_EQ(editor(*p).recordTypeMask(), 7);
  EXPECT_EQ(wholeDayTypes(*p), (std::array<int, 7>{7, 7, 7, 7, 7, 7, 7}));

  const struct {
    const char* click;
    int mode;
    std::array<int, 7> types;
  } modes[] = {
      {"checkBoxWorkDay", 2, {0, 7, 7, 7, 7, 7, 0}},
      {"checkBoxCustom", 3, {7, 7, 7, 7, 7, 7, 7}},
      {"checkBoxAllDay", 1, {7, 7, 7, 7, 7, 7, 7}},
  };
  for (const auto& m : modes) {
    // Day 0 is Sunday and day 6 Saturday, so the work day mode leaves both empty and fills days 1
    // to 5. Going back to another mode fills them again.
    box(*p, m.click)->click();
    EXPECT_EQ(editor(*p).recordMode(), m.mode) << m.click;
    EXPECT_EQ(wholeDayTypes(*p), m.types) << m.click;
    for (const char* other : {"checkBoxAllDay", "checkBoxWorkDay", "checkBoxCustom"})
      EXPECT_EQ(box(*p, other)->isChecked(), std::string(other) == m.click) << m.click << " " << other;
  }

  // Work days: a type box changes Monday to Friday only.
  box(*p, "checkBoxWorkDay")->click();
  // The clicks build on each other, starting from mask 7 with all three types on. Normal takes
  // away 4 and leaves 3, alarm takes away 1 and leaves 2, alarm again gives 3, and motion takes
  // away 2 and leaves 1.
  const struct {
    const char* click;
    int mask;
  } types[] = {{"checkBoxNormal", 3}, {"checkBoxAlarm", 2}, {"checkBoxAlarm", 3}, {"checkBoxMotion", 1}};
  for (const auto& t : types) {
    box(*p, t.click)->click();
    EXPECT_EQ(editor(*p).recordTypeMask(), t.mask) << t.click;
    EXPECT_EQ(wholeDayTypes(*p), (std::array<int, 7>{0, t.mask, t.mask, t.mask, t.mask, t.mask, 0}))
        << t.click;
  }
  widgettest::saveScreenshot(*p, "-workdays");
}

TEST_F(RecordPlanPageTest, AClickedChannelLoadsItsPlanAndPicksItsRowADeviceRowOnlyPicks) {
  addDevice(7, 1, 0, 2, true);
  // Channel 1 is stored with mode 2, work days, and type 6, which is normal 4 plus motion 2. The
  // boxes checked below follow from these two numbers.
  planStore().channels = {planChannel(kRecorder, 1, 2, 6), planChannel(7, 0)};
  Kelm_RecordPlanTime plan{};
  plan.DeviceID = kRecorder;
  plan.Channel = 1;
  // 01:00:00 to 01:59:59 fills cells 2 and 3, and type 6 puts them in rows 0 and 1. Row 2 and the
  // next cell, 4, must stay clear.
  plan.Days[2].Periods[0] = {6, 3600, 7199};
  plan.Days[2].PeriodNum = 1;
  planStore().times[{kRecorder, 1}] = plan;
  auto p = page();

  emit p->listWidget()->selectChannel(kRecorder, 1);
  EXPECT_TRUE(box(*p, "checkBoxWorkDay")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxAllDay")->isChecked());
  EXPECT_TRUE(box(*p, "checkBoxNormal")->isChecked());
  EXPECT_TRUE(box(*p, "checkBoxMotion")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxAlarm")->isChecked());
  const auto& cells = editor(*p).dayStrip(2)->cells();
  EXPECT_TRUE(cells[0][2] && cells[0][3] && cells[1][2] && cells[1][3]);
  EXPECT_FALSE(cells[2][2] || cells[0][4]);
  EXPECT_EQ(listItem(kRecorder, 1)->checkState(), Qt::Checked);
  emit p->listWidget()->selectChannel(kRecorder, 1);  // looked at again: stays picked
  EXPECT_EQ(listItem(kRecorder, 1)->checkState(), Qt::Checked);

  // A device row: its own box is ticked, no plan is loaded.
  QStandardItem* recorderRow = CModelManager::Instance()->findDeviceItem(RecordPlanDeviceList, kRecorder, 1);
  ASSERT_NE(recorderRow, nullptr);
  emit p->listWidget()->selectChannel(kRecorder, -1);
  EXPECT_EQ(recorderRow->checkState(), Qt::Checked);
  // The mode is still the one loaded from channel 1, which shows that picking the device row left
  // the editor alone.
  EXPECT_EQ(editor(*p).recordMode(), 2);
  // A camera's row is its channel 0 and loads its plan.
  emit p->listWidget()->selectChannel(7, 0);
  // Device 7 has no stored week, so the editor goes to all day. The change from 2 to 1 proves that
  // this row did load.
  EXPECT_EQ(editor(*p).recordMode(), 1);
  EXPECT_EQ(listItem(7, 0)->checkState(), Qt::Checked);
}

TEST_F(RecordPlanPageTest, SaveStoresThePaintedWeekForTheCheckedChannelsOnly) {
  planStore().channels = {planChannel(kRecorder, 0), planChannel(kRecorder, 1), planChannel(kRecorder, 2)};
  auto p = page();
  emit p->listWidget()->selectChannel(kRecorder, 0);  // loads, checks row 0
  // Loading a channel also ticks it. Taking the tick away leaves channel 0 shown in the editor but
  // not chosen, and a save must go by the ticks.
  listItem(kRecorder, 0)->setCheckState(Qt::Unchecked);
  box(*p, "checkBoxAllDay")->click();  // clears the plan's ids
  box(*p, "checkBoxAllDay")->click();
  CRecordPlanTimWeekDayWidget* monday = editor(*p).dayStrip(1);
  QTest::mousePress(monday, Qt::LeftButton, {}, monday->cellCentre(0, 2));
  QTest::mouseRelease(monday, Qt::LeftButton, {}, monday->cellCentre(0, 5));
  EXPECT_EQ(editor(*p).recordMode(), 3) << "a press in a strip means a custom week";
  // In a custom week a type box changes the mask, here from 7 to 3, but leaves the cells that are
  // already there. In the work day mode the same click would rewrite the rows.
  box(*p, "checkBoxNormal")->click();  // the normal cells stay as painted
  check(kRecorder, 1);
  check(kRecorder, 2);
  clearToast();
  press(*p, "toolButtonSave");
  ASSERT_TRUE(waitForToast("Save Success"));

  EXPECT_EQ(planStore().timeStores, (Pairs{{kRecorder, 1}, {kRecorder, 2}}))
      << "neither the loaded channel nor (0,0)";
  // The whole week was set: the drag along the normal row from a set cell
  // erased 01:00-03:00 of that row on Monday.
  const Kelm_RecordPlanTime& saved = planStore().times[{kRecorder, 2}];
  // Erasing cells 2 to 5 splits the normal row into cells 0-1 and 6-47, that is 0 to 3599 and
  // 10800 to 86399. The motion and alarm rows are still whole and equal, so they share one period
  // of type 3.
  EXPECT_EQ(saved.Days[1].PeriodNum, 3);
  std::vector<std::array<int, 3>> periods;
  for (int i = 0; i < saved.Days[1].PeriodNum; ++i) {
    const Kelm_RecordPlanPeriod& period = saved.Days[1].Periods[i];
    periods.push_back({period.RecordType, period.StartTime, period.EndTime});
  }
  EXPECT_EQ(periods, (std::vector<std::array<int, 3>>{{4, 0, 3599}, {4, 10800, 86399}, {3, 0, 86399}}));
  // Sunday was not painted, so its three rows are still the same run and need a single period.
  EXPECT_EQ(saved.Days[0].PeriodNum, 1);
  EXPECT_EQ(saved.Days[0].Periods[0].EndTime, 86399);
  for (int channel : {1, 2}) {
    EXPECT_EQ(stored(kRecorder, channel)->RecordMode, 3);
    EXPECT_EQ(stored(kRecorder, channel)->RecordType, 3);
  }
  EXPECT_EQ(stored(kRecorder, 0)->RecordMode, 0) << "an unchecked channel keeps its record";
}

TEST_F(RecordPlanPageTest, ASaveIsASuccessOnlyWhenEveryStoreSucceeded) {
  const struct {
    const char* name;
    std::set<std::pair<int, int>> refusedTimes;
    bool refuseChannels;
  } cases[] = {
      {"first week plan refused", {{kRecorder, 0}}, false},
      {"last week plan refused", {{kRecorder, 1}}, false},
      {"records refused", {}, true},
  };
  for (const auto& c : cases) {
    // The cases share one test, so the store is emptied here by hand; stores counted in an earlier
    // round would spoil the size check below.
    planStore() = {};
    planStore().channels = {planChannel(kRecorder, 0), planChannel(kRecorder, 1)};
    auto p = page();
    // Refusing the first and the last channel are separate cases, since a result taken from just
    // one of the stores would miss one of them. With the records refused, both week plans go in
    // and the save still has to report a failure.
    planStore().refusedTimes = c.refusedTimes;
    planStore().refuseChannels = c.refuseChannels;
    check(kRecorder, 0);
    check(kRecorder, 1);
    clearToast();
    press(*p, "toolButtonDefault");
    EXPECT_TRUE(waitForToast("Save Failed")) << c.name;
    EXPECT_EQ(planStore().timeStores.size(), 2u) << c.name << ": the other channel is still stored";
  }
}

TEST_F(RecordPlanPageTest, DefaultStoresTheDefaultWeekEvenWhileTheServiceRunsSaveIsRefused) {
  planStore().channels = {planChannel(kRecorder, 0)};
  auto p = page();
  emit p->listWidget()->selectChannel(kRecorder, 0);
  QToolButton* run = byName<QToolButton>(*p, "toolButtonRun");
  EXPECT_EQ(run->text(), "Run");
  // The test writes the status file in the service's place. The page notices it by polling, so the
  // button's text has to be waited for.
  ASSERT_TRUE(RunStatusFile(m_home.path()).write(RecordPlanRunStatus::RunningWithoutRight));
  ASSERT_TRUE(kelmtest::waitFor([&] { return run->text() == "Stop"; }));

  clearToast();
  press(*p, "toolButtonSave");
  EXPECT_EQ(toast(), "Please Stop RecordPlan first");
  // The refusal comes before any store, not after some of them.
  EXPECT_TRUE(planStore().timeStores.empty());

  press(*p, "toolButtonDefault");
  ASSERT_TRUE(waitForToast("Default Success"));
  EXPECT_EQ(planStore().timeStores, (Pairs{{kRecorder, 0}}));
  const Kelm_RecordPlanTime& saved = planStore().times[{kRecorder, 0}];
  for (const auto& day : saved.Days) {
    // The default week is normal recording only, one period for the whole day, with the next one
    // zero. The ticked channel had type 0 in its record, and it becomes mode 1 and type 4 along
    // with the week.
    EXPECT_EQ(day.Periods[0].RecordType, 4);
    EXPECT_EQ(day.Periods[0].StartTime, 0);
    EXPECT_EQ(day.Periods[0].EndTime, 86399);
    EXPECT_EQ(day.Periods[1].RecordType, 0);
  }
  EXPECT_EQ(stored(kRecorder, 0)->RecordMode, 1);
  EXPECT_EQ(stored(kRecorder, 0)->RecordType, 4);
  EXPECT_TRUE(box(*p, "checkBoxAllDay")->isChecked());
  EXPECT_TRUE(box(*p, "checkBoxNormal")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxMotion")->isChecked());

  // "Stop" asks the service to stop; the button follows the state it writes.
  press(*p, "toolButtonRun");
  // The state is read right after the click and no service runs in this test, so it was the press
  // itself that wrote Stopped. The button changes later, with the next poll.
  EXPECT_EQ(RunStatusFile(m_home.path()).read(), RecordPlanRunStatus::Stopped);
  EXPECT_TRUE(kelmtest::waitFor([&] { return run->text() == "Run"; }));
}

TEST_F(RecordPlanPageTest, ADayBeyondSixPeriodsRefusesSaveByNameAndEmptiesNothing) {
  // Overlapping periods of different types: each pair needs three periods.
  Kelm_RecordPlanTime plan{};
  plan.DeviceID = kRecorder;
  Kelm_RecordPlanDay& wednesday = plan.Days[3];
  // For the first pair, type 6 covers cells 0-9 and type 3 cells 5-14. Row 0 then has 0-9, row 1
  // has 0-14 and row 2 has 5-14: three different runs. Three pairs need nine periods, three too
  // many. The pairs start 16 cells apart, so one empty cell keeps them from joining.
  for (int pair = 0; pair < 3; ++pair) {
    const int first = pair * 16;
    wednesday.Periods[2 * pair] = {6, first * 1800, (first + 10) * 1800 - 1};
    wednesday.Periods[2 * pair + 1] = {3, (first + 5) * 1800, (first + 15) * 1800 - 1};
  }
  wednesday.PeriodNum = 6;
  plan.Days[0].Periods[0] = {4, 0, 86399};
  plan.Days[0].PeriodNum = 1;
  planStore().times[{kRecorder, 0}] = plan;
  planStore().channels = {planChannel(kRecorder, 0, 3, 7)};
  auto p = page();
  emit p->listWidget()->selectChannel(kRecorder, 0);
  const Kelm_RecordPlanTime before = editor(*p).workingPlan();
  // Loading keeps the stored bytes as they are; the plan is not rebuilt from the cells, which
  // could not hold this day.
  ASSERT_EQ(std::memcmp(&before, &plan, sizeof plan), 0);
  press(*p, "toolButtonSave");
  EXPECT_EQ(toast(), "Section Limit: Wednesday");
  EXPECT_TRUE(planStore().timeStores.empty());
  EXPECT_EQ(std::memcmp(&editor(*p).workingPlan(), &before, sizeof before), 0) << "no day was emptied";
}

TEST_F(RecordPlanPageTest, ASecondRequestWhileASaveRunsIsRefused) {
  planStore().channels = {planChannel(kRecorder, 0)};
  // Declared before the page, so it is destroyed after it and the worker cannot be left waiting on
  // a latch that is gone.
  kelmtest::ThreadLatch latch;
  planStore().latch = &latch;
  auto p = page();
  check(kRecorder, 0);
  press(*p, "toolButtonDefault");
  // Once the worker has entered the latch the save is certainly under way, and the clicks that
  // follow cannot come too early.
  ASSERT_TRUE(kelmtest::waitFor([&] { return latch.entered(); }));
  EXPECT_TRUE(p->isSaving());
  clearToast();
  press(*p, "toolButtonDefault");
  EXPECT_EQ(toast(), "Please Wait");
  clearToast();
  byName<QPushButton>(*p, "RedToolButton")->click();  // "Del Device"
  EXPECT_EQ(toast(), "Please Wait");
  EXPECT_EQ(planStore().channels.size(), 1u);
  latch.release();
  ASSERT_TRUE(waitForToast("Default Success"));
  // The refused request was dropped and not queued: after the release there is still just the one
  // store.
  EXPECT_EQ(planStore().timeStores.size(), 1u);
  EXPECT_FALSE(p->isSaving());
}

TEST_F(RecordPlanPageTest, DeleteRemovesRecordAndWeekOfEachCheckedChannel) {
  // Channels 0, 1 and 3 leave a gap, so channel number and row position differ for the last one.
  // Deleting by row would miss it.
  planStore().channels = {planChannel(kRecorder, 0), planChannel(kRecorder, 1), planChannel(kRecorder, 3)};
  for (int channel : {0, 1, 3})
    planStore().times[{kRecorder, channel}] = Kelm_RecordPlanTime{kRecorder, channel, {}};
  auto p = page();
  auto* del = byName<QPushButton>(*p, "RedToolButton");
  ASSERT_NE(del, nullptr);
  clearToast();
  del->click();
  // With nothing ticked, the button only shows the notice and the store keeps its three entries.
  EXPECT_EQ(toast(), "Select Some Channels Please!");
  EXPECT_EQ(planStore().channels.size(), 3u);

  check(kRecorder, 0);
  check(kRecorder, 3);
  del->click();
  EXPECT_EQ(planKeys(), (Pairs{{kRecorder, 1}}));
  // The week plans must go along with the records; a week left behind would come back if the
  // channel were added again.
  EXPECT_EQ(planStore().times.size(), 1u);
  EXPECT_EQ(planStore().times.count({kRecorder, 1}), 1u);
  EXPECT_EQ(listItem(kRecorder, 0), nullptr);
  EXPECT_NE(listItem(kRecorder, 1), nullptr);
}

TEST_F(RecordPlanPageTest, SaveOrDefaultWithoutACheckedChannelStoresNothing) {
  planStore().channels = {planChannel(kRecorder, 0)};
  auto p = page();
  for (const char* button : {"toolButtonSave", "toolButtonDefault"}) {
    clearToast();
    press(*p, button);
    EXPECT_EQ(toast(), "Select Some Channels Please!") << button;
  }
  EXPECT_TRUE(planStore().timeStores.empty());
}

TEST_F(RecordPlanPageTest, RunWithoutTheServiceSaysSo) {
  auto p = page();
  // The path is in the test's own folder and names a file that was not created there, so the
  // result does not depend on what is installed on the machine.
  editor(*p).setServiceProgram(m_home.filePath("no-such-service"));
  clearToast();
  press(*p, "toolButtonRun");
  EXPECT_EQ(toast(), "The record plan service is missing");
  EXPECT_EQ(byName<QToolButton>(*p, "toolButtonRun")->text(), "Run");
  // Nothing claims a run: no state was stored for the poll to read.
  EXPECT_FALSE(
      QSettings(CMainIni::appDir() + "/config.ini", QSettings::IniFormat).contains("RecordPlan/RunStatus"));
}

TEST_F(RecordPlanPageTest, AdvanceOpensTheRecordDrivesDialog) {
  auto p = page();
  QString title;
  // The handler is in place before the click, because the dialog is modal and the press returns
  // only after it has been closed. The title is copied out for the check that follows.
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CRecordPlanDiskSetWidget*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->title();
    dialog->reject();
  });
  press(*p, "toolButtonAdvance");
  EXPECT_EQ(title, "Advance");
}

// By mouse, as the operator does it: a mode box clicked stays ticked even
// when it was ticked already (its mode is the one the week follows), and the
// other two are cleared.
TEST_F(RecordPlanPageTest, AClickedModeBoxStaysTickedAndTheOthersClear) {
  planStore().channels = {planChannel(kRecorder, 0)};
  auto p = page();
  emit p->listWidget()->selectChannel(kRecorder, 0);  // never saved: all day, every type
  ASSERT_TRUE(box(*p, "checkBoxAllDay")->isChecked());
  // Each mode is clicked twice in a row, once as a change and once when already ticked. A plain
  // check box would clear itself on the second click.
  const struct {
    const char* click;
    int mode;
    std::array<int, 7> types;
  } clicks[] = {
      {"checkBoxAllDay", 1, {7, 7, 7, 7, 7, 7, 7}},  {"checkBoxWorkDay", 2, {0, 7, 7, 7, 7, 7, 0}},
      {"checkBoxWorkDay", 2, {0, 7, 7, 7, 7, 7, 0}}, {"checkBoxCustom", 3, {7, 7, 7, 7, 7, 7, 7}},
      {"checkBoxCustom", 3, {7, 7, 7, 7, 7, 7, 7}},  {"checkBoxAllDay", 1, {7, 7, 7, 7, 7, 7, 7}},
  };
  for (const auto& c : clicks) {
    QCheckBox* clicked = box(*p, c.click);
    ASSERT_NE(clicked, nullptr) << c.click;
    // The click goes to the left edge, at half the height, where the box itself is drawn.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2));
    EXPECT_EQ(editor(*p).recordMode(), c.mode) << c.click;
    EXPECT_EQ(wholeDayTypes(*p), c.types) << c.click;
    for (const char* other : {"checkBoxAllDay", "checkBoxWorkDay", "checkBoxCustom"})
      EXPECT_EQ(box(*p, other)->isChecked(), std::string(other) == c.click) << c.click << " " << other;
    // Changing the mode must not touch the types; all three stay on as they were loaded.
    for (const char* type : {"checkBoxNormal", "checkBoxMotion", "checkBoxAlarm"})
      EXPECT_TRUE(box(*p, type)->isChecked()) << c.click << " " << type;
  }
}

// By mouse on the plan list: a click on a channel's name shows its plan and
// picks it, however often it is looked at; only its check box unpicks it.
TEST_F(RecordPlanPageTest, AChannelsNamePicksItOnlyItsCheckBoxUnpicksIt) {
  planStore().channels = {planChannel(kRecorder, 0), planChannel(kRecorder, 1, 2, 4)};
  auto p = page();
  auto* view = p->listWidget()->findChild<CDeviceTreeView*>();
  ASSERT_NE(view, nullptr);
  // The state carries over from click to click: two name clicks keep the tick, the box takes it
  // away, a name sets it again, and two box clicks clear it and set it once more.
  const struct {
    bool onBox;
    Qt::CheckState after;
  } clicks[] = {{false, Qt::Checked}, {false, Qt::Checked},  {true, Qt::Unchecked},
                {false, Qt::Checked}, {true, Qt::Unchecked}, {true, Qt::Checked}};
  for (size_t i = 0; i < std::size(clicks); ++i) {
    QStandardItem* item = listItem(kRecorder, 1);
    ASSERT_NE(item, nullptr) << i;
    // Each click starts on another channel, so every name click loads afresh.
    emit p->listWidget()->selectChannel(kRecorder, 0);
    // Channel 0 has no stored week and shows mode 1, while channel 1 has mode 2. The mode
    // therefore tells which of the two the editor shows after the click.
    ASSERT_EQ(editor(*p).recordMode(), 1) << i;
    const QRect rect = view->visualRect(item->index());
    // The row's left part, kCheckAreaWidth wide, belongs to the check box. The click goes either
    // to the middle of that part or 30 pixels beyond it, onto the name.
    const int x = clicks[i].onBox ? rect.left() + CDeviceTreeView::kCheckAreaWidth / 2
                                  : rect.left() + CDeviceTreeView::kCheckAreaWidth + 30;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
    EXPECT_EQ(item->checkState(), clicks[i].after) << i;
    // A name shows the channel's plan; the box alone leaves the plan shown.
    EXPECT_EQ(editor(*p).recordMode(), clicks[i].onBox ? 1 : 2) << i;
  }
  widgettest::saveScreenshot(*p, "-picked");
}

}  // namespace
