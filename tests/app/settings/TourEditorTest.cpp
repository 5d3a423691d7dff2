// The tour project editor: a new project's form, channels bound to the
// active window and the next one made active, the labels of bound windows,
// the split bar and the stay time it sets, the refusals of Save, the stored
// record's bytes, a failed store that keeps the dialog open, and the device
// tree's context menu, whose every entry binds a channel.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <string>

#include "TourPageFixture.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "devicetree/CDeviceTree.h"
#include "devicetree/CDeviceTreeView.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "settings/tours/CTourProjectConfig.h"
#include "videogrid/CTourViewWidget.h"
#include "videogrid/CVToolBtnPanel.h"
#include "videogrid/CVideoWnd.h"

namespace {

using facadetest::fakeEngine;
using facadetest::tourAnswers;
using settingstest::TourPageTest;

// Device ids as the fake engine knows them; the window labels show them as "device1" and
// "device2". Channels count from 0 in the calls and from 1 in the labels, so channel 1 of the
// recorder reads "device2 - 2", while the camera's label carries no channel number at all.
constexpr int kCamera = 1;    // an IP camera with 4 channels
constexpr int kRecorder = 2;  // a recorder with 8

// The helpers act through the editor's own widgets and signals and read results back from the fake
// engine, so a test covers the wiring between them as well as the editor's answers.
class TourEditorTest : public TourPageTest {
 protected:
  // The devices have to be in the engine before a test binds anything: binding a device the engine
  // does not know has no effect, as the double click on device 99 shows.
  void SetUp() override {
    TourPageTest::SetUp();
    fakeEngine().addDevice(kCamera, 0, 4, 0, 2);
    fakeEngine().addDevice(kRecorder, 0, 8, 0, 3);
  }
  // A double click on a channel in the editor's device tree.
  static void doubleClick(CTourProjectConfig& editor, int device, int channel, int stream = 0) {
    // Emits the tree's signal itself, so these tests need no rows in the tree; TourEditorTreeTest
    // below fills the tree and goes through its menu.
    emit editor.deviceTree()->realPlay(device, channel, stream, 0);
  }
  static int activeWindow(CTourProjectConfig& editor) {
    return editor.grid()->GetWndIndex(editor.grid()->GetActiveWnd());
  }
  // The buttons are told apart by tooltip alone, for example "4 Split". A missing button is
  // recorded as a failure, but the test runs on with the layout it had.
  static void split(CTourProjectConfig& editor, int windows) {
    for (QToolButton* b : editor.splitBar()->findChildren<QToolButton*>())
      if (b->toolTip() == QStringLiteral("%1 Split").arg(windows))
        return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no split button for " << windows;
  }
  static QToolButton* saveButton(CTourProjectConfig& editor) {
    return byName<QToolButton>(editor, "TourProjectSave");
  }
  // Takes a position in the store, not a project id: project 2 stored second is stored(1). The
  // record is copied under the engine's lock, and at() throws when nothing is stored at that
  // position.
  static Kelm_ProjectInfo stored(int index) {
    std::lock_guard lock(fakeEngine().mutex);
    return fakeEngine().projects.at(size_t(index));
  }
};

// An id of -1 asks for a new project in the group given second. Two projects are stored in group
// 5, so the proposed name ends in 2 + 1 = 3, and the stay of 20 is 5 seconds for each of the 4
// windows.
TEST_F(TourEditorTest, ANewProjectIsNamedAfterTheGroupsCountWithFourUnboundWindows) {
  storeProject(1, 5, "Hall", 9);
  storeProject(2, 5, "Doors", 9);
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(-1, 5));
  EXPECT_EQ(editor.nameEdit()->text(), "Project 3");
  EXPECT_EQ(editor.stayEdit()->text(), "20");
  EXPECT_EQ(editor.grid()->GetPageWndCount(0), 4);
  EXPECT_EQ(editor.boundWindowCount(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(editor.windowLabel(i), "Unbinding Channel");
  EXPECT_EQ(editor.minimumWidth(), 900);
  EXPECT_EQ(editor.maximumHeight(), 600);
}

// The active window moves on only after a successful bind: 0 to 1 after the camera, still 1 after
// the repeated channel, 3 after two recorder channels, and back to 0 after the fourth.
TEST_F(TourEditorTest, DoubleClicksFillTheWindowsInOrder) {
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(-1, 1));
  editor.resize(1000, 600);
  editor.show();
  doubleClick(editor, kCamera, 0);
  EXPECT_EQ(activeWindow(editor), 1);
  // The same channel again, in any stream, belongs to window 0 already.
  doubleClick(editor, kCamera, 0, 1);
  EXPECT_EQ(toast(), "Channel has been binded!");
  EXPECT_EQ(activeWindow(editor), 1);
  doubleClick(editor, kRecorder, 1, 1);
  doubleClick(editor, kRecorder, 2);
  // A device the engine does not know binds nothing and says nothing.
  clearToast();
  // The toast was cleared just before, so the empty text below shows that this click itself stays
  // silent and is not hidden by the earlier refusal.
  doubleClick(editor, 99, 0);
  EXPECT_EQ(toast(), QString());
  EXPECT_EQ(activeWindow(editor), 3);
  doubleClick(editor, kRecorder, 3);
  // The last shown window hands over to the first.
  EXPECT_EQ(activeWindow(editor), 0);
  EXPECT_EQ(editor.boundWindowCount(), 4);
  // Stream 0 reads "Main Stream" and stream 1 "Sub Stream". The second entry comes from recorder
  // channel 1 in stream 1, hence "2 - Sub Stream".
  const QStringList labels{"device1 - Main Stream", "device2 - 2 - Sub Stream", "device2 - 3 - Main Stream",
                           "device2 - 4 - Main Stream"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(editor.windowLabel(i), labels[i]) << i;
  widgettest::saveScreenshot(editor);

  // Rebinding a channel to the window that holds it replaces its stream.
  ASSERT_TRUE(editor.bindChannel(0, kCamera, 0, 1));
  EXPECT_EQ(editor.windowLabel(0), "device1 - Sub Stream");

  // A window's close button unbinds it.
  auto* window =
      qobject_cast<CTourViewWidget*>(editor.grid()->GetVideoWidget(editor.grid()->GetWndHandle(1)));
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window->closeButton(), Qt::LeftButton);
  EXPECT_EQ(editor.windowLabel(1), "Unbinding Channel");
  // Four windows were bound. The rebind of window 0 added none and the close button freed window
  // 1, which leaves three.
  EXPECT_EQ(editor.boundWindowCount(), 3);
}

// One editor goes through all the splits, so each click must replace the stay time left by the one
// before; a split into 4 gives 4 x 5 = 20.
TEST_F(TourEditorTest, TheSplitBarSetsTheLayoutAndItsStayTime) {
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(-1, 1));
  for (int windows : CTourProjectConfig::kSplits) {
    split(editor, windows);
    EXPECT_EQ(editor.grid()->GetPageWndCount(0), windows);
    EXPECT_EQ(editor.stayEdit()->text(), QString::number(windows * 5));
  }
}

