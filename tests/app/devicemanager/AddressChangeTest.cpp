// Changing searched devices' addresses on the fake engine: the mask and
// gateway rules, the single dialog and its answer shown in the (sorted)
// table, the batch's addresses, progress label and failures, the prefill
// from this PC's interface, and the in-table editor.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThread>
#include <atomic>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "WaitFor.h"
#include "devicemanager/CBatchModifyIP.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/CItemModifyIPDelegate.h"
#include "devicemanager/CModifyDeviceIP.h"
#include "devicemanager/CModifyIPWidget.h"
#include "devicemanager/Ipv4Text.h"
#include "devicemanager/LocalInterface.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

QString text(const char* field, size_t size) { return QString::fromUtf8(field, int(strnlen(field, size))); }

class AddressChange : public ManagerTest {
 protected:
  void TearDown() override {
    m_page.reset();
    ManagerTest::TearDown();
  }
  CDeviceManagerWidget& page() {
    if (!m_page) {
      m_page = std::make_unique<CDeviceManagerWidget>(nullptr, &m_search);
      m_page->resize(1100, 700);
      m_page->show();
    }
    return *m_page;
  }
  QStandardItemModel* searched() const { return CModelManager::Instance()->model(SearchDeviceList); }
  static void setAddress(QWidget& dialog, const char* name, const QString& value) {
    dialog.findChild<CMyIpAddrEdit*>(QLatin1String(name))->setText(value);
  }

  CSearchDeviceThread m_search;
  std::unique_ptr<CDeviceManagerWidget> m_page;
};

TEST_F(AddressChange, MasksAndGatewaysAreChecked) {
  struct Case {
    const char* ip;
    const char* mask;
    const char* gateway;
    bool maskOk;
    bool gatewayOk;
  };
  const Case cases[] = {
      {"192.168.1.20", "255.255.255.0", "192.168.1.1", true, true},
      {"192.168.1.20", "255.0.255.0", "192.168.1.1", false, true},
      {"192.168.1.20", "0.0.0.0", "192.168.1.1", false, true},
      {"192.168.1.20", "255.255.255.255", "192.168.1.20", true, true},
      {"192.168.1.20", "255.255.255.255", "192.168.1.1", true, false},
      {"192.168.2.20", "255.255.255.0", "192.168.1.1", true, false},
      {"10.1.2.3", "255.0.0.0", "10.200.0.1", true, true},
  };
  for (const Case& c : cases) {
    const uint32_t mask = Ipv4Text::value(c.mask);
    EXPECT_EQ(Ipv4Text::validMask(mask), c.maskOk) << c.mask;
    EXPECT_EQ(Ipv4Text::sameSubnet(Ipv4Text::value(c.ip), Ipv4Text::value(c.gateway), mask), c.gatewayOk)
        << c.ip << " " << c.gateway;
  }
  EXPECT_FALSE(Ipv4Text::complete("192.168.1.300"));
  EXPECT_TRUE(Ipv4Text::complete("0.0.0.0"));
}

