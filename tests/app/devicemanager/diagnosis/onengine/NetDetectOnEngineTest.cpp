// The network diagnosis of a simulated recorder on the real engine: its
// drop log lists the cameras, a camera switched off and on again adds one
// dated drop that the detail and the export show and "Reset Log" clears;
// the device's ping of 127.0.0.1 answers and of an address the simulated
// network swallows times out; the traffic page shows the device's rates.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "diagnosis/CNetDetectDialog.h"
#include "diagnosis/CNetLostConetLogDetail.h"
#include "diagnosis/CNetLostConetLogInfo.h"
#include "diagnosis/CNetTrafficDetection.h"
#include "diagnosis/CNetworkTools.h"
#include "widgets/buttons/CVCenterButton.h"

namespace {

// Device answers on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kDeviceWait{60000};

QToolButton* formButton(QWidget* under, const char* name) {
  for (QToolButton* b : under->findChildren<QToolButton*>())
    if (b->accessibleName() == QLatin1String(name)) return b;
  return nullptr;
}

class NetDetectOnEngine : public pagetest::PageOnEngineTest {
 protected:
  // A recorder of four IP channels; its log starts with cameras on 1 and 3.
  static void SetUpTestSuite() { startSimulator(1, {"--analog", "0", "--digital", "4"}); }
  static void TearDownTestSuite() { stopSimulator(); }

  static QString cell(CNetLostConetLogInfo* log, int row, int column) {
    QStandardItem* item = log->model()->item(row, column);
    return item ? item->text() : QString();
  }
};

TEST_F(NetDetectOnEngine, DropLogPingAndTrafficOfARecorder) {
  const int device = addDevice(1, QStringLiteral("Recorder"));
  ASSERT_GT(device, 0);
  CNetDetectDialog dialog;
  dialog.initDlg(device);
  dialog.show();
  auto* log = static_cast<CNetLostConetLogInfo*>(dialog.page(CNetDetectDialog::LostLogPage));
  ASSERT_TRUE(kelmtest::waitFor([&] { return log->model()->rowCount() == 4; }, kDeviceWait));
  EXPECT_EQ(cell(log, 0, CNetLostConetLogInfo::AddressColumn), "192.168.1.20");
  EXPECT_EQ(cell(log, 1, CNetLostConetLogInfo::AddressColumn), "--------");
  widgettest::saveScreenshot(dialog, "_log");

  // The camera of channel 2 drops and comes back: one drop, dated today.
  ASSERT_EQ(sim().command("source 1 1 off"), "OK");
  ASSERT_EQ(sim().command("source 1 1 on"), "OK");
  dialog.button(CNetDetectDialog::LostLogPage)->clicked(CNetDetectDialog::LostLogPage);
  ASSERT_TRUE(kelmtest::waitFor([&] { return cell(log, 1, CNetLostConetLogInfo::LostTimeColumn) == "1"; },
                                kDeviceWait));
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  EXPECT_TRUE(cell(log, 1, CNetLostConetLogInfo::LastLostColumn).startsWith(today))
      << cell(log, 1, CNetLostConetLogInfo::LastLostColumn).toStdString();

  QTemporaryDir out;
  const auto chooser = CNetLostConetLogDetail::folderChooser();
  CNetLostConetLogDetail::folderChooser() = [&](QWidget*) { return out.path(); };
  QStringList detailTimes;
  widgettest::whenModal([&](QWidget* modal) {
    auto* table = modal->findChild<QTableView*>("tableView");
    for (int r = 0; r < table->model()->rowCount(); ++r)
      detailTimes << table->model()->index(r, 1).data().toString();
    widgettest::saveScreenshot(*modal, "_detail");
    formButton(modal, "btnExport")->click();
    modal->close();
  });
  log->onDetailfo(1);
  CNetLostConetLogDetail::folderChooser() = chooser;
  ASSERT_EQ(detailTimes.size(), 1);
  EXPECT_TRUE(detailTimes[0].startsWith(today));
  QFile exported(out.path() + "/Recorder/DropInfo_2.txt");
  ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
  const QByteArray text = exported.readAll();
  EXPECT_TRUE(text.startsWith("IP:192.168.1.21\r\n\r\nTotal drop times:1\r\n\r\nDate:" + today.toUtf8()))
      << text.toStdString();
  EXPECT_TRUE(QFile::exists(out.path() + "/Recorder/DropInfo_1.txt"));

  // "Reset Log" for that camera clears its drops.
  log->model()->item(1, 0)->setCheckState(Qt::Checked);
  formButton(log, "btnReset")->click();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return cell(log, 1, CNetLostConetLogInfo::AddressColumn) == "--------"; }, kDeviceWait));

  // The device pings 127.0.0.1, then an address that does not answer.
  dialog.setCurrentIndex(CNetDetectDialog::PingPage);
  auto* ping = static_cast<CNetworkTools*>(dialog.page(CNetDetectDialog::PingPage));
  auto* pingLog = ping->findChild<QTextEdit*>("textEdit");
  ping->findChild<QLineEdit*>("lineEdit")->setText("127.0.0.1");
  formButton(ping, "btnStart")->click();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return pingLog->toPlainText().contains("64 bytes from 127.0.0.1:seq= 2"); }, kDeviceWait))
      << pingLog->toPlainText().toStdString();
  EXPECT_TRUE(pingLog->toPlainText().startsWith("ping [127.0.0.1] 56 bytes data in ICMP packets."));
  widgettest::saveScreenshot(dialog, "_ping");
  formButton(ping, "btnStart")->click();
  ASSERT_FALSE(ping->isRunning());
  ASSERT_EQ(sim().command("unreachable 1 192.0.2.1 on"), "OK");
  ping->findChild<QLineEdit*>("lineEdit")->setText("192.0.2.1");
  ASSERT_TRUE(kelmtest::waitFor([&] { return formButton(ping, "btnStart")->isEnabled(); }, kDeviceWait));
  formButton(ping, "btnStart")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return pingLog->toPlainText().contains("Response Time Out"); }, kDeviceWait));
  EXPECT_EQ(ping->findChild<QLabel*>("labelPacketLossRate")->text(), "100 %");

  // The traffic page shows the device's rates while it is on screen.
  dialog.setCurrentIndex(CNetDetectDialog::TrafficPage);
  auto* traffic = static_cast<CNetTrafficDetection*>(dialog.page(CNetDetectDialog::TrafficPage));
  auto* graph = traffic->findChild<QWidget*>("CNetTrafficDataWidget");
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return traffic->findChild<QLabel*>("labelSendRate")->text() != "0 bit/s"; }, kDeviceWait));
  widgettest::saveScreenshot(dialog, "_traffic");
  dialog.clearData();
  dialog.hide();
}

}  // namespace