// Each case breaks one rule and keeps the others, so the toast tells which check answered. A
// refusal must leave the dialog open, announce nothing and not reach the engine.
TEST_F(TourEditorTest, SaveRefusesWhatCannotBeStored) {
  storeProject(1, 1, "Hall", 4);
  // The name has 64 bytes in the record, from offset 8 to 72, and one is needed for the ending
  // zero. A limit counted in characters would let this name through and cut it.
  const QString tooManyBytes(32, QChar(0x00FC));  // 32 characters, 64 bytes in UTF-8
  // The least stay follows the bound windows and not the split: the new project shows 4 windows,
  // but with 3 bound the limit is 3 x 5 = 15, so 14 is refused. An empty stay field is refused
  // with the same message, here for 1 x 5.
  const struct {
    const char* name;
    int bound;
    QString stay;
    QString projectName;
    QString toast;
  } cases[] = {
      {"nothing bound", 0, "20", "Gate", "Bind at least one camera !"},
      {"stay below 3 x 5", 3, "14", "Gate", "stay time max more than 15 seconds"},
      {"stay not a number", 1, "", "Gate", "stay time max more than 5 seconds"},
      {"name of the group's project", 1, "20", "Hall", "Tour name already exist !"},
      {"single quote", 1, "20", "Gate's", "name can't contains American single quotes!"},
      {"64 bytes in 32 characters", 1, "20", tooManyBytes, "Name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearToast();
    // A new editor for each case keeps bindings and texts of the previous one out of the check.
    CTourProjectConfig editor(nullptr, 0);
    ASSERT_TRUE(editor.initProject(-1, 1));
    editor.show();
    // The index serves as window and as recorder channel, since one channel cannot be bound to two
    // windows.
    for (int i = 0; i < c.bound; ++i) ASSERT_TRUE(editor.bindChannel(i, kRecorder, i, 0));
    editor.stayEdit()->setText(c.stay);
    editor.nameEdit()->setText(c.projectName);
    QSignalSpy edited(&editor, &CTourProjectConfig::projectEdited);
    QTest::mouseClick(saveButton(editor), Qt::LeftButton);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(edited.count(), 0);
    // The recorded calls are not cleared between cases, so an append made by an earlier case would
    // show up here too.
    EXPECT_TRUE(fakeEngine().callsOf("AppendTourProject").empty());
  }
}

// A project of three bound windows is stored with a stay of exactly 3 x 5,
// and its record lies where the engine reads it.
TEST_F(TourEditorTest, TheStoredRecordHoldsTheFormAtItsOffsets) {
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(-1, 7));
  editor.show();
  // The 16 split comes first so that window 10 is on the page when it is bound.
  split(editor, 16);
  ASSERT_TRUE(editor.bindChannel(0, kCamera, 0, 0));
  ASSERT_TRUE(editor.bindChannel(2, kRecorder, 5, 1));
  ASSERT_TRUE(editor.bindChannel(10, kRecorder, 7, 0));
  // Window 10 is beyond the 4 shown: it does not count, but it is kept.
  split(editor, 4);
  // After the split back to 4 only windows 0 and 2 count, so the limit is 2 x 5 = 10: 9 is refused
  // and 10, the limit itself, is stored. The split also rewrote the stay field, so the value must
  // be typed after it.
  editor.stayEdit()->setText("9");
  QTest::mouseClick(saveButton(editor), Qt::LeftButton);
  EXPECT_EQ(toast(), "stay time max more than 10 seconds");
  editor.stayEdit()->setText("10");
  QSignalSpy edited(&editor, &CTourProjectConfig::projectEdited);
  QTest::mouseClick(saveButton(editor), Qt::LeftButton);
  // Stops the test unless the signal came exactly once, because its argument is read at the end.
  ASSERT_EQ(edited.count(), 1);
  EXPECT_FALSE(editor.isVisible());

  const Kelm_ProjectInfo project = stored(0);
  unsigned char bytes[1104];
  // The offsets below hold only for a record of this size: 76 bytes of head, 64 windows of 16
  // bytes up to 1100, then a last integer of 4 bytes.
  static_assert(sizeof project == sizeof bytes);
  std::memcpy(bytes, &project, sizeof bytes);
  // Copies the four bytes out instead of casting the pointer, which keeps the read valid whatever
  // the alignment of the byte array.
  auto intAt = [&](int offset) {
    int32_t v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  };
  EXPECT_EQ(intAt(0), 1);  // the store's new id
  EXPECT_EQ(intAt(4), 7);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 8), "Project 1");
  EXPECT_EQ(intAt(72), 10);
  // Window 1 was not bound and must be stored as zeros; window 10 is outside the chosen split and
  // still keeps its channel.
  const struct {
    int window;
    int valid, device, channel, stream;
  } windows[] = {{0, 1, kCamera, 0, 0}, {1, 0, 0, 0, 0}, {2, 1, kRecorder, 5, 1}, {10, 1, kRecorder, 7, 0}};
  for (const auto& w : windows) {
    // Window 10 starts at 76 + 16 x 10 = 236. Its valid flag is a single byte there, and the
    // device follows at 240, after three bytes this test does not look at.
    const int at = 76 + 16 * w.window;
    EXPECT_EQ(bytes[at], w.valid) << w.window;
    EXPECT_EQ(intAt(at + 4), w.device) << w.window;
    EXPECT_EQ(intAt(at + 8), w.channel) << w.window;
    EXPECT_EQ(intAt(at + 12), w.stream) << w.window;
  }
  // The split chosen last is stored, not the 16 under which the channels were bound.
  EXPECT_EQ(intAt(1100), 4);
  // The announced record carries the id the store gave, so a listener can find the new project by
  // it.
  EXPECT_EQ(edited.at(0).at(0).value<Kelm_ProjectInfo>().TourIndex, 1);
}

