/*
 * Runs a grid test on the engine facade over the fake engine, started in the fixture's temporary
 * folder after the widget base and stopped before it.
 */
#include "GridFixture.h"

#include "FakeFacade.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace gridtest {

void GridTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_folder.isValid());
  facadetest::startFakeFacade(m_folder.path(), facadetest::fakeEngineApi(), &m_notice, &m_runTime);
  // Instance() outlives a single call, so without this an earlier notice could satisfy a check on
  // toastText().
  if (FancyMessageBox* toast = FancyMessageBox::Instance()) toast->setText(QString());
}

void GridTest::TearDown() {
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

void GridTest::setAutoStream(bool on) { CMainIni::setAutoStream(on); }

std::vector<std::string> GridTest::takeCallsOf(const std::string& prefix) {
  std::vector<std::string> found = facadetest::fakeEngine().callsOf(prefix);
  facadetest::fakeEngine().takeCalls();
  return found;
}

QString GridTest::toastText() {
  FancyMessageBox* toast = FancyMessageBox::Instance();
  return toast ? toast->text() : QString();
}

}  // namespace gridtest
