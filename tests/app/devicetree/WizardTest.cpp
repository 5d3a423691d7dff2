// The device search wizard: the waiting box counts down from the configured
// seconds (stepped here by its tick), its close button cancels the adding and
// Escape does not; the adding sends every search row to the engine by
// address and only refused rows stay. The LAN search thread runs one search
// through the facade with its time-out and tag.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "TreeFixture.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "devicetree/wizard/CWaitingWidget.h"
#include "devicetree/wizard/CWizardDlg.h"

namespace {

using treetest::treeEngine;
using treetest::TreeTest;

// A day: the count never moves by itself; the test steps it.
constexpr int kManualTickMs = 24 * 3600 * 1000;

// Each test gets its own settings folder in m_dir and the tree models of TreeTest; settings are
// reset on both sides of a test so that no choice made in one reaches the next.
class WizardTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    CMainIni::reset();
    CMainIni::setAppDir(m_dir.path());
    // The AddDeviceByIP calls expected further down carry these same values: "admin", an empty
    // password and 0.
    CMainIni::setLoginInfo("admin", QString(), 0);
  }
  void TearDown() override {
    CMainIni::reset();
    TreeTest::TearDown();
  }

  // A search answer as the engine reports it.
  static void found(const char* address, const char* mac, int port = 34567) {
    // Zeroed first, so fields not set below are 0 or empty; snprintf cuts a text that is too long
    // and still terminates it.
    Kelm_LanDeviceInfo info{};
    std::snprintf(info.IPAddress, sizeof info.IPAddress, "%s", address);
    std::snprintf(info.MAC, sizeof info.MAC, "%s", mac);
    std::snprintf(info.SerialNo, sizeof info.SerialNo, "SN%s", mac);
    info.TCPPort = port;
    // The tests count rows straight after this emit, without running an event loop, so they rely
    // on the row being there when it returns.
    emit CGlobalLogic::Instance()->searchedOneDevice(info, 0);
  }

  QStandardItemModel* searchList() const { return model(SearchDeviceList); }

  QTemporaryDir m_dir;
};

TEST_F(WizardTest, WaitingBoxCountsDownAndReportsTheEnd) {
  CWaitingWidget box(10, "Searching for device, please wait ...");
  box.setTickInterval(kManualTickMs);
  QSignalSpy timeout(&box, &CWaitingWidget::sig_timeout);
  auto* timer = box.findChild<QLabel*>("labelTimer");
  box.startCountDown();
  box.show();
  EXPECT_EQ(timer->text(), "10(Seconds)");
  widgettest::saveScreenshot(box);
  // Nine ticks take 10 down to 1 with the box still open; the tenth hides it and reports the end,
  // and an eleventh must not report again.
  for (int i = 0; i < 9; ++i) box.tick();
  EXPECT_EQ(timer->text(), "1(Seconds)");
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(timeout.count(), 0);
  box.tick();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(timeout.count(), 1);
  box.tick();
  EXPECT_EQ(timeout.count(), 1) << "the count has ended";
}

TEST_F(WizardTest, CloseCancelsAndEscapeOnlyHides) {
  CWaitingWidget box(3, "Searching");
  box.setTickInterval(kManualTickMs);
  QSignalSpy timeout(&box, &CWaitingWidget::sig_timeout);
  box.startCountDown();
  box.show();
  box.findChild<QToolButton*>("SysClose")->click();
  EXPECT_FALSE(box.isVisible());
  // Five ticks are more than the count of 3, so a count still running after the close would have
  // reported its end here.
  for (int i = 0; i < 5; ++i) box.tick();
  EXPECT_EQ(timeout.count(), 0) << "closed: no adding";

  box.startCountDown();
  box.show();
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
  // The restarted count begins at 3 again, so exactly these three ticks end it although the box is
  // hidden.
  for (int i = 0; i < 3; ++i) box.tick();
  EXPECT_EQ(timeout.count(), 1) << "Escape: the count goes on and the adding follows";
}

