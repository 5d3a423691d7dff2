// The device tree frame and panel over the real model manager: clicks and
// double clicks per usage, the filter, the context menu and what its entries
// do, renaming in place, remote configuration, removal, the checked channels
// and the PTZ panel; screenshots of the panel per usage and of its menus.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "CGlobalLogic.h"
#include "ThreadLatch.h"
#include "TreeFixture.h"
#include "WaitFor.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CChannelNameEditDlg.h"
#include "devicetree/CDeviceTree.h"
#include "devicetree/CDeviceTreeView.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ptz/CPtzCtrlPanel.h"
#include "widgets/editors/FilterWidget.h"
#include "widgets/editors/HintLineEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using treetest::treeEngine;
using treetest::TreeTest;

// Group 1 "Hall" holds recorder 5 (4 analog channels, vendor 0), camera 6
// (vendor 0) and camera 7 (vendor 1, by address); the default group holds
// camera 8 logged in by cloud serial.
class PanelTest : public TreeTest {
 protected:
  // Recorder 5 and camera 6 are connected while 7 and 8 start logged out. Tests rely on that: a
  // double click on 7 asks for a login, and a test that plays 8 has to connect it first.
  void SetUp() override {
    TreeTest::SetUp();
    addGroup(1, "Hall");
    addDevice(5, 1, 4, 0, 1);
    addDevice(6, 1, 1, 0, 2);
    addDevice(7, 1, 1, 0, 2, 1, 0, "::1");
    addDevice(8, 0, 1, 0, 2, 0, 2);
    connectDevice(5);
    connectDevice(6);
  }

  // The panel comes back shown and active, because clicks are aimed at row rectangles that need a
  // laid-out window. A failed show is recorded by EXPECT and the panel is still returned.
  std::unique_ptr<CDeviceTreeWidget> panel(int usage) {
    auto p = std::make_unique<CDeviceTreeWidget>(nullptr, usage);
    p->resize(260, 520);
    EXPECT_TRUE(widgettest::showActive(*p));
    return p;
  }

  static CDeviceTreeView* viewOf(CDeviceTreeWidget& p) { return p.tree()->view(); }

  // The in-place editor the view has open on an item.
  static QLineEdit* openEditor(CDeviceTreeView* view, QStandardItem* item) {
    // The view hands out an open editor as the index widget of its row. The result is null when no
    // editor is open there or the widget is no line edit, so callers assert on it.
    return qobject_cast<QLineEdit*>(view->indexWidget(item->index()));
  }

  // The usage decides which model is searched, and channel -1 stands for the device's own row. The
  // lookup is made anew at each call and gives null once the device has left the model.
  QStandardItem* shown(CDeviceTreeWidget& p, int deviceId, int channel = -1) {
    return item(CDeviceTree::modelTypeFor(p.tree()->usage()), deviceId, channel);
  }
};

TEST_F(PanelTest, LeftClicksReportChannelsByUsage) {
  for (int usage : {0, 1, 7}) {
    auto p = panel(usage);
    QSignalSpy clicked(p.get(), &CDeviceTreeWidget::channelClicked);
    click(viewOf(*p), centreOf(viewOf(*p), shown(*p, 5, 2)));
    click(viewOf(*p), centreOf(viewOf(*p), shown(*p, 5)));
    click(viewOf(*p), centreOf(viewOf(*p), shown(*p, 6)));
    click(viewOf(*p), centreOf(viewOf(*p), shown(*p, 7)));
    click(viewOf(*p), centreOf(viewOf(*p), groupItem(CDeviceTree::modelTypeFor(usage), 1)));
    std::vector<std::pair<int, int>> got;
    for (const auto& args : clicked) got.emplace_back(args.at(0).toInt(), args.at(1).toInt());
    if (usage == 1) {
      EXPECT_TRUE(got.empty()) << "the playback search tree reports no clicks";
      continue;
    }
    // A recorder's own row reports channel -1 and a connected camera channel 0. Camera 7, which is
    // not connected, gives {0, 0} and a group {0, -1}, so device id 0 marks a click that names no
    // connected device.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{5, 2}, {5, -1}, {6, 0}, {0, 0}, {0, -1}})) << usage;
  }
}