TEST_F(AddressChange, SingleChangeIsCheckedSentAndShownInItsRow) {
  found("10.0.5.30", "SNB", "02:00:00:00:00:0b");
  found("10.0.5.20", "SNA", "02:00:00:00:00:0a");
  found("10.0.5.40", "SNO", "02:00:00:00:00:0c", 1);
  page().searchedTable()->setCurrentIndex(QModelIndex());
  button(&page(), "btnModifyIP")->click();
  EXPECT_EQ(lastNotice(), "Please select a device!");
  page().searchedTable()->setCurrentIndex(searched()->index(2, 1));
  button(&page(), "btnModifyIP")->click();
  EXPECT_EQ(lastNotice(), "This device isn't support Modify IP!") << "an ONVIF answer";

  page().searchedTable()->setCurrentIndex(searched()->index(1, 1));
  widgettest::whenModal([this](QWidget* modal) {
    widgettest::saveScreenshot(*modal);
    EXPECT_EQ(modal->findChild<CMyIpAddrEdit*>("editIP")->text(), "10.0.5.20");
    setAddress(*modal, "editIP", "10.0.5.21");
    setAddress(*modal, "editNetMask", "255.0.255.0");
    button(modal, "btnModify")->click();
    EXPECT_EQ(lastNotice(), "SetSubMarkFailed");
    setAddress(*modal, "editNetMask", "255.255.255.0");
    setAddress(*modal, "editGateway", "10.0.6.1");
    button(modal, "btnModify")->click();
    EXPECT_EQ(lastNotice(), "SetGatewayFailed");
    EXPECT_TRUE(managerEngine().addressChanges.empty()) << "nothing sent";
    setAddress(*modal, "editGateway", "10.0.5.1");
    modal->findChild<QLineEdit*>("lineEditPassword")->setText("pw");
    button(modal, "btnModify")->click();
    EXPECT_FALSE(button(modal, "btnModify")->isEnabled()) << "Modify waits for its answer";
    // The table is sorted meanwhile: the answer finds its row by its key.
    searched()->sort(1, Qt::DescendingOrder);
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(1, 0);
    EXPECT_EQ(lastNotice(), "Modify device's IP failed!The device isn't existing!");
    button(modal, "btnModify")->click();
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(1, 1);
  });
  button(&page(), "btnModifyIP")->click();
  ASSERT_EQ(managerEngine().addressChanges.size(), 2u);
  const auto& sent = managerEngine().addressChanges[1];
  EXPECT_EQ(sent.id, 1);
  EXPECT_EQ(sent.flag, 1);
  EXPECT_EQ(text(sent.request.lanDevInfo.IPAddress, 16), "10.0.5.21");
  EXPECT_EQ(text(sent.request.lanDevInfo.HostName, 64), "admin");
  EXPECT_EQ(text(sent.request.UserName, 64), "admin");
  EXPECT_EQ(text(sent.request.Password, 64), "pw");
  EXPECT_EQ(text(sent.request.lanDevInfo.SerialNo, 64), "SNA");
  int row = -1;
  for (int r = 0; r < searched()->rowCount(); ++r)
    if (searched()->item(r, 0)->data(CloudIdRole).toString() == "SNA") row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(searched()->item(row, 1)->text(), "10.0.5.21");
  EXPECT_EQ(searched()->item(row, 3)->text(), "10.0.5.21:34567");
  EXPECT_EQ(searched()->item(row, 0)->data(AddressRole).toString(), "10.0.5.21");
  EXPECT_EQ(searched()->item(row, 0)->data(GatewayRole).toString(), "10.0.5.1");
}

TEST_F(AddressChange, BatchGivesConsecutiveAddressesAndCountsAnswers) {
  found("10.0.5.31", "SN1", "02:00:00:00:00:01");
  found("10.0.5.32", "SN2", "02:00:00:00:00:02");
  found("10.0.5.33", "SN3", "02:00:00:00:00:03");
  page();
  button(&page(), "btnBatchModify")->click();
  EXPECT_EQ(lastNotice(), "Please select one item in the above!");
  for (int row = 0; row < 3; ++row) searched()->item(row, 0)->setCheckState(Qt::Checked);
  QString label;
  QString prefilled;
  widgettest::whenModal([&](QWidget* modal) {
    prefilled = modal->findChild<CMyIpAddrEdit*>("editStartIP")->text() + " " +
                modal->findChild<CMyIpAddrEdit*>("editSubMask")->text() + " " +
                modal->findChild<CMyIpAddrEdit*>("editGateway")->text();
    setAddress(*modal, "editStartIP", "10.0.5.100");
    button(modal, "btnModify")->click();
    label = modal->findChild<QLabel*>("labelTips")->text();
    widgettest::saveScreenshot(*modal);
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(0, 1);
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(2, 1);
    EXPECT_EQ(modal->findChild<QLabel*>("labelTips")->text(), "Modified 2Total 3");
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(2, 1);  // counted once
    emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(1, 1);
  });
  button(&page(), "btnBatchModify")->click();
  EXPECT_EQ(prefilled, "10.0.5.10 255.255.255.0 10.0.5.1") << "the loopback is skipped";
  EXPECT_EQ(label, "Modified 0Total 3");
  EXPECT_EQ(lastNotice(), "Modify device's IP success!");
  ASSERT_EQ(managerEngine().addressChanges.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text(managerEngine().addressChanges[size_t(i)].request.lanDevInfo.IPAddress, 16),
              QStringLiteral("10.0.5.%1").arg(100 + i));
    EXPECT_EQ(text(managerEngine().addressChanges[size_t(i)].request.HostMAC, 32), "02:00:5e:10:20:30");
    EXPECT_EQ(searched()->item(i, 1)->text(), QStringLiteral("10.0.5.%1").arg(100 + i));
  }
}

