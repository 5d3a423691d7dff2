#include "GridFixture.h"

#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/FancyMessageBox.h"

namespace gridtest {

void GridTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_folder.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_folder.path());
  CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0);
  facadetest::fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  services.notice = &m_notice;
  services.runTime = &m_runTime;
  services.dataRoot = m_folder.path();
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  if (FancyMessageBox* toast = FancyMessageBox::Instance()) toast->setText(QString());
}

void GridTest::TearDown() {
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CMainIni::reset();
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
