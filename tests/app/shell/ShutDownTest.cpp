// The ordered shut-down in-process: after the main window closed, the
// program's shut-down leaves the engine stopped, the log drained (the Logout
// row is in the file), the window's size stored, and nothing left to do twice.
// Quitting while the start-up LAN search still listens waits for the search
// to end by itself (it is never cut short).
#include <QDialog>
#include <QPointer>
#include <atomic>

#include "KelmClient.h"
#include "ShellTestSupport.h"
#include "WaitFor.h"
#include "core/logs/CSqlLogManager.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CSearchDeviceThread.h"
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

TEST_F(ShutDownTest, QuittingDuringTheStartUpSearchWaitsForItsEnd) {
  setGlobal("Login", "autologin", "true");
  NorvProgram& program = startProgram();
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  CFuncWidgetManager* pages = CFuncWidgetManager::existing();
  ASSERT_NE(pages, nullptr);
  // The main window started the search; it listens for its whole time-out,
  // since nothing on the loopback answers.
  QPointer<CSearchDeviceThread> search = pages->searchDeviceThread();
  ASSERT_TRUE(search->isRunning());
  // Seen on the search's own thread: its engine call returned and it ended
  // as a search ends.
  std::atomic<bool> ended{false};
  QObject::connect(
      search, &CSearchDeviceThread::searchEnded, search, [&ended] { ended = true; }, Qt::DirectConnection);
  ASSERT_TRUE(search->isRunning()) << "the search must still run when the program quits";

  program.mainWindow()->closeWithAnswer(CNorvMainWidget::kAnswerOk);
  program.shutDown(0);
  EXPECT_TRUE(ended) << "the search was not waited for";
  EXPECT_TRUE(search.isNull()) << "the search thread outlived the shut-down";
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));  // the engine stopped after the search
  EXPECT_EQ(program.mainWindow(), nullptr);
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