TEST_F(PanelTest, DoubleClicksLogInOutPlayAndStop) {
  auto p = panel(0);
  QSignalSpy login(p.get(), &CDeviceTreeWidget::loginDevice);
  QSignalSpy logout(p.get(), &CDeviceTreeWidget::logoutDevice);
  QSignalSpy play(p.get(), &CDeviceTreeWidget::realPlay);
  QSignalSpy stop(p.get(), &CDeviceTreeWidget::stopRealPlay);
  // The channel first: a double click on its recorder also folds the recorder.
  emit CGlobalLogic::Instance()->realPlayStarted(5, 1, 0);
  // The signal above marks channel 1 of recorder 5 as playing, so this double click stops it
  // instead of starting it. The next three log in camera 7, play camera 6 and log out recorder 5.
  doubleClick(viewOf(*p), centreOf(viewOf(*p), shown(*p, 5, 1)));
  doubleClick(viewOf(*p), centreOf(viewOf(*p), shown(*p, 7)));
  doubleClick(viewOf(*p), centreOf(viewOf(*p), shown(*p, 6)));
  doubleClick(viewOf(*p), centreOf(viewOf(*p), shown(*p, 5)));
  // The counts are asserted before the arguments are read, since at(0) on an empty spy is out of
  // range.
  ASSERT_EQ(login.count(), 1);
  EXPECT_EQ(login.at(0).at(0).toInt(), 7);
  ASSERT_EQ(logout.count(), 1);
  EXPECT_EQ(logout.at(0).at(0).toInt(), 5);
  ASSERT_EQ(play.count(), 1);
  EXPECT_EQ(play.at(0), (QList<QVariant>{6, 0, 0, 0}));
  ASSERT_EQ(stop.count(), 1);
  EXPECT_EQ(stop.at(0), (QList<QVariant>{5, 1}));
}

TEST_F(PanelTest, DoubleClickOnACloudSerialCameraPlaysTheSubStream) {
  // A double click on a logged-out device asks for a login, as camera 7 does in the test before,
  // so camera 8 has to be connected before it can play.
  connectDevice(8);
  for (int usage : {0, 7}) {
    auto p = panel(usage);
    QSignalSpy play(p.get(), &CDeviceTreeWidget::realPlay);
    doubleClick(viewOf(*p), centreOf(viewOf(*p), shown(*p, 8)));
    ASSERT_EQ(play.count(), 1) << usage;
    // The third argument is the stream: 1 here for the sub stream, where camera 6 gets 0 for the
    // same double click.
    EXPECT_EQ(play.at(0), (QList<QVariant>{8, 0, 1, 0})) << usage;
  }
}

TEST_F(PanelTest, FilterMatchesNamesAndInConfigurationUsagesHidesOtherVendors) {
  for (int usage : {0, 8}) {
    auto p = panel(usage);
    auto* line = p->findChild<FilterWidget*>("FileterWidget")->lineEdit();
    // The device names are in lower case, as in device5, so typing capitals shows that the match
    // ignores case.
    QTest::keyClicks(line, "DEVICE");
    CDeviceTreeView* view = viewOf(*p);
    QStandardItem* hall = groupItem(LiveDeviceTree, 1);
    EXPECT_FALSE(view->isRowHidden(shown(*p, 5)->row(), hall->index())) << usage;
    // Camera 7 matches the typed text by its name, so under usage 8 it is the vendor that hides
    // it; under usage 0 the same row stays in view.
    EXPECT_EQ(view->isRowHidden(shown(*p, 7)->row(), hall->index()), usage == 8)
        << "vendor 1, usage " << usage;
    // Without the clear the next keys would be added to the old text, giving DEVICEice6, which
    // matches no device.
    line->clear();
    // The text sits inside device6 and not at its start, so the filter has to look for it anywhere
    // in the name.
    QTest::keyClicks(line, "ice6");
    EXPECT_TRUE(view->isRowHidden(shown(*p, 5)->row(), hall->index())) << usage;
    EXPECT_FALSE(view->isRowHidden(shown(*p, 6)->row(), hall->index())) << usage;
    EXPECT_FALSE(view->isRowHidden(hall->row(), QModelIndex())) << "groups never hide";
  }
}

