// The network diagnosis dialog: its pages behind the three buttons, the
// opening and closing the live page runs, the device tool registration, and
// reports that race the dialog's closing.
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "DiagnosisFixture.h"
#include "WaitFor.h"
#include "core/pages/PageRegistry.h"
#include "diagnosis/CNetDetectDialog.h"
#include "diagnosis/CNetLostConetLogInfo.h"
#include "diagnosis/CNetTrafficDetection.h"
#include "diagnosis/CNetworkTools.h"
#include "widgets/buttons/CVCenterButton.h"

// Drives the dialog as a live page would, through initDlg, show, setCurrentIndex, clearData and
// hide, and judges it by the requests the fixture records. Those are picked by command number and
// direction, where 0 is a read or a stream start and 1 is a write or a stream stop. The tests
// answer the requests themselves and feed reports through the callback and user pointer taken from
// a recorded start. A ping needs its address write answered before there is a start to take.
void registerPages_devicemanager(PageRegistry& registry);

namespace diagnosistest {
namespace {

constexpr int kLog = 359;
constexpr int kAddress = 361;
constexpr int kPing = 362;
constexpr int kTraffic = 363;

class NetDetect : public DiagnosisTest {
 protected:
  void SetUp() override {
    DiagnosisTest::SetUp();
    dialog = std::make_unique<CNetDetectDialog>();
  }
  void TearDown() override {
    // The dialog goes before the base tear-down; left to the member's destructor, it would outlive
    // what the base class takes down.
    dialog.reset();
    DiagnosisTest::TearDown();
  }
  std::vector<bool> checkedButtons() {
    std::vector<bool> checked;
    for (int i = 0; i < 3; ++i) checked.push_back(dialog->button(i)->isChecked());
    return checked;
  }
  // The cast is unchecked, so it holds only while PingPage is a CNetworkTools.
  CNetworkTools* ping() { return static_cast<CNetworkTools*>(dialog->page(CNetDetectDialog::PingPage)); }
  void startPing() {
    ping()->findChild<QLineEdit*>("lineEdit")->setText("127.0.0.1");
    // The form's button names are kept as accessible names, so findChild by object name is not
    // used for them.
    for (auto* b : ping()->findChildren<QToolButton*>())
      if (b->accessibleName() == "btnStart") b->click();
    // The click only writes the address; this answer is what starts the stream.
    answerWrite(kAddress, 1);
  }

