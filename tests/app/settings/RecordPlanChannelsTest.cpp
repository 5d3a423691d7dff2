// The record plan's channels on the fake engine: the picker's online rules,
// adding picked channels (the record each gets, the list rebuilt), every
// refusal with its notice, and a screenshot of the page with the picker.
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "RecordPlanFixture.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "settings/recordplan/CRecordPlanDevListWidget.h"
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"
#include "settings/recordplan/CRecordPlanWidget.h"
#include "settings/recordplan/CScrollArea.h"

namespace {

using settingstest::planStore;
using settingstest::RecordPlanTest;

// Recorder 5: 2 analog channels and 2 digital ones, the first source
// connected and the second not; camera 6; recorder 8 with 40 analog
// channels; all logged in.
class RecordPlanChannelsTest : public RecordPlanTest {
 protected:
  // The devices are added before the status is emitted, since the status refers to recorder 5. Its
  // analog channels are 0 and 1 and its digital ones 2 and 3, so the first source belongs to
  // channel 2 and the second to channel 3.
  void SetUp() override {
    RecordPlanTest::SetUp();
    addDevice(5, 2, 2, 1, true);
    addDevice(6, 1, 0, 2, true);
    addDevice(8, 40, 0, 1, true);
    // Zero filling matters: whatever is not written below reads as an empty state, which leaves
    // the second source, channel 3, offline.
    QByteArray status(CModelManager::kDecoderStatusBytes, '\0');
    const int32_t answered = 1;
    std::memcpy(status.data(), &answered, sizeof answered);
    // Copies the nine letters without a terminator; the zero already in the buffer after them ends
    // the string.
    std::memcpy(status.data() + CModelManager::kSourceStateOffset, "Connected", 9);
    emit CGlobalLogic::Instance()->updateDecoderStatus(5, status, 1);
  }