TEST_F(PanelTest, MenusOfTheLiveTree) {
  // The talk channel lives in a process-wide singleton. Setting it here keeps the menu texts below
  // independent of what ran before.
  CGlobalData::Instance()->setTalkChannel(-1);
  auto p = panel(0);
  CDeviceTreeView* view = viewOf(*p);
  QStringList recorder, channel, group;
  // The handler is set before the click, because the menu is open while the click is being
  // handled. The texts are copied out there and compared after the menus have closed.
  whenMenu([&](QMenu* menu) {
    recorder = menuTexts(menu);
    widgettest::saveScreenshot(*menu, "_recorder");
  });
  click(view, centreOf(view, shown(*p, 5)), Qt::RightButton);
  whenMenu([&](QMenu* menu) {
    channel = menuTexts(menu);
    widgettest::saveScreenshot(*menu, "_channel");
  });
  click(view, centreOf(view, shown(*p, 5, 0)), Qt::RightButton);
  whenMenu([&](QMenu* menu) {
    group = menuTexts(menu);
    widgettest::saveScreenshot(*menu, "_group");
  });
  click(view, centreOf(view, groupItem(LiveDeviceTree, 1)), Qt::RightButton);
  // No configuration page and no diagnosis tool are registered here.
  EXPECT_EQ(recorder, (QStringList{"OpenAll By Main Stream", "OpenAll By Sub Stream", "CloseAll Channels",
                                   "Edit Device Name", "Reboot Device", "Sync The System Time", "Talk",
                                   "Reset Config", "Logout", "Delete Device"}));
  EXPECT_EQ(channel, (QStringList{"Main Stream", "Extra Stream", "Edit Channel Name", "Talk"}));
  EXPECT_EQ(group, (QStringList{"Remove", "Edit Group Name", "AscendingOrder", "DescendingOrder",
                                "Sync all device System Time", "Auto Realplay Main Stream",
                                "Auto Realplay Sub Stream"}));
}

TEST_F(PanelTest, MenuEntriesRunTheirOperations) {
  auto p = panel(0);
  CDeviceTreeView* view = viewOf(*p);
  QSignalSpy rename(p.get(), &CDeviceTreeWidget::editChannelName);
  QSignalSpy talk(p.get(), &CDeviceTreeWidget::talk);
  QSignalSpy auto_(p.get(), &CDeviceTreeWidget::autoRealPlayByGroup);
  // The entry text is captured by value, so the handler holds its own copy when it runs from
  // inside the click.
  auto choose = [&](QStandardItem* item, const QString& entry) {
    whenMenu([entry](QMenu* menu) { chooseEntry(menu, entry); });
    click(view, centreOf(view, item), Qt::RightButton);
  };
  choose(shown(*p, 5, 3), "Edit Channel Name");
  choose(shown(*p, 5), "Talk");
  choose(groupItem(LiveDeviceTree, 1), "Auto Realplay Sub Stream");
  // value(0) gives an empty list when the signal never came, so a missing signal fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(rename.value(0), (QList<QVariant>{5, 3}));
  EXPECT_EQ(talk.value(0), (QList<QVariant>{5, -1}));
  EXPECT_EQ(auto_.value(0), (QList<QVariant>{1, 1}));
}

