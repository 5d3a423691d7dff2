// The ordered shut-down in-process: after the main window closed, the
// program's shut-down leaves the engine stopped, the log drained (the Logout
// row is in the file), the window's size stored, and nothing left to do twice.
#include <QDialog>

#include "KelmClient.h"
#include "ShellTestSupport.h"
#include "WaitFor.h"
#include "core/logs/CSqlLogManager.h"
#include "core/settings/CMainIni.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CNorvMainWidget.h"

namespace shelltest {
namespace {

using ShutDownTest = ShellTest;

TEST_F(ShutDownTest, LeavesTheEngineStoppedTheLogDrainedAndTheSizeStored) {
  setGlobal("Login", "autologin", "true");
  NorvProgram& program = startProgram();
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  CNorvMainWidget* window = program.mainWindow();
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window->resize(1111, 777);
  ASSERT_TRUE(kelmtest::waitFor([] { return CSqlLogManager::Instance()->isReady(); }));
  EXPECT_TRUE(Kelm_Client_CheckUserExist("admin"));  // the engine runs

  window->closeWithAnswer(CNorvMainWidget::kAnswerOk);
  program.shutDown(0);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));  // the engine stopped
  EXPECT_EQ(program.mainWindow(), nullptr);
  EXPECT_EQ(global("GUI", "width"), "1111");
  EXPECT_EQ(global("GUI", "height"), "777");
  const auto rows = operationRows("admin");
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.last(), (QPair<int, QString>{2, QStringLiteral("admin")}));
  program.shutDown(0);  // a second call does nothing
}

TEST_F(ShutDownTest, ARefusedLoginShutsDownWithoutAMainWindow) {
  NorvProgram& program = startProgram();
  widgettest::whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(program.logIn());
  program.shutDown(0);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));
  EXPECT_EQ(program.mainWindow(), nullptr);
}

}  // namespace
}  // namespace shelltest
