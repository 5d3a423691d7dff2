// The network diagnosis of a simulated recorder on the real engine: its
// drop log lists the cameras, a camera switched off and on again adds one
// dated drop that the detail and the export show and "Reset Log" clears;
// the device's ping of 127.0.0.1 answers and of an address the simulated
// network swallows times out; with a live stream open, the traffic page
// shows the rates the device reports, within 30 %.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <utility>

#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "diagnosis/CNetDetectDialog.h"
#include "diagnosis/CNetLostConetLogDetail.h"
#include "diagnosis/CNetLostConetLogInfo.h"
#include "diagnosis/CNetTrafficDataWidget.h"
#include "diagnosis/CNetTrafficDetection.h"
#include "diagnosis/CNetworkTools.h"
#include "plivex/SoftwareSurface.h"
#include "widgets/buttons/CVCenterButton.h"

namespace {

// Device answers on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kDeviceWait{60000};

// A rate as the page shows it ("x.xx Mb/s", "n Kbits/s", "n bit/s") in bits
// per second; -1 for any other text.
double shownBps(const QString& text) {
  const QStringList parts = text.split(' ');
  bool ok = false;
  const double value = parts.value(0).toDouble(&ok);
  if (parts.size() != 2 || !ok) return -1;
  if (parts[1] == "Mb/s") return value * 1024 * 1024;
  if (parts[1] == "Kbits/s") return value * 1024;
  if (parts[1] == "bit/s") return value;
  return -1;
}

// Within 30 % of the device's rate, beyond the whole kilobits the page shows.
bool nearRate(double shown, double deviceBps) {
  return shown >= 0 && std::abs(shown - deviceBps) <= 0.3 * deviceBps + 1024;
}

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

  // The rates of devicesim's last traffic report, in bits per second.
  static std::pair<double, double> deviceRates() {
    const std::string answer = sim().command("traffic 1");
    if (answer.rfind("OK ", 0) != 0) return {-1, -1};
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(answer.substr(3))).object();
    return {o.value("TransRate").toDouble(-1) * 8, o.value("RecvRate").toDouble(-1) * 8};
  }

  static QString cell(CNetLostConetLogInfo* log, int row, int column) {
    QStandardItem* item = log->model()->item(row, column);
    return item ? item->text() : QString();
  }

  // A live window's picture; it outlives the engine, which the fixture's
  // tear-down stops.
  std::unique_ptr<plivex::SoftwareSurface> m_surface;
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

  // A live stream makes the device send steadily; the traffic page shows the
  // rates of the device's own reports while it is on screen. A page that lost
  // the bytes-to-bits step, swapped the directions or kept a stale figure
  // never comes near.
  m_surface = std::make_unique<plivex::SoftwareSurface>();
  m_surface->resize(352, 288);
  m_surface->show();
  constexpr int kWindow = KELM_WND_LIVE_FIRST;
  ASSERT_EQ(m_logic->createPlayWindow(kWindow, static_cast<plivex::IVideoSurface*>(m_surface.get()), 0), 0);
  ASSERT_GE(m_logic->startPreview(device, 0, kWindow, 1), 0);
  dialog.setCurrentIndex(CNetDetectDialog::TrafficPage);
  auto* traffic = static_cast<CNetTrafficDetection*>(dialog.page(CNetDetectDialog::TrafficPage));
  auto* graph = traffic->findChild<QWidget*>("CNetTrafficDataWidget");
  ASSERT_NE(graph, nullptr);
  auto* sendRate = traffic->findChild<QLabel*>("labelSendRate");
  auto* recvRate = traffic->findChild<QLabel*>("labelRecvRate");
  // Well above what logins and keep-alives alone send.
  constexpr double kStreamBps = 64 * 1024;
  std::pair<double, double> reported;
  ASSERT_TRUE(kelmtest::waitFor(
      [&] {
        reported = deviceRates();
        return reported.first > kStreamBps && nearRate(shownBps(sendRate->text()), reported.first) &&
               nearRate(shownBps(recvRate->text()), reported.second);
      },
      kDeviceWait))
      << "shown " << sendRate->text().toStdString() << " / " << recvRate->text().toStdString() << ", device "
      << reported.first << " / " << reported.second << " bit/s";
  // A few more samples draw the curves (and let the labels' layout settle).
  const int samples = int(traffic->graph()->transmitHistory().size());
  ASSERT_TRUE(kelmtest::waitFor([&] { return traffic->graph()->transmitHistory().size() >= samples + 2; },
                                kDeviceWait));
  widgettest::saveScreenshot(dialog, "_traffic");
  m_logic->stopPreviewByWnd(kWindow, 0);
  dialog.clearData();
  dialog.hide();
}

}  // namespace