TEST_F(PanelTest, RenamingADeviceInPlace) {
  auto p = panel(0);
  CDeviceTreeView* view = viewOf(*p);
  // A failed ASSERT leaves this lambda and not the test, so the later steps still run; the trace
  // names the text that was being typed.
  auto renameTo = [&](const QString& text) {
    SCOPED_TRACE(text.toStdString());
    whenMenu([](QMenu* menu) { chooseEntry(menu, "Edit Device Name"); });
    click(view, centreOf(view, shown(*p, 5)), Qt::RightButton);
    QCoreApplication::processEvents();  // the editor opens after the menu
    QLineEdit* editor = openEditor(view, shown(*p, 5));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor queued.
    QCoreApplication::processEvents();
  };
  // Trimmed, the text equals the current name, and an unchanged name is not sent to the engine.
  renameTo("  device5  ");
  EXPECT_TRUE(facadetest::fakeEngine().callsOf("EditDevice").empty()) << "the old name, trimmed";
  // One character over the limit: 64 are refused here, while the 63 further down are accepted.
  renameTo(QString(64, 'x'));
  EXPECT_EQ(shown(*p, 5)->text(), "device5") << "too long: the old name is back";
  // Five characters are well within the length limit, so it is the question mark that gets this
  // name refused.
  renameTo("gate?");
  EXPECT_EQ(shown(*p, 5)->text(), "device5");
  renameTo(QString(63, 'y'));
  // The expected log entry is the device id and 63 times y in quotes. Comparing the whole list
  // also proves that the three attempts before it never reached the engine.
  std::string renamed("EditDevice(5,\"");
  renamed.append(63, 'y').append("\")");
  EXPECT_EQ(facadetest::fakeEngine().callsOf("EditDevice"), (std::vector<std::string>{renamed}));
  // From here the engine refuses the edit, so the name passes the panel's own checks, is sent, and
  // is then taken back. The item returns to the last accepted name, the 63 y, and not to device5.
  treeEngine().editDeviceResult = -12;
  renameTo("taken");
  EXPECT_EQ(shown(*p, 5)->text(), QString(63, 'y')) << "a refused name is put back";
  // A change of the item while no rename is pending is left alone.
  shown(*p, 5)->setText("from the model manager");
  // The two calls are the accepted name and the refused one. A third would mean that the setText
  // above had been taken for a rename by the operator.
  EXPECT_EQ(facadetest::fakeEngine().callsOf("EditDevice").size(), 2u);
}

TEST_F(PanelTest, RenamingAGroupChecksOtherGroups) {
  addGroup(2, "Yard");
  auto p = panel(0);
  CDeviceTreeView* view = viewOf(*p);
  auto renameTo = [&](const QString& text) {
    SCOPED_TRACE(text.toStdString());
    whenMenu([](QMenu* menu) { chooseEntry(menu, "Edit Group Name"); });
    click(view, centreOf(view, groupItem(LiveDeviceTree, 1)), Qt::RightButton);
    QCoreApplication::processEvents();  // the editor opens after the menu
    QLineEdit* editor = openEditor(view, groupItem(LiveDeviceTree, 1));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor queued.
    QCoreApplication::processEvents();
  };
  // Group 2 already has this name, so the rename is refused before the engine is called; the call
  // list below holds Lobby alone.
  renameTo("Yard");
  EXPECT_EQ(groupItem(LiveDeviceTree, 1)->text(), "Hall");
  // The limit counts bytes and not characters: U+00E9 takes two bytes in UTF-8, so 32 of them make
  // 64.
  renameTo(QString(32, QChar(0x00E9)));
  EXPECT_EQ(groupItem(LiveDeviceTree, 1)->text(), "Hall") << "64 bytes of UTF-8 are too many";
  renameTo("Lobby");
  EXPECT_EQ(facadetest::fakeEngine().callsOf("EditGroup"),
            (std::vector<std::string>{"EditGroup(1,\"Lobby\")"}));
  EXPECT_EQ(groupItem(LiveDeviceTree, 1)->toolTip(), "Lobby");
}