TEST_F(WizardTest, DefaultChoiceRunsTheWaitingBoxForTheConfiguredSeconds) {
  CWizardDlg wizard;
  CWaitingWidget* box = wizard.waitingWidget();
  box->setTickInterval(kManualTickMs);
  QString shown;
  // Registered before onNext(), because the box is modal: the callback reads the label and then
  // ticks the count to its end, which lets onNext() return.
  widgettest::whenModal([&](QWidget* modal) {
    shown = modal->findChild<QLabel*>("labelTimer")->text();
    while (box->counting()) box->tick();
  });
  wizard.onNext();
  EXPECT_EQ(shown, "10(Seconds)");
  EXPECT_FALSE(wizard.isVisible());
}

TEST_F(WizardTest, FiveFoundDevicesTheSecondRefusedOnlyItStays) {
  for (const char* mac : {"00:01", "00:02", "00:03", "00:04", "00:05"}) {
    const QString address = QStringLiteral("127.0.0.%1").arg(QString(mac).right(1));
    // The temporary QByteArray lives until the end of this statement, so the pointer stays valid
    // during the call.
    found(address.toUtf8().constData(), mac);
  }
  ASSERT_EQ(searchList()->rowCount(), 5);
  // The fourth row goes to group 3, chosen in its group cell.
  QStandardItem* groupCell = searchList()->item(3, searchList()->columnCount() - 1);
  ASSERT_NE(groupCell, nullptr);
  groupCell->setData(3, GroupIdRole);
  treeEngine().addResults = {21, -13, 23, 24, 25};
  EXPECT_EQ(CWizardDlg::addAllRows(*searchList(), true), 4);
  ASSERT_EQ(searchList()->rowCount(), 1);
  EXPECT_EQ(searchList()->item(0, 0)->data(AddressRole).toString(), "127.0.0.2");
  const auto calls = facadetest::fakeEngine().callsOf("AddDeviceByIP");
  // Five calls, so the refusal of the second row does not stop the rows after it.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], "AddDeviceByIP(\"127.0.0.1\",34567,\"admin\",\"\",0,\"127.0.0.1\",0,1,2,1)");
  EXPECT_EQ(calls[3], "AddDeviceByIP(\"127.0.0.4\",34567,\"admin\",\"\",0,\"127.0.0.4\",3,1,2,1)");
}

TEST_F(WizardTest, AutomaticAddressChangeLiftsTheDuplicateCheck) {
  found("127.0.0.7", "00:07");
  // With this setting the call's last argument is 0, where the previous test expects 1.
  CMainIni::setAutoModifyIp(true);
  treeEngine().addResults = {31};
  CWizardDlg wizard;
  wizard.onAddAllNearbyDevice();
  EXPECT_EQ(facadetest::fakeEngine().callsOf("AddDeviceByIP"),
            (std::vector<std::string>{
                "AddDeviceByIP(\"127.0.0.7\",34567,\"admin\",\"\",0,\"127.0.0.7\",0,1,2,0)"}));
  EXPECT_EQ(searchList()->rowCount(), 0);
}

TEST_F(WizardTest, DontShowAgainIsStored) {
  CWizardDlg wizard;
  auto* box = wizard.findChild<QCheckBox*>("checkBoxDontShow");
  ASSERT_NE(box, nullptr);
  // The setting is read back right after each toggle, so it is stored without the dialog being
  // accepted.
  box->setChecked(true);
  EXPECT_FALSE(CMainIni::showWizard());
  box->setChecked(false);
  EXPECT_TRUE(CMainIni::showWizard());
}

TEST_F(WizardTest, SearchThreadRunsOneSearchAndEmptiesTheListFirst) {
  // One row from before the search, so that the emptying can be seen.
  found("127.0.0.9", "00:09");
  CSearchDeviceThread thread;
  thread.setSearchTimeout(4000);
  thread.setTag(0);
  QSignalSpy ended(&thread, &CSearchDeviceThread::searchEnded);
  thread.start();
  ASSERT_TRUE(kelmtest::waitFor([&] { return ended.count() == 1; }));
  // The thread object is local and has to be finished before the test leaves this scope.
  ASSERT_TRUE(thread.join());
  EXPECT_EQ(facadetest::fakeEngine().callsOf("SearchDevice"),
            (std::vector<std::string>{"SearchDevice(1024,0,4000,0)"}));
  ASSERT_TRUE(kelmtest::waitFor([&] { return searchList()->rowCount() == 0; }))
      << "a new search starts with an empty list";
}

}  // namespace