TEST_F(AddressChange, BatchRefusesARangePastTheEndAndCountsUncachedDevicesAsFailed) {
  found("10.0.5.31", "SN1", "02:00:00:00:00:01");
  found("10.0.5.32", "SN2", "02:00:00:00:00:02");
  CBatchModifyIP dialog;
  dialog.initDialog();
  BatchModifyItem first{0, "02:00:00:00:00:01", "SN1"};
  BatchModifyItem missing{1, "02:00:00:00:00:99", "SNX"};
  BatchModifyItem second{2, "02:00:00:00:00:02", "SN2"};
  for (const auto& item : {first, missing, second}) dialog.addDevice(item);
  dialog.show();
  setAddress(dialog, "editStartIP", "10.0.5.253");
  button(&dialog, "btnModify")->click();
  EXPECT_EQ(lastNotice(), "Not enough addresses from the start address for 3 devices");
  EXPECT_TRUE(managerEngine().addressChanges.empty());

  setAddress(dialog, "editStartIP", "10.0.5.252");
  button(&dialog, "btnModify")->click();
  ASSERT_EQ(managerEngine().addressChanges.size(), 2u);
  EXPECT_EQ(text(managerEngine().addressChanges[1].request.lanDevInfo.IPAddress, 16), "10.0.5.254")
      << "the third keeps its own position";
  EXPECT_EQ(dialog.remaining(), 2) << "the uncached device counted at once";
  LanAddressConfig untouched{};
  untouched.Flag = 7;
  EXPECT_FALSE(dialog.modifiedInfo(1, &untouched));
  EXPECT_EQ(untouched.Flag, 7);
  emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(0, 1);
  emit CGlobalLogic::Instance()->updateModifyDeviceIPResult(2, -1);
  EXPECT_FALSE(dialog.isVisible()) << "the last answer closes it";
  EXPECT_EQ(lastNotice(), CGlobalLogic::errorString(-1)) << "no success notice";
}

TEST_F(AddressChange, InterfacePickSkipsLoopbackAndDownInterfaces) {
  using LocalInterface::Interface;
  const QList<Interface> pc{{"lo", "00:00:00:00:00:00", true, true, {{"127.0.0.1", "255.0.0.0"}}},
                            {"eth0", "02:00:00:00:00:01", false, false, {{"10.0.0.2", "255.0.0.0"}}},
                            {"wlan0", "02:00:00:00:00:02", true, false, {}},
                            {"eth1", "02:00:00:00:00:03", true, false, {{"192.168.7.9", "255.255.255.0"}}}};
  const auto chosen = LocalInterface::pick(pc);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->mac, "02:00:00:00:00:03");
  EXPECT_EQ(chosen->ip, "192.168.7.9");
  EXPECT_FALSE(LocalInterface::pick({pc[0], pc[1]}).has_value());
}

TEST_F(AddressChange, InTableEditorRunsTheChangeAwayFromTheGuiAndReportsIt) {
  found("10.0.5.30", "SNB", "02:00:00:00:00:0b");
  EXPECT_EQ(CItemModifyIPDelegate::editorRect(QRect(100, 40, 100, 22)), QRect(65, 40, 170, 154));
  CItemModifyIPDelegate delegate;
  QWidget host;
  auto* editor = static_cast<CModifyIPWidget*>(delegate.createEditor(&host, {}, searched()->index(0, 3)));
  delegate.setEditorData(editor, searched()->index(0, 3));
  EXPECT_EQ(editor->key(), "SNB_02:00:00:00:00:0b");
  EXPECT_EQ(editor->findChild<QLineEdit*>("lineEditIP")->text(), "10.0.5.30");
  host.resize(200, 200);
  host.show();
  widgettest::saveScreenshot(*editor);
  QSignalSpy saved(&delegate, &CItemModifyIPDelegate::ipSaved);

  struct Case {
    const char* port;
    int engine;
    const char* notice;
    int emitted;
  };
  const Case cases[] = {
      {"0", 1, "The port must be between 1 and 65535", 0},
      {"70000", 1, "The port must be between 1 and 65535", 0},
      {"34567", 0, "Unknow Error", 0},
      {"34567", 1, "Success!", 1},
  };
  for (const Case& c : cases) {
    managerEngine().withoutLoginResult = c.engine;
    editor->findChild<QLineEdit*>("lineEditIP")->setText("10.0.5.31");
    editor->findChild<QLineEdit*>("lineEditPort")->setText(c.port);
    saved.clear();
    editor->findChild<QAbstractButton*>("btnOK")->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return !editor->busy(); }));
    EXPECT_EQ(lastNotice(), c.notice) << c.port << " " << c.engine;
    EXPECT_EQ(saved.count(), c.emitted);
  }
  ASSERT_EQ(saved.count(), 1);
  EXPECT_EQ(saved[0][0].toString(), "SNB_02:00:00:00:00:0b");
  EXPECT_EQ(saved[0][1].toString(), "10.0.5.31");
  EXPECT_EQ(saved[0][2].toInt(), 34567);
  EXPECT_EQ(
      calls("ModifyIPWithoutLogin").back(),
      "ModifyIPWithoutLogin(\"SNB_02:00:00:00:00:0b\",\"10.0.5.31\",34567,\"255.255.255.0\",\"10.0.5.1\","
      "\"admin\",\"\")");
  // The page shows it; a name cell holding the old address follows.
  const QString key = "SNB_02:00:00:00:00:0b";
  page().onIPSaved(key, "10.0.5.31", 34567, "255.255.255.0", "10.0.5.1");
  EXPECT_EQ(searched()->item(0, 1)->text(), "10.0.5.31");
  EXPECT_EQ(searched()->item(0, 3)->text(), "10.0.5.31:34567");
  searched()->item(0, 1)->setText("porch cam");
  page().onIPSaved(key, "10.0.5.32", 34567, "255.255.255.0", "10.0.5.1");
  EXPECT_EQ(searched()->item(0, 1)->text(), "porch cam") << "a host name stays";
  page().onIPSaved("GONE_02:00:00:00:00:ff", "10.0.5.33", 34567, "255.255.255.0", "10.0.5.1");
  EXPECT_EQ(searched()->item(0, 3)->text(), "10.0.5.32:34567") << "a device no longer listed changes nothing";
}