TEST_F(PanelTest, RemoteConfigurationOpensTheWebPageOrAsksTheConfigurationPage) {
  std::vector<QUrl> opened;
  // The opener is static and serves the trees from here on. This one records the address, so no
  // browser is started, and answers true as if the page had opened.
  CDeviceTree::setUrlOpener([&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  addDevice(9, 1, 1, 0, 2, 3, 0, "127.0.0.9");
  addDevice(10, 1, 1, 0, 2, 3, 2, "127.0.0.10");
  CDeviceTree tree(nullptr, 0);
  QSignalSpy config(CGlobalLogic::Instance(), &CGlobalLogic::config);
  // Devices 7 and 9 are reached by address and get a web page, 10 is reached by cloud serial and
  // gets neither page nor signal, and 6 of vendor 0 goes to the configuration page through the
  // config signal.
  tree.onDeviceOperation(OpRemoteConfig, 7, 0, TriggeredByMenu);
  tree.onDeviceOperation(OpRemoteConfig, 9, 0, TriggeredByMenu);
  tree.onDeviceOperation(OpRemoteConfig, 10, 0, TriggeredByMenu);
  tree.onDeviceOperation(OpRemoteConfig, 6, 0, TriggeredByMenu);
  ASSERT_EQ(opened.size(), 2u) << "a device by cloud serial has no web page to open";
  // An IPv6 address has to stand in brackets in a URL, so ::1 becomes [::1], while the IPv4
  // address below is used as it is.
  EXPECT_EQ(opened[0].toString(), "http://[::1]");
  EXPECT_EQ(opened[1].toString(), "http://127.0.0.9");
  ASSERT_EQ(config.count(), 1);
  EXPECT_EQ(config.at(0).at(0).toInt(), 6);
}

TEST_F(PanelTest, RemoteConfigOfOwnDevicesWaitsForTheConfigurationToolThenOpensIt) {
  auto p = panel(0);
  CDeviceTreeView* view = viewOf(*p);
  // Opens the context menu of an item and tells whether it holds the entry. The handler reads the
  // texts and chooses nothing, so asking does not run an operation.
  const auto offers = [&](QStandardItem* item, const QString& screenshot = {}) {
    QStringList texts;
    whenMenu([&texts, screenshot](QMenu* menu) {
      texts = menuTexts(menu);
      if (!screenshot.isEmpty()) widgettest::saveScreenshot(*menu, screenshot);
    });
    click(view, centreOf(view, item), Qt::RightButton);
    return texts.contains("Remote Config");
  };
  EXPECT_FALSE(offers(shown(*p, 5))) << "recorder";
  EXPECT_FALSE(offers(shown(*p, 6))) << "camera";

  // The configuration library registers its tool.
  std::vector<int> opened;
  // The tool is registered while the panel is already open, so the checks that follow pass only if
  // the menu asks the registry when it opens and not once when the panel is built.
  PageRegistry::instance().registerDeviceTool(DeviceToolId::Configuration, [&](QWidget* parent, int device) {
    EXPECT_EQ(parent, p.get());
    opened.push_back(device);
  });
  EXPECT_TRUE(offers(shown(*p, 5), "_recorder")) << "recorder";
  EXPECT_TRUE(offers(shown(*p, 6))) << "camera";
  EXPECT_TRUE(opened.empty());
  for (int device : {6, 5}) {
    whenMenu([](QMenu* menu) { chooseEntry(menu, "Remote Config"); });
    click(view, centreOf(view, shown(*p, device)), Qt::RightButton);
  }
  EXPECT_EQ(opened, (std::vector<int>{6, 5}));
}

TEST_F(PanelTest, RemovingADeviceAsksFirst) {
  CDeviceTree tree(nullptr, 0);
  QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
  // The handler is armed before the call, because the question is modal and removeDevice waits for
  // its answer. The first answer is no, the second yes.
  widgettest::whenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
  tree.removeDevice(6);
  widgettest::whenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "accept"); });
  tree.removeDevice(6);
  // No handler is armed for id 0, so a question here would wait for an answer that does not come;
  // the call has to return without asking.
  tree.removeDevice(0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return answered.count() == 1; }));
  // The single call belongs to the accepted question; neither the rejected one nor id 0 reached
  // the engine.
  EXPECT_EQ(facadetest::fakeEngine().callsOf("RemoveDevice"), (std::vector<std::string>{"RemoveDevice(6)"}));
}