  std::unique_ptr<CNetDetectDialog> dialog;
};

TEST_F(NetDetect, OpeningShowsTheLogPageAndChoosingAPageStartsIt) {
  dialog->initDlg(kDevice);
  dialog->show();
  EXPECT_EQ(dialog->currentIndex(), CNetDetectDialog::LostLogPage);
  EXPECT_EQ(checkedButtons(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(requests(kLog, 0).size(), 1u) << "the log is read at opening";
  answerRead(kLog, 1, bytesOf([] {
               IpcLostLogRecord log = dropLog(2);
               addCamera(log, 0, "10.0.0.5", "00:aa", {"2026-01-05 10:00:00"});
               return log;
             }()));
  widgettest::saveScreenshot(*dialog, "_log");

  dialog->setCurrentIndex(CNetDetectDialog::PingPage);
  EXPECT_EQ(checkedButtons(), (std::vector<bool>{false, true, false}));
  widgettest::saveScreenshot(*dialog, "_ping");
  dialog->setCurrentIndex(CNetDetectDialog::TrafficPage);
  EXPECT_EQ(requests(kTraffic, 0).size(), 1u);
  // Keeps the callback and user pointer of this start, which report() needs to reach the page.
  const UploadDataRequest start = lastStart(kTraffic);
  report(start, R"({"Ret":1,"RecvRate":3000,"TransRate":90000})");
  // RecvRate cycles through 2000 to 3600 while TransRate climbs from 80000 to 137000, which gives
  // the screenshot two distinct curves.
  for (int i = 0; i < 20; ++i)
    report(start, QStringLiteral(R"({"Ret":1,"RecvRate":%1,"TransRate":%2})")
                      .arg(2000 + 400 * (i % 5))
                      .arg(80000 + 3000 * i)
                      .toUtf8());
  widgettest::saveScreenshot(*dialog, "_traffic");
  // Leaving the traffic page hides it, which stops its stream.
  dialog->setCurrentIndex(CNetDetectDialog::LostLogPage);
  EXPECT_EQ(requests(kTraffic, 1).size(), 1u);
  // The current page's button starts it again: the log is read again.
  dialog->button(CNetDetectDialog::LostLogPage)->clicked(CNetDetectDialog::LostLogPage);
  // Three reads: at opening, on coming back from the traffic page, and on this click.
  EXPECT_EQ(requests(kLog, 0).size(), 3u);

  // Closing from a page other than the first makes the index check after the reopening meaningful.
  dialog->setCurrentIndex(CNetDetectDialog::PingPage);
  dialog->clearData();
  dialog->hide();
  dialog->initDlg(kDevice);
  EXPECT_EQ(dialog->currentIndex(), CNetDetectDialog::LostLogPage) << "always page 0 at opening";
  EXPECT_EQ(checkedButtons(), (std::vector<bool>{true, false, false}));
}

TEST_F(NetDetect, ASecondDeviceStartsFromNothingAndClosingStopsThePing) {
  dialog->initDlg(kDevice);
  dialog->show();
  dialog->setCurrentIndex(CNetDetectDialog::PingPage);
  startPing();
  ASSERT_TRUE(ping()->isRunning());
  // One counted reply, so that the zeros expected for the second device prove a reset.
  report(lastStart(kPing), R"({"Ret":1,"time":9,"realIP":"127.0.0.1"})");
  EXPECT_EQ(ping()->statistics().received(), 1);
  dialog->clearData();
  EXPECT_EQ(requests(kPing, 1).size(), 1u) << "one stop of the ping";
  // The ping is already stopped, so a second clearData must not send another stop.
  dialog->clearData();
  EXPECT_EQ(requests(kPing, 1).size(), 1u);

  dialog->initDlg(kDevice + 1);
  EXPECT_EQ(ping()->statistics().received(), 0);
  EXPECT_TRUE(ping()->findChild<QTextEdit*>("textEdit")->toPlainText().isEmpty());
  EXPECT_EQ(ping()->findChild<QLabel*>("labelPacketRecv")->text(), "0");
  // The first device's read is recorded too, hence back() for the latest one.
  EXPECT_EQ(requests(kLog, 0).back().device, kDevice + 1);
}

TEST_F(NetDetect, ReportsRacingTheClosingTouchNothingAfterwards) {
  // Reports pour in from the SDK's thread while the dialog stops and goes;
  // under ASan a report reaching a freed page would fail the test.
  dialog->initDlg(kDevice);
  dialog->show();
  dialog->setCurrentIndex(CNetDetectDialog::TrafficPage);
  dialog->setCurrentIndex(CNetDetectDialog::PingPage);
  startPing();
  const UploadDataRequest pingStart = lastStart(kPing);
  dialog->setCurrentIndex(CNetDetectDialog::TrafficPage);
  // Taken after the second visit to the traffic page, since leaving it the first time stopped the
  // earlier stream.
  const UploadDataRequest trafficStart = lastStart(kTraffic);
  constexpr int kReports = 400;
  // Atomic because the reporting thread counts while the test thread polls.
  std::atomic<int> sent{0};
  std::thread sdk([&] {
    const QByteArray pingJson = R"({"Ret":1,"time":3,"realIP":"127.0.0.1"})";
    const QByteArray flowJson = R"({"Ret":1,"RecvRate":100,"TransRate":100})";
    for (int i = 0; i < kReports; ++i) {
      pingStart.callback(1, 8, pingJson.constData(), uint32_t(pingJson.size()), pingStart.user);
      trafficStart.callback(1, 8, flowJson.constData(), uint32_t(flowJson.size()), trafficStart.user);
      ++sent;
    }
  });
  // Each count is one ping and one traffic report, so at least 21 of the 400 rounds have gone out
  // before the closing begins.
  ASSERT_TRUE(kelmtest::waitFor([&] { return sent > 20; }));
  dialog->clearData();
  dialog->close();
  dialog.reset();
  // The thread uses the two requests and the counter by reference, so it must end before they
  // leave scope.
  sdk.join();
  settle();
}

TEST_F(NetDetect, TheDeviceToolOpensOneDialogPerPage) {
  PageRegistry registry;
  registerPages_devicemanager(registry);
  ASSERT_TRUE(registry.hasDeviceTool(DeviceToolId::NetworkDiagnosis));
  QWidget livePage;
  int opened = 0;
  CNetDetectDialog* first = nullptr;
  // Set before the tool is opened, because this handler is what closes the modal dialog.
  widgettest::whenModal([&](QWidget* modal) {
    first = qobject_cast<CNetDetectDialog*>(modal);
    ++opened;
    modal->close();
  });
  EXPECT_TRUE(registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, &livePage, kDevice));
  ASSERT_NE(first, nullptr);
  // As a child of the live page, the dialog is deleted with it by Qt.
  EXPECT_EQ(first->parent(), &livePage);
  CNetDetectDialog* second = nullptr;
  widgettest::whenModal([&](QWidget* modal) {
    second = qobject_cast<CNetDetectDialog*>(modal);
    modal->close();
  });
  EXPECT_TRUE(registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, &livePage, kDevice));
  EXPECT_EQ(second, first) << "the page keeps its one dialog";
  // One log read per opening: the reused dialog reads again instead of showing its old list.
  EXPECT_EQ(requests(kLog, 0).size(), 2u);
}

}  // namespace
}  // namespace diagnosistest