// The name "Hall" belongs to project 1 of the same group. A new project would be refused for it,
// as SaveRefusesWhatCannotBeStored shows, but an edit is let through and must change only its own
// record.
TEST_F(TourEditorTest, AnEditedProjectKeepsItsIdAndMayShareAName) {
  storeProject(1, 1, "Hall", 4);
  storeProject(2, 1, "Doors", 4);
  {
    // The window is bound in the stored record before the editor loads it. The block ends the lock
    // early, because stored() takes the same mutex later in this test.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().projects[1].Windows[0] = ProjectWindow{1, {}, kCamera, 0, 0};
  }
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(2, 1));
  EXPECT_EQ(editor.windowLabel(0), "device1 - Main Stream");
  editor.nameEdit()->setText("Hall");
  QTest::mouseClick(byName<QToolButton>(editor, "TourProjectSave"), Qt::LeftButton);
  EXPECT_EQ(fakeEngine().callsOf("EditTourProject"), std::vector<std::string>{"EditTourProject(2,Hall)"});
  EXPECT_EQ(EventPayload::field(stored(1).Name), "Hall");
  EXPECT_EQ(EventPayload::field(stored(0).Name), "Hall");
}

// Adding and editing reach the engine by different calls, so both are made to fail. The form is
// valid each time; only the engine's answer of 0 stands between the click and success.
TEST_F(TourEditorTest, AFailedStoreIsReportedAndKeepsTheDialogOpen) {
  const struct {
    const char* name;
    int projectId;
  } cases[] = {{"append", -1}, {"edit", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from one stored project, so stored(0) is "Hall" for both and would show an
    // edit that went through despite the failure.
    fakeEngine().projects.clear();
    storeProject(1, 1, "Hall", 4);
    tourAnswers().appendProject = 0;
    tourAnswers().editProject = 0;
    clearToast();
    CTourProjectConfig editor(nullptr, 0);
    ASSERT_TRUE(editor.initProject(c.projectId, 1));
    editor.show();
    ASSERT_TRUE(editor.bindChannel(0, kCamera, 1, 0));
    editor.nameEdit()->setText("Gate");
    QSignalSpy edited(&editor, &CTourProjectConfig::projectEdited);
    QTest::mouseClick(saveButton(editor), Qt::LeftButton);
    EXPECT_EQ(toast(), "Save tour project failed");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(editor.nameEdit()->text(), "Gate");
    EXPECT_EQ(EventPayload::field(stored(0).Name), "Hall");
  }
}

// The editor's tree over the model manager: camera 1 and recorder 2 logged
// in, recorder 3 not.
class TourEditorTreeTest : public TourEditorTest {
 protected:
  // This device is in the tree, but its LoginResult stays 0 and no deviceConnected follows, so its
  // row must open no menu.
  static constexpr int kLoggedOut = 3;

  void SetUp() override {
    TourEditorTest::SetUp();
    fakeEngine().addDevice(kLoggedOut, 0, 4, 0, 3);
    // The manager has to exist before the signals below, since a signal reaches only receivers
    // already connected. The group is announced ahead of the devices, and each device ahead of its
    // connection.
    CModelManager::Instance();
    Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
    emit CGlobalLogic::Instance()->groupAdded(group);
    for (int id : {kCamera, kRecorder, kLoggedOut}) {
      // The record is changed and copied under the lock, and the signal is sent after the lock is
      // released, so that slots running inside the emit do not meet a mutex this thread still
      // holds.
      Kelm_DeviceInfo record;
      {
        std::lock_guard lock(fakeEngine().mutex);
        Kelm_DeviceInfo& d = fakeEngine().devices[id];
        d.LoginResult = id == kLoggedOut ? 0 : 1;
        record = d;
      }
      emit CGlobalLogic::Instance()->deviceAdded(record);
      if (id != kLoggedOut) emit CGlobalLogic::Instance()->deviceConnected(id);
    }
    // Delivers updates that were queued by the signals, so that the tests find the finished rows.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // A channel below 0 asks for the row of the device itself.
  static QStandardItem* treeItem(int device, int channel = -1) {
    CModelManager* m = CModelManager::Instance();
    return channel < 0 ? m->findDeviceItem(LiveDeviceTree, device, 0)
                       : m->findChannelItem(LiveDeviceTree, device, channel, ChannelItem);
  }
  // Right-clicks an item of the editor's tree and gives the entries of the
  // menu that opens (none when no menu opens); chooses one when asked, as the
  // operator does.
  static std::string menuOn(CTourProjectConfig& editor, QStandardItem* item, const QString& choose = {}) {
    QStringList texts;
    if (!item) {
      ADD_FAILURE() << "no such item in the tree";
      return {};
    }
    // The timer can fire only while an event loop runs, here the menu's own loop inside the click.
    // It looks again on each turn until a popup is active; when no menu opens, the list stays
    // empty and the result is "".
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      // Stopped before anything is clicked, so that events handled during the click cannot run
      // this function a second time.
      poll.stop();
      for (QAction* action : menu->actions()) {
        texts << action->text();
        if (action->text() == choose)
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      }
      // Choosing an entry closes the menu already; otherwise it must be closed here, or the click
      // that opened it would not return.
      if (menu->isVisible()) menu->close();
    });
    poll.start(0);
    CDeviceTreeView* view = editor.deviceTree()->tree()->view();
    // The view may put off its layout, and without an up-to-date one the row's rectangle could be
    // empty or old. The rectangle is in viewport coordinates, which is why the clicks go to the
    // viewport.
    view->doItemsLayout();
    const QPoint at = view->visualRect(item->index()).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    return texts.join(QStringLiteral(", ")).toStdString();
  }
};