TEST_F(PanelTest, TheDeleteEntryReturnsWhileTheEngineHoldsTheRemoval) {
  auto p = panel(0);
  // The latch is shared because the engine's hook keeps its own reference and may still use it
  // after this function has let go of its own.
  auto latch = std::make_shared<kelmtest::ThreadLatch>();
  {
    // The hook is also read by the thread that removes, so it is set under the engine's mutex. The
    // block ends the lock before the removal starts.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().beforeRemove = [latch](int) { latch->block(); };
  }
  struct Release {
    std::shared_ptr<kelmtest::ThreadLatch> latch;
    // Frees the held thread also when an ASSERT leaves the test early. The object is declared
    // after the panel, so it is destroyed first, and the panel never goes down while the removal
    // is still held.
    ~Release() { latch->release(); }
  } release{latch};
  widgettest::whenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "accept"); });
  p->tree()->removeDevice(6);
  ASSERT_TRUE(kelmtest::waitFor([&] { return latch->entered(); }));
  bool ran = false;
  // A queued call runs only when the GUI thread gets back to its event loop, so the flag shows
  // that the held removal does not block that thread.
  QMetaObject::invokeMethod(
      p.get(), [&] { ran = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(kelmtest::waitFor([&] { return ran; })) << "the GUI thread goes on";
  EXPECT_NE(shown(*p, 6), nullptr) << "the device stays until the engine answers";
  latch->release();
  EXPECT_TRUE(kelmtest::waitFor([&] { return shown(*p, 6) == nullptr; })) << "and goes when it does";
  EXPECT_NE(shown(*p, 5), nullptr);
}

TEST_F(PanelTest, SelectedChannelsByRowAndRecordPlanGroupClicks) {
  auto p = panel(1);
  shown(*p, 6)->setCheckState(Qt::Checked);
  shown(*p, 5, 1)->setCheckState(Qt::Checked);
  shown(*p, 5, 1)->setData(7, IdRole);  // the row counts, not the item's id
  // Camera 6 was checked first, yet the recorder's channel leads: the list follows the tree's
  // order and not the order of checking.
  EXPECT_EQ(p->selectedChannels(), (QList<CDeviceTreeWidget::Channel>{{5, 1}, {6, 0}}));
  QSignalSpy selected(p.get(), &CDeviceTreeWidget::channelSelected);
  QSignalSpy notice(p.get(), &CDeviceTreeWidget::noticeHasSelectedChannels);
  p->onGetSelectedChannels();
  // One channelSelected comes for each checked channel, here two, and a single notice for the
  // whole request.
  EXPECT_EQ(selected.count(), 2);
  EXPECT_EQ(notice.count(), 1);
  p->onChangeDeviceTreeStatue(0);
  EXPECT_TRUE(p->selectedChannels().isEmpty());
  p->onGetSelectedChannels();
  EXPECT_EQ(notice.count(), 1) << "nothing checked: a toast, no signal";
  EXPECT_EQ(p->recordPlanChannelCount(), 0);
}

// The record-plan list (usage 10) over model 13: recorder 5 planned on
// channels 2 (both streams) and 0, camera 6 on its main stream.
TEST_F(PanelTest, RecordPlanListSelectsChecksAndRelaysItsButtons) {
  // The braces zero the fields that are not set here, and snprintf cuts an overlong address to fit
  // and still ends it with a null.
  auto plan = [](int device, int channel, int stream, const char* address) {
    Kelm_RecordPlanDevice p{};
    p.DeviceID = device;
    p.RecordChannel = channel;
    p.StreamType = stream;
    std::snprintf(p.Address, sizeof p.Address, "%s", address);
    return p;
  };
  for (const auto& p : {plan(6, 0, 0, "127.0.0.6"), plan(5, 2, 0, "127.0.0.5"), plan(5, 2, 1, "127.0.0.5"),
                        plan(5, 0, 0, "127.0.0.5")})
    emit CGlobalLogic::Instance()->RecordPlanDevAdded(p);
  auto p = panel(10);
  CDeviceTreeView* view = viewOf(*p);
  QStandardItemModel* list = model(RecordPlanDeviceList);
  ASSERT_EQ(view->model(), list);
  // Four plans make two top rows: the camera is a single row that carries its stream in its name,
  // and the recorder's three plans become children of one row.
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("device6-Main"));
  EXPECT_EQ(p->recordPlanChannelCount(), 4) << "the camera's row and the recorder's three";
  EXPECT_TRUE(p->isRecordPlanChannel(5, 2));
  EXPECT_FALSE(p->isRecordPlanChannel(5, 1));

  // Selecting a planned channel sorts the list (children too) and makes its
  // first row current, without a click signal.
  QSignalSpy clicked(p.get(), &CDeviceTreeWidget::channelClicked);
  // By name device5 sorts before device6-Main, so the recorder moves to the top. Channel 0, added
  // last, becomes its first child as CH01, since the shown numbers start at one.
  p->onSelectDeviceChannel(5, 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("device5"));
  EXPECT_EQ(list->item(0)->child(0)->text(), QStringLiteral("CH01-Main"));
  EXPECT_EQ(view->currentIndex(), list->index(0, 0));
  EXPECT_EQ(clicked.count(), 0);
  p->onSelectDeviceChannel(5, 1);  // no such plan: sorted again, nothing selected
  EXPECT_EQ(view->currentIndex(), list->index(0, 0));

  // A click in the check area flips its check box and reports nothing; a
  // click on the name reports the channel and leaves the box to the page.
  QStandardItem* channel2 = list->item(0)->child(1);
  // The sort has moved the rows, so the layout is brought up to date before a rectangle is
  // measured for the clicks. After the sort, child 1 is one of the two rows of channel 2.
  view->doItemsLayout();
  const QRect rect = view->visualRect(channel2->index());
  // Five pixels from the row's left edge lie inside the check area; the centre of the row, clicked
  // further down, lies outside it.
  click(view, QPoint(rect.left() + 5, rect.center().y()));
  EXPECT_EQ(channel2->checkState(), Qt::Checked);
  EXPECT_EQ(p->selectedChannels(), (QList<CDeviceTreeWidget::Channel>{{5, 2}}));
  EXPECT_EQ(clicked.count(), 0);
  click(view, QPoint(rect.left() + 5, rect.center().y()));
  EXPECT_EQ(channel2->checkState(), Qt::Unchecked);
  EXPECT_TRUE(p->selectedChannels().isEmpty());
  click(view, centreOf(view, channel2));
  EXPECT_EQ(channel2->checkState(), Qt::Unchecked);
  ASSERT_EQ(clicked.count(), 1);
  for (const auto& args : clicked) EXPECT_EQ(args, (QList<QVariant>{5, 2}));

  // The three buttons, found as the style sheet names them.
  auto buttonOf = [&p](const char* name, const QString& text) -> QPushButton* {
    // Two buttons share one object name, so the text has to tell them apart, and hidden ones are
    // passed over. Null means not found and is caught by the assertion below.
    for (auto* b : p->findChildren<QPushButton*>(QString::fromLatin1(name)))
      if (b->text() == text && b->isVisible()) return b;
    return nullptr;
  };
  QPushButton* add = buttonOf("WhiteToolButton", "Add Device");
  QPushButton* all = buttonOf("WhiteToolButton", "SelectAll");
  QPushButton* remove = buttonOf("RedToolButton", "Del Device");
  ASSERT_TRUE(add && all && remove);
  QTest::mouseClick(all, Qt::LeftButton);
  // Channel 2 is listed twice because it has a row for each of its two streams.
  EXPECT_EQ(p->selectedChannels(), (QList<CDeviceTreeWidget::Channel>{{5, 0}, {5, 2}, {5, 2}, {6, 0}}));
  widgettest::saveScreenshot(*p, "_recordplans");
  QSignalSpy show(p.get(), &CDeviceTreeWidget::emitShowSubWidget);
  QSignalSpy del(p.get(), &CDeviceTreeWidget::emitDelDeviceFromRecordPlan);
  QTest::mouseClick(add, Qt::LeftButton);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(show.count(), 1);
  EXPECT_EQ(del.count(), 1);
}

