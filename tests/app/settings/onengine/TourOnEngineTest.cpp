// Tours on the real engine against devicesim, as an operator builds and runs
// one: a group added on the tour groups page, two projects composed in the
// editor by double-clicking a channel of each camera in its device tree, then
// the group chosen on the live page's bar and its tour started: the engine
// shows project 1, then project 2 once the stay time has passed, then
// project 1 again.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVToolBtnPanel.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "ModelRoles.h"
#include "QSubWidget.h"
#include "TwoDevicesOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "settings/tours/CTourConfigWidget.h"
#include "settings/tours/CTourInfoList.h"
#include "settings/tours/CTourProjectConfig.h"

namespace {

class TourOnEngine : public pagetest::TwoDevicesOnEngineTest {
 protected:
  void beforeFacade() override {
    // One second a window: the shortest stay the editor allows.
    QFile config(m_home.filePath("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Local]\nOneWndTourTime=1\n");
    config.close();
    CMainIni::setAutoRealPlay(false);
  }
  void TearDown() override {
    m_logic->stopTour();
    TwoDevicesOnEngineTest::TearDown();
  }

  // The row of a device's channel in the editor's tree, once it is online.
  static QModelIndex channelRow(CDeviceTreeView* view, int device, int channel) {
    QAbstractItemModel* model = view->model();
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
      const QModelIndex parent = pending.back();
      pending.pop_back();
      for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const int kind = index.data(ItemKindRole).toInt();
        // A camera's one channel is its device row, once it is logged in.
        const bool camera = kind == DeviceItem && channel == 0 && index.data(IdRole).toInt() == device &&
                            index.data(SingleChannelRole).toInt() == 1 && index.data(DeviceRole).toInt() > 0;
        const bool onlineChannel = kind == ChannelItem && index.data(DeviceRole).toInt() == device &&
                                   index.data(IdRole).toInt() == channel &&
                                   index.data(SourceOnlineRole).toInt() != 0;
        if (camera || onlineChannel) return index;
        pending.push_back(index);
      }
    }
    return {};
  }

  static void doubleClickChannel(CTourProjectConfig& editor, int device, int channel) {
    CDeviceTreeView* view = editor.deviceTree()->tree()->view();
    QModelIndex row;
    ASSERT_TRUE(kelmtest::waitFor([&] {
      view->expandAll();
      row = channelRow(view, device, channel);
      return row.isValid();
    }));
    view->scrollTo(row);
    const QPoint at = view->visualRect(row).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  // Composes one project of one window showing the device's first channel.
  void composeProject(CTourConfigWidget& list, int device, const char* name) {
    QTest::mouseClick(list.addTile(), Qt::LeftButton);
    CTourProjectConfig* editor = list.editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    for (QToolButton* b : editor->splitBar()->findChildren<QToolButton*>())
      if (b->toolTip() == QStringLiteral("1 Split")) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(editor->stayEdit()->text(), "1");
    doubleClickChannel(*editor, device, 0);
    ASSERT_EQ(editor->boundWindowCount(), 1);
    editor->nameEdit()->setText(QLatin1String(name));
    widgettest::saveScreenshot(*editor, QStringLiteral("-") + name);
    QTest::mouseClick(named(*editor, "TourProjectSave"), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
  }

  static QToolButton* named(QWidget& parent, const char* name) {
    for (QToolButton* b : parent.findChildren<QToolButton*>())
      if (b->accessibleName() == QLatin1String(name)) return b;
    return nullptr;
  }

  std::pair<int, int> shown(int window) const {
    int device = 0;
    int channel = -1;
    if (m_logic->getWndChannelInfo(window, &device, &channel) <= 0) return {0, -1};
    return {device, channel};
  }
};

TEST_F(TourOnEngine, AGroupBuiltInTheEditorTakesTurnsOnTheLivePage) {
  CTourInfoList groups;
  groups.resize(1000, 600);
  groups.show();
  QTest::mouseClick(named(groups, "TourAddGroup"), Qt::LeftButton);
  const QModelIndex group = groups.tree()->currentIndex();
  ASSERT_EQ(group.data().toString(), "Tour Task 1");
  QTest::mouseClick(groups.tree()->viewport(), Qt::LeftButton, {}, groups.tree()->visualRect(group).center());
  CTourConfigWidget* list = groups.projectList();
  ASSERT_TRUE(list->isVisible());
  composeProject(*list, m_gate, "Gate only");
  composeProject(*list, m_yard, "Yard only");
  ASSERT_EQ(list->cards().size(), 2);
  widgettest::saveScreenshot(groups, QStringLiteral("-groups"));

  CRealPlayWidget live(nullptr, 0);
  live.resize(1024, 700);
  live.show();
  auto* chooser = live.toolBar()->findChild<QComboBox*>(QStringLiteral("VToolBtnPanelComb"));
  ASSERT_NE(chooser, nullptr);
  chooser->setCurrentIndex(chooser->findText("Tour Task 1"));
  ASSERT_EQ(live.toolBar()->currentTourGroupId(), group.data(CTourInfoList::GroupIdRole).toInt());
  live.onTriggerFunction(CVToolBtnPanel::Tour);
  ASSERT_EQ(m_logic->isTouring(), 1);

  const std::pair<int, int> gate{m_gate, 0};
  const std::pair<int, int> yard{m_yard, 0};
  EXPECT_TRUE(kelmtest::waitFor([&] { return shown(0) == gate; })) << shown(0).first;
  EXPECT_TRUE(kelmtest::waitFor([&] { return shown(0) == yard; })) << shown(0).first;
  EXPECT_TRUE(kelmtest::waitFor([&] { return shown(0) == gate; })) << shown(0).first;
  // For the picture only: the tour may move on before a frame is decoded.
  kelmtest::waitFor(
      [&] {
        CVideoWnd* grid = live.displayWidget()->grid();
        CVideoWidget* first = grid->GetVideoWidget(grid->GetWndHandle(0));
        return first && first->isPlaying() && widgettest::showsPicture(first->cell()->surface());
      },
      std::chrono::seconds(5));
  widgettest::saveScreenshot(live, QStringLiteral("-live"));

  // A running tour keeps the groups page's removals away.
  groups.hide();
  groups.show();
  EXPECT_FALSE(groups.isEnabled());

  // The operator stops the tour before the page goes: the engine's tour
  // would go on opening video into the page's windows.
  live.onTriggerFunction(CVToolBtnPanel::Tour);
  EXPECT_EQ(m_logic->isTouring(), 0);
}

}  // namespace