  static QPushButton* button(QWidget& parent, const QString& text) {
    // Hidden buttons are skipped, so a caption also used by a widget that is not showing cannot be
    // hit by mistake. Callers that use the result unchecked rely on the page or picker being
    // visible.
    for (auto* b : parent.findChildren<QPushButton*>())
      if (b->text() == text && b->isVisible()) return b;
    return nullptr;
  }
  static void pick(int device, int channel) {
    QStandardItem* item = pickerItem(device, channel);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller carries
    // on with the channel unchecked.
    ASSERT_NE(item, nullptr) << device << "/" << channel;
    item->setCheckState(Qt::Checked);
  }
  // Shows the picker, checks the channels and presses its "Save".
  void addPicked(CRecordPlanWidget& p, const std::vector<std::pair<int, int>>& channels) {
    button(p, "Add Device")->click();
    ASSERT_TRUE(p.picker()->isVisible());
    for (const auto& [device, channel] : channels) pick(device, channel);
    // Cleared after the picks and just before Save, so that the toast a test reads afterwards
    // comes from Save alone.
    clearToast();
    QPushButton* save = button(*p.picker(), "Save");
    ASSERT_NE(save, nullptr);
    save->click();
    // Holds for refused picks as well: the picker closes whether or not anything was added.
    EXPECT_FALSE(p.picker()->isVisible());
  }
};

TEST_F(RecordPlanChannelsTest, PickerChecksOnlineChannelsAndCameraDevicesWhole) {
  auto p = page();
  CRecordPlanDeviceSetWidget* picker = p->picker();
  picker->onCurChannelChanged(5, 3);  // a digital channel whose source is offline
  EXPECT_EQ(pickerItem(5, 3)->checkState(), Qt::Unchecked);
  picker->onCurChannelChanged(5, 1);
  EXPECT_EQ(pickerItem(5, 1)->checkState(), Qt::Checked);
  picker->onCurChannelChanged(5, 1);
  EXPECT_EQ(pickerItem(5, 1)->checkState(), Qt::Unchecked);

  // Channel -1 addresses the device's own row. Checking it selects 0, 1 and 2 but passes over 3,
  // whose source is offline; a second call clears them all.
  picker->onCurChannelChanged(5, -1);
  EXPECT_EQ(pickerItem(5, -1)->checkState(), Qt::Checked);
  EXPECT_EQ(picker->tree()->selectedChannels(), (QList<CDeviceTreeWidget::Channel>{{5, 0}, {5, 1}, {5, 2}}));
  picker->onCurChannelChanged(5, -1);
  EXPECT_TRUE(picker->tree()->selectedChannels().isEmpty());

  // For the camera the device row stands for its single channel, so the selection reads {6, 0}.
  picker->onCurChannelChanged(6, -1);
  EXPECT_EQ(picker->tree()->selectedChannels(), (QList<CDeviceTreeWidget::Channel>{{6, 0}}));
}

TEST_F(RecordPlanChannelsTest, PickedChannelsJoinThePlanWithTheirDevicesRecord) {
  // Set before the page exists; the StreamType of 1 expected in the stored record further down
  // follows from it.
  CMainIni::setStreamType(1);
  auto p = page();
  button(*p, "Add Device")->click();
  // The picks are made here rather than through addPicked() because the screenshot needs the
  // picker still open with its ticks showing.
  pick(5, 1);
  pick(6, 0);
  widgettest::saveScreenshot(*p, "-picker");
  button(*p->picker(), "Save")->click();
  EXPECT_FALSE(p->picker()->isVisible());

  // ASSERT rather than EXPECT, since the lines below index both entries and would read past the
  // end of a shorter list.
  ASSERT_EQ(planStore().channels.size(), 2u);
  const Kelm_RecordPlanDevice& r = planStore().channels[0];
  EXPECT_EQ(r.ID, 0);
  EXPECT_EQ(r.DeviceID, 5);
  EXPECT_EQ(r.RecordChannel, 1);
  EXPECT_STREQ(r.Name, "device5");
  EXPECT_STREQ(r.Address, "127.0.0.5");
  EXPECT_EQ(r.Port, 34567);
  EXPECT_STREQ(r.UserName, "admin");
  EXPECT_STREQ(r.Password, "pw5");
  EXPECT_STREQ(r.MAC, "00:11:22:33:44:05");
  EXPECT_STREQ(r.ChannelName,
               CModelManager::Instance()->channelName(5, 1, RecordPlanTree).toUtf8().constData());
  EXPECT_EQ(r.StreamType, 1);
  EXPECT_EQ(r.DeviceType, 1);
  EXPECT_EQ(r.RecordLen, 10);
  EXPECT_EQ(r.AlarmRecordLen, 60);
  EXPECT_EQ(r.RecordMode, 0);
  EXPECT_EQ(r.RecordType, 0);
  // Recorder 5 was added with type 1 and camera 6 with type 2, so each record must carry the type
  // of its own device.
  EXPECT_EQ(planStore().channels[1].DeviceType, 2);
  ASSERT_NE(listItem(5, 1), nullptr);
  ASSERT_NE(listItem(6, 0), nullptr);
  Kelm_RecordPlanDevice found{};
  EXPECT_TRUE(p->listWidget()->findPlanDevice(&found, 6, 0));
  EXPECT_FALSE(p->listWidget()->findPlanDevice(&found, 0, 0)) << "an empty entry is no channel";
  widgettest::saveScreenshot(*p, "-added");
}

TEST_F(RecordPlanChannelsTest, EveryRefusalHasItsNotice) {
  using Picks = std::vector<std::pair<int, int>>;
  // Channels first .. first + count - 1 of recorder 8.
  auto ofEight = [](int first, int count) {
    Picks picks;
    // ofEight(0, 3) gives {8, 0}, {8, 1}, {8, 2}.
    for (int i = 0; i < count; ++i) picks.emplace_back(8, first + i);
    return picks;
  };
  const QString tooMany = "the selected channel is too much, the selected channel cann't more the 36";
  const struct {
    const char* name;
    // Counting down from 39 keeps these clear of the picks that start at 0: 35 planned channels
    // occupy 39 to 5. Only the "added twice" row collides, on purpose, with channel 39.
    int planned;     // channels 39, 38, ... of recorder 8 in the plan before
    bool loggedOut;  // recorder 5's login handle gone
    Picks picks;
    QString notice;
    // Tells the two limits apart. 37 picks at once are refused whole and leave 0, while 3 picks on
    // top of 35 are taken one by one: the first fills place 36 and the next is refused.
    size_t planAfter;
  } cases[] = {
      {"nothing picked", 0, false, {}, "Select Some Channels Please!", 0},
      {"37 picked", 0, false, ofEight(0, 37), tooMany, 0},
      {"36 picked", 0, false, ofEight(0, 36), "", 36},
      {"not logged in", 0, true, {{5, 0}}, "Device is  not login,.And can not add.", 0},
      {"plan full", 36, false, {{5, 0}}, "Max record plan channel number.", 36},
      {"added twice", 1, false, {{8, 39}}, "This device's id has added.", 1},
      {"each checked on its own", 35, false, ofEight(0, 3), "Max record plan channel number.", 36},
  };
  for (const auto& c : cases) {
    planStore() = {};
    // The store is filled before page() so that the page starts out with these channels.
    for (int i = 0; i < c.planned; ++i) planStore().channels.push_back(planChannel(8, 39 - i));
    {
      // The inner scope releases the engine's mutex before the page is built, so nothing the page
      // does can wait on a lock this thread still holds.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      // Written in every round, not only for the logged out row, so the handle is back at 105 for
      // the cases that follow.
      facadetest::fakeEngine().devices[5].LoginHandle = c.loggedOut ? 0 : 105;
    }
    auto p = page();
    addPicked(*p, c.picks);
    EXPECT_EQ(toast(), c.notice) << c.name;
    EXPECT_EQ(planStore().channels.size(), c.planAfter) << c.name;
    // The picker's items are reached without going through the page, so a new page is no promise
    // of clean ticks. Unchecking them keeps one case's picks from counting in the next, where a
    // single leftover would turn 36 into 37.
    for (const auto& [device, channel] : c.picks) pickerItem(device, channel)->setCheckState(Qt::Unchecked);
  }
}

TEST_F(RecordPlanChannelsTest, ARemovedDeviceReloadsThePlanListFromTheStore) {
  planStore().channels = {planChannel(5, 0), planChannel(6, 0)};
  auto p = page();
  // Changes the store behind the page's back; the list still holds what it loaded until
  // deviceRemoved makes it read again.
  planStore().channels.erase(planStore().channels.begin());
  Kelm_DeviceInfo removed{};
  removed.ID = 5;
  emit CGlobalLogic::Instance()->deviceRemoved(removed);
  EXPECT_EQ(listItem(5, 0), nullptr);
  EXPECT_NE(listItem(6, 0), nullptr);
  Kelm_RecordPlanDevice found{};
  EXPECT_FALSE(p->listWidget()->findPlanDevice(&found, 5, 0));
}

// Dropped record channels: the text comes from outside and is checked.
TEST(RecordPlanScrollArea, ADroppedChannelIsTakenOnlyWhenItIsOne) {
  // The widgets below need the application object, and this plain TEST has no fixture to create
  // it.
  widgettest::app();
  const struct {
    // The text must be a device and a channel joined by one underscore, with the device above 0
    // and the channel 0 or more. "99999999999_3" is refused because its device number does not fit
    // an int.
    QByteArray format, text;
    bool taken;
    // Compared only for rows that are taken; the refused rows just fill in zeros.
    int device, channel;
  } cases[] = {
      {"recordChannel_id", "12_3", true, 12, 3},
      {"recordChannel_id", "12_0", true, 12, 0},
      {"recordChannel_id", "0_3", false, 0, 0},
      {"recordChannel_id", "12_-1", false, 0, 0},
      {"recordChannel_id", "12", false, 0, 0},
      {"recordChannel_id", "12_3_4", false, 0, 0},
      {"recordChannel_id", "x_3", false, 0, 0},
      {"recordChannel_id", "99999999999_3", false, 0, 0},
      {"recordChannel_id", QByteArray(64, '1') + "_1", false, 0, 0},
      {"recordChannel_id", "", false, 0, 0},
      {"text/plain", "12_3", false, 0, 0},
  };
  CScrollArea area;
  area.resize(200, 200);
  area.show();
  QSignalSpy dropped(&area, &CScrollArea::addDevicePlanByDrag);
  for (const auto& c : cases) {
    // Area and spy serve all the rows, so signals counted for an earlier row must go first.
    dropped.clear();
    QMimeData data;
    data.setData(QString::fromLatin1(c.format), c.text);
    // Where a real drag lands; a drop follows only an accepted enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &enter);
    // Entering is judged by the format alone: "x_3" under the right format is let in here and
    // turned away only at the drop.
    EXPECT_EQ(enter.isAccepted(), c.format == CScrollArea::kFormat) << c.text.constData();
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &drop);
    EXPECT_EQ(drop.isAccepted(), c.taken) << c.text.constData();
    // Stops the test before at(0) is read from an empty spy.
    ASSERT_EQ(dropped.count(), c.taken ? 1 : 0) << c.text.constData();
    if (c.taken) { EXPECT_EQ(dropped.at(0), (QList<QVariant>{c.device, c.channel})); }
  }
}

}  // namespace
