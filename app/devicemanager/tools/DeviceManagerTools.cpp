#include "tools/DeviceManagerTools.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>
#include <algorithm>

#include "CGlobalLogic.h"
#include "core/logs/LogRecordText.h"
#include "tools/CBatchUpgradeWidget.h"
#include "tools/CRetrievePswDlg.h"
#include "widgets/qr/CShowDimenCode.h"

namespace {
// Vendors whose devices carry a cloud ID of the client's own cloud.
constexpr int kCloudVendors[] = {0, 8, 9, 10};
constexpr int kDefaultVendor = 0;
// Login types of devices added by address (by hand or from the LAN search).
constexpr int kByAddress = 0;
constexpr int kByLanAddress = -1;

bool byAddress(const Kelm_DeviceInfo& d) { return d.LoginType == kByAddress || d.LoginType == kByLanAddress; }
}  // namespace

DeviceManagerTools::DeviceManagerTools(QWidget* page)
    : QObject(page), m_page(page), m_qrButtons(new QButtonGroup(this)) {
  m_qrButtons->setExclusive(false);
  connect(m_qrButtons, &QButtonGroup::idClicked, this, &DeviceManagerTools::onShowDimenCode);
}

// The dialogs are the page's children and go with it.
DeviceManagerTools::~DeviceManagerTools() = default;

void DeviceManagerTools::addButtons(QGridLayout* row, int column, const ButtonMaker& make) {
  m_batch = make("btnBatchOperate", tr("Batch Operate"));
  m_retrieve = make("RetrievePswBtn", tr("Retrieve Psw"));
  m_retrieve->hide();
  row->addWidget(m_batch, 0, column);
  row->addWidget(m_retrieve, 0, column + 1);
  connect(m_batch, &QToolButton::clicked, this, &DeviceManagerTools::onBatchOperate);
  connect(m_retrieve, &QToolButton::clicked, this, &DeviceManagerTools::onRetrievePsw);
}

QToolButton* DeviceManagerTools::newQrButton(int deviceId) {
  Kelm_DeviceInfo d{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &d) <= 0 || !byAddress(d) ||
      std::find(std::begin(kCloudVendors), std::end(kCloudVendors), d.Vendor) == std::end(kCloudVendors))
    return nullptr;
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("DimenCodeImageButton"));
  button->setFixedSize(kQrButtonSize, kQrButtonSize);
  button->setToolTip(tr("DimenCode"));
  if (QAbstractButton* old = m_qrButtons->button(deviceId)) m_qrButtons->removeButton(old);
  m_qrButtons->addButton(button, deviceId);
  return button;
}

bool DeviceManagerTools::canRetrievePassword(int deviceId) {
  Kelm_DeviceInfo d{};
  return CGlobalLogic::Instance()->getDeviceInfo(deviceId, &d) > 0 && byAddress(d) &&
         d.Vendor == kDefaultVendor && d.LoginHandle <= 0 && d.LoginResult == kWrongPassword;
}

void DeviceManagerTools::onDeviceClicked(int deviceId) {
  if (!m_retrieve) return;
  const bool offer = canRetrievePassword(deviceId);
  if (offer) {
    if (!m_retrieveDialog) m_retrieveDialog = new CRetrievePswDlg(m_page);
    m_retrieveDialog->setDeviceID(deviceId);
  }
  m_retrieve->setVisible(offer);
}

void DeviceManagerTools::onDeviceRemoved(int deviceId) {
  if (QAbstractButton* qr = m_qrButtons->button(deviceId)) m_qrButtons->removeButton(qr);
  if (m_retrieve && m_retrieveDialog && m_retrieveDialog->deviceID() == deviceId) m_retrieve->hide();
}

bool DeviceManagerTools::deviceCloudRecord(int deviceId, QString* name, QString* cloudId) {
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0) return false;
  if (name) *name = LogRecordText::fromField(device.Name, sizeof device.Name);
  if (cloudId) *cloudId = LogRecordText::fromField(device.CloudID, sizeof device.CloudID);
  return true;
}

void DeviceManagerTools::onShowDimenCode(int deviceId) {
  Kelm_DeviceInfo d{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &d) <= 0 || d.CloudID[0] == '\0') return;
  if (!m_qrDialog) {
    m_qrDialog = new CShowDimenCode(m_page, 0);
    m_qrDialog->setDeviceLookup(&DeviceManagerTools::deviceCloudRecord);
  }
  m_qrDialog->setDeviceId(deviceId);
  m_qrDialog->exec();
}

void DeviceManagerTools::onRetrievePsw() {
  if (m_retrieveDialog && canRetrievePassword(m_retrieveDialog->deviceID())) m_retrieveDialog->exec();
  if (m_retrieve) m_retrieve->hide();
}

void DeviceManagerTools::onBatchOperate() {
  if (!m_batchDialog) m_batchDialog = new CBatchUpgradeWidget(m_page);
  m_batchDialog->exec();
}