TEST_F(PanelTest, PtzButtonTogglesThePanelWhoseSignalsItRelays) {
  auto p = panel(0);
  EXPECT_FALSE(p->findChild<QToolButton*>("DeviceTreeTitleButton")->isVisible());
  ASSERT_NE(p->ptzPanel(), nullptr);
  EXPECT_FALSE(p->ptzPanel()->isVisible());
  QPushButton* ptz = nullptr;
  for (auto* b : p->findChildren<QPushButton*>())
    if (b->text() == "PTZ") ptz = b;
  ASSERT_NE(ptz, nullptr);
  QTest::mouseClick(ptz, Qt::LeftButton);
  EXPECT_TRUE(p->ptzPanel()->isVisible());
  widgettest::saveScreenshot(*p, "_ptz");
  QSignalSpy control(p.get(), &CDeviceTreeWidget::ptzControl);
  // The signal is emitted by hand on the inner panel, so only the relay is tested: the two numbers
  // have to arrive unchanged.
  emit p->ptzPanel()->ptzControl(9, 1);
  EXPECT_EQ(control.value(0), (QList<QVariant>{9, 1}));
  QTest::mouseClick(ptz, Qt::LeftButton);
  EXPECT_FALSE(p->ptzPanel()->isVisible());
}

TEST_F(PanelTest, PanelPerUsage) {
  for (int usage : {0, 1, 2, 3, 7, 8, 9, 10}) {
    auto p = panel(usage);
    EXPECT_EQ(p->ptzPanel() != nullptr, usage == 0);
    widgettest::saveScreenshot(*p, QStringLiteral("_usage%1").arg(usage));
  }
}

TEST_F(PanelTest, ChannelNameDialogHandsBackTheTypedOrTheGivenName) {
  CChannelNameEditDlg dialog;
  dialog.setChannelName(3, "Gate");
  auto* line = dialog.findChild<QLineEdit*>("lineEditName");
  ASSERT_NE(line, nullptr);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  // Any button that does not read OK ends up as cancel, so this holds only while the dialog has
  // just these two.
  for (auto* b : dialog.findChildren<QPushButton*>()) (b->text() == "OK" ? ok : cancel) = b;
  widgettest::whenModal([&](QWidget*) {
    widgettest::saveScreenshot(dialog);
    line->setText("Back door");
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // After a cancel the name given to setChannelName comes back, although the line still holds the
  // typed text.
  EXPECT_EQ(dialog.name(), "Gate");
  widgettest::whenModal([&](QWidget*) {
    line->clear();
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.name(), "") << "no length or content check here";
  EXPECT_EQ(dialog.channel(), 3);
}

}  // namespace