// The camera's own row offers the streams, while for the recorder only a channel row does. Opening
// menus without choosing must bind nothing, which is checked before the two real choices.
TEST_F(TourEditorTreeTest, TheTreeOffersOnlyTheStreamsAndEachBindsTheChannel) {
  CTourProjectConfig editor(nullptr, 0);
  ASSERT_TRUE(editor.initProject(-1, 1));
  editor.resize(1000, 600);
  ASSERT_TRUE(widgettest::showActive(editor));
  const std::string streams = "Main Stream, Extra Stream";
  // Nothing here reboots, talks or renames: the editor only binds channels.
  EXPECT_EQ(menuOn(editor, treeItem(kCamera)), streams);
  EXPECT_EQ(menuOn(editor, treeItem(kRecorder, 2)), streams);
  EXPECT_EQ(menuOn(editor, treeItem(kRecorder)), "");
  EXPECT_EQ(menuOn(editor, treeItem(kLoggedOut)), "");
  EXPECT_EQ(menuOn(editor, CModelManager::Instance()->findGroupItem(LiveDeviceTree, 0)), "");
  EXPECT_EQ(editor.boundWindowCount(), 0);

  // The menu says "Extra Stream" where the window label says "Sub Stream"; both mean stream 1. The
  // second choice lands in window 1 because the first bind moved the active window on.
  menuOn(editor, treeItem(kRecorder, 2), "Extra Stream");
  menuOn(editor, treeItem(kCamera), "Main Stream");
  EXPECT_EQ(editor.windowLabel(0), "device2 - 3 - Sub Stream");
  EXPECT_EQ(editor.windowLabel(1), "device1 - Main Stream");
  EXPECT_EQ(editor.boundWindowCount(), 2);
}

}  // namespace