TEST_F(AddressChange, InTableChangeFindsItsDeviceAfterTheTableChangedDuringTheRun) {
  found("10.0.5.30", "SNB", "02:00:00:00:00:0b");
  found("10.0.5.20", "SNA", "02:00:00:00:00:0a");
  page();
  const auto rowOf = [this](const char* serial) {
    for (int r = 0; r < searched()->rowCount(); ++r)
      if (searched()->item(r, 0)->data(CloudIdRole).toString() == serial) return r;
    return -1;
  };
  auto* delegate = static_cast<CItemModifyIPDelegate*>(page().searchedTable()->itemDelegateForColumn(3));
  ASSERT_TRUE(delegate);
  QWidget host;
  auto* editor =
      static_cast<CModifyIPWidget*>(delegate->createEditor(&host, {}, searched()->index(rowOf("SNB"), 3)));
  delegate->setEditorData(editor, searched()->index(rowOf("SNB"), 3));
  managerEngine().withoutLoginResult = 1;
  editor->findChild<QLineEdit*>("lineEditIP")->setText("10.0.5.99");
  editor->findChild<QAbstractButton*>("btnOK")->click();
  ASSERT_TRUE(editor->busy());
  // While the change runs the operator sorts and a new search answer comes.
  searched()->sort(1, Qt::AscendingOrder);
  found("10.0.5.10", "SNC", "02:00:00:00:00:0c");
  ASSERT_TRUE(kelmtest::waitFor([&] { return !editor->busy(); }));
  ASSERT_EQ(lastNotice(), "Success!");
  EXPECT_EQ(searched()->item(rowOf("SNB"), 3)->text(), "10.0.5.99:34567");
  EXPECT_EQ(searched()->item(rowOf("SNB"), 0)->data(AddressRole).toString(), "10.0.5.99");
  EXPECT_EQ(searched()->item(rowOf("SNA"), 3)->text(), "10.0.5.20:34567");
  EXPECT_EQ(searched()->item(rowOf("SNC"), 3)->text(), "10.0.5.10:34567");
}

// A change still waiting for its device when the facade goes (the program's
// shut-down): the facade waits for it, asking it to end early, and nothing
// the change does at its end builds a facade, and with it an engine, again.
TEST_F(AddressChange, AChangeStillRunningWhenTheFacadeGoesEndsFirstAndBuildsNoFacadeAgain) {
  found("10.0.5.30", "SNB", "02:00:00:00:00:0b");
  std::atomic<bool> entered{false};
  std::atomic<bool> ended{false};
  managerEngine().duringWithoutLogin = [&entered, &ended] {
    QThread* worker = QThread::currentThread();
    QObject::connect(
        worker, &QThread::finished, worker, [&ended] { ended = true; }, Qt::DirectConnection);
    entered = true;
    // The device answers when the program stops waiting for it or the
    // facade is gone.
    kelmtest::waitFor([worker] { return worker->isInterruptionRequested() || !CGlobalLogic::existing(); });
  };
  {
    CItemModifyIPDelegate delegate;
    QWidget host;
    auto* editor = static_cast<CModifyIPWidget*>(delegate.createEditor(&host, {}, searched()->index(0, 3)));
    delegate.setEditorData(editor, searched()->index(0, 3));
    editor->findChild<QAbstractButton*>("btnOK")->click();
    ASSERT_TRUE(kelmtest::waitFor([&entered] { return entered.load(); }));
  }  // the table closed the editor meanwhile

  CGlobalLogic::UnInstance();
  EXPECT_TRUE(ended) << "the facade went while the change still used it";
  EXPECT_EQ(CGlobalLogic::existing(), nullptr) << "the change's end built a facade again";
  // Nothing is left running for the next case, whatever happened above.
  ASSERT_TRUE(kelmtest::waitFor([&ended] { return ended.load(); }));
  QCoreApplication::processEvents();
  CGlobalLogic::UnInstance();
  managerEngine().duringWithoutLogin = nullptr;
}

}  // namespace
