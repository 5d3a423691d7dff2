// The device manager page's device tools on the fake engine: page 50 needs the
// device-manager right, "Batch Operate" opens the batch dialog, "Retrieve Psw"
// is offered only for a device that refused its password, and a row's QR-code
// button opens the QR dialog only for a device with a cloud ID.
#include <QAbstractButton>
#include <QDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "core/pages/PageRegistry.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/tools/CBatchUpgradeWidget.h"
#include "devicemanager/tools/CRetrievePswDlg.h"
#include "devicemanager/tools/DeviceManagerTools.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "widgets/qr/CShowDimenCode.h"
#include "widgets/tables/CLoadingTableView.h"

void registerPages_devicemanager(PageRegistry& registry);

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

class DeviceToolsPage : public ManagerTest {
 protected:
  void TearDown() override {
    m_page.reset();
    m_search.join();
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
  static void setDevice(int id, int loginResult, int loginHandle, const char* cloudId = "") {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[id];
    d.LoginResult = loginResult;
    d.LoginHandle = loginHandle;
    std::snprintf(d.CloudID, sizeof d.CloudID, "%s", cloudId);
  }
  void clickRow(int id) {
    QStandardItemModel* added = CModelManager::Instance()->model(AddedDeviceList);
    for (int row = 0; row < added->rowCount(); ++row)
      if (added->item(row, 0)->data(IdRole).toInt() == id) {
        const QModelIndex index = added->index(row, 1);
        emit page().addedTable()->clicked(index);
      }
  }

  CSearchDeviceThread m_search;
  std::unique_ptr<CDeviceManagerWidget> m_page;
};

TEST_F(DeviceToolsPage, BatchPageNeedsTheDeviceManagerRight) {
  PageRegistry registry;
  registerPages_devicemanager(registry);
  ASSERT_TRUE(registry.contains(FunctionPageId::BatchUpgrade));
  EXPECT_EQ(registry.info(FunctionPageId::BatchUpgrade)->right, UserRight::DeviceManager);
  EXPECT_EQ(registry.info(FunctionPageId::BatchUpgrade)->title, "Batch Operations");
  std::unique_ptr<QWidget> batch(registry.create(FunctionPageId::BatchUpgrade));
  EXPECT_TRUE(qobject_cast<CBatchUpgradeWidget*>(batch.get()));
}

TEST_F(DeviceToolsPage, RetrievePswIsOfferedForARefusedPasswordOnly) {
  addDevice(1, "refused", "127.0.0.5");
  addDevice(2, "online", "127.0.0.6");
  addDevice(3, "onvif", "127.0.0.7", 1);
  setDevice(1, -7, 0);
  setDevice(2, 1, 5);
  setDevice(3, -7, 0);
  DeviceManagerTools* tools = page().tools();
  QAbstractButton* retrieve = button(&page(), "RetrievePswBtn");
  ASSERT_EQ(retrieve, static_cast<QAbstractButton*>(tools->retrieveButton()));
  EXPECT_FALSE(retrieve->isVisible());
  clickRow(1);
  EXPECT_TRUE(retrieve->isVisible());
  ASSERT_TRUE(tools->retrieveDialog());
  EXPECT_EQ(tools->retrieveDialog()->deviceID(), 1);
  clickRow(2);
  EXPECT_FALSE(retrieve->isVisible());
  clickRow(3);
  EXPECT_FALSE(retrieve->isVisible()) << "not the default vendor";

  clickRow(1);
  widgettest::whenModal([](QWidget* modal) {
    widgettest::saveScreenshot(*modal, "-retrieve");
    static_cast<QDialog*>(modal)->reject();
  });
  retrieve->click();
  EXPECT_EQ(managerEngine().jsonWrites.size(), 1u) << "the dialog opened and sent its language";
  EXPECT_FALSE(retrieve->isVisible()) << "hidden after every run";

  clickRow(1);
  emit CModelManager::Instance()->removeDevice(1);
  EXPECT_FALSE(retrieve->isVisible());
}

TEST_F(DeviceToolsPage, QrButtonOpensTheDialogForACloudId) {
  addDevice(1, "with id", "127.0.0.5");
  addDevice(2, "onvif", "127.0.0.6", 1);
  setDevice(1, 1, 5, "abcdefghijklmnop");
  DeviceManagerTools* tools = page().tools();
  QAbstractButton* qr = nullptr;
  for (QAbstractButton* b : page().findChildren<QAbstractButton*>("DimenCodeImageButton")) qr = b;
  ASSERT_TRUE(qr) << "a default-vendor device added by address has a QR button";
  EXPECT_EQ(page().findChildren<QAbstractButton*>("DimenCodeImageButton").size(), 1) << "none for ONVIF";
  bool shown = false;
  widgettest::whenModal([&](QWidget* modal) {
    shown = qobject_cast<CShowDimenCode*>(modal) != nullptr;
    widgettest::saveScreenshot(*modal, "-qr");
    static_cast<QDialog*>(modal)->reject();
  });
  qr->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(tools->qrDialog()->deviceId(), 1);
  EXPECT_EQ(tools->qrDialog()->symbolSize(), 25);

  setDevice(1, 1, 5, "");
  tools->qrDialog()->setDeviceId(-1);
  qr->click();
  EXPECT_EQ(tools->qrDialog()->deviceId(), -1) << "no cloud ID: no dialog";
}

TEST_F(DeviceToolsPage, BatchOperateOpensTheBatchDialog) {
  addDevice(1, "one", "127.0.0.5");
  bool shown = false;
  widgettest::whenModal([&](QWidget* modal) {
    shown = qobject_cast<CBatchUpgradeWidget*>(modal) != nullptr;
    static_cast<QDialog*>(modal)->reject();
  });
  button(&page(), "btnBatchOperate")->click();
  EXPECT_TRUE(shown);
  ASSERT_TRUE(page().tools()->batchDialog());
  EXPECT_EQ(page().tools()->batchDialog()->table()->model()->rowCount(), 1);
}

}  // namespace
