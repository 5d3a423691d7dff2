/*
 * Builds the live view page through the page registry and checks that signals from its device
 * tree, window menu and tool bar reach the live tools. The signals are emitted directly, and their
 * effect is read back as recorded engine calls, shared state or the name of the dialog that
 * opened. The model manager is set up before the page and torn down after it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CRealPlayWidget.h"
#include "ToolsFixture.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "liveview/tools/CCaptureCycle.h"
#include "liveview/tools/CLivePtzActions.h"
#include "liveview/tools/CLiveTools.h"

void registerPages_liveview(PageRegistry& registry);

namespace toolstest {
namespace {

class LiveToolsOnPageTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    addDevice(5);
    CModelManager::Instance();
    registerPages_liveview(m_registry);
    m_page.reset(qobject_cast<CRealPlayWidget*>(m_registry.create(FunctionPageId::LiveView2)));
    // The cast gives null for a page of another type; a fatal failure in SetUp keeps the test body
    // from running on it.
    ASSERT_NE(m_page, nullptr);
    takeCallsOf("");
  }
  void TearDown() override {
    // Reverse order of SetUp: the page is destroyed while the model manager still exists.
    m_page.reset();
    CModelManager::UnInstance();
    ToolsTest::TearDown();
  }

  PageRegistry m_registry;
  std::unique_ptr<CRealPlayWidget> m_page;
};

TEST_F(LiveToolsOnPageTest, ThePagesTreeMenuAndToolBarReachTheTools) {
  auto* tools = m_page->findChild<CLiveTools*>(QStringLiteral("LiveTools"));
  ASSERT_NE(tools, nullptr);
  EXPECT_NE(CGlobalLogic::Instance()->findChild<CCaptureCycle*>(), nullptr);

  // The tree's PTZ panel steers the page's current window (64 on page 2).
  CDeviceTreeWidget* tree = m_page->deviceTreeWidget();
  // Code 24 only stores the speed 3, and code 2 with value 1 is the command that carries it. One
  // recorded call in all shows that the speed code sent nothing.
  emit tree->ptzControl(24, 3);
  emit tree->ptzControl(2, 1);
  EXPECT_EQ(takeCallsOf("SendPTZCommand"), std::vector<std::string>{"SendPTZCommand(64,2,3,0)"});
  EXPECT_EQ(m_page->ptzSpeed(), 3);

  emit tree->talk(5, 1);
  EXPECT_EQ(CGlobalData::Instance()->talkDevice(), 5);
  emit tree->synDeviceTime(5);
  EXPECT_EQ(takeCallsOf("SycDeviceTime"), std::vector<std::string>{"SycDeviceTime(5)"});

  // The window menu's device codes.
  emit m_page->displayWidget()->menuSignal(11, 5, 0, 0);
  EXPECT_EQ(takeCallsOf("DeviceLoginOrLogout"), std::vector<std::string>{"DeviceLoginOrLogout(5,0)"});

  // The tool bar's save view asks for the name and the page saves the view.
  QString shown;
  // Registered before the signal is emitted, because the handler has to be waiting when the dialog
  // opens.
  widgettest::whenModal([&shown](QWidget* modal) {
    shown = modal->objectName();
    modal->findChild<QLineEdit*>(QStringLiteral("lineEditName"))->setText(QStringLiteral("Hall"));
    for (auto* b : modal->findChildren<QToolButton*>()) {
      if (b->property("role") == QStringLiteral("save")) b->click();
    }
  });
  emit m_page->saveViewRequested();
  EXPECT_EQ(shown, QStringLiteral("BoxDialog_CAddViewProjectDlg"));
  EXPECT_FALSE(takeCallsOf("CreateViewProject").empty());
}

}  // namespace
}  // namespace toolstest
