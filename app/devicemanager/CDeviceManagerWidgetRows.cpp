// The added-devices table of the device manager page: the row widgets
// (password strength, disk and record state, edit and cloud buttons), their
// updates, ticking, in-place renames, and the device-list export and import.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "CDeviceManagerWidget.h"
#include "CGlobalLogic.h"
#include "DeviceListImport.h"
#include "DeviceRowStatus.h"
#include "EngineAccess.h"
#include "KelmChannelCounts.h"
#include "core/logs/LogRecordText.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CModelManager.h"
#include "devicetree/DeviceTreeNames.h"
#include "tools/DeviceManagerTools.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CLoadingTableView.h"
#include "widgets/tables/RowsOnScreen.h"

namespace {

constexpr int kPasswordColumn = 7;
constexpr int kStatusColumn = 8;
constexpr int kOperationColumn = 10;
constexpr int kIndicatorSize = 20;
constexpr int kCloudButtonSize = 22;
constexpr int kEditSize = 20;
// Edit buttons of rows added after the page was built.
constexpr int kLateEditSize = 18;
constexpr int kCloudAccount = 1;
// Engine answers of a rename and the error codes whose texts they show.
constexpr int kNameTakenResult = -1;
constexpr int kNameTakenText = -12;
constexpr int kNoDeviceResult = -2;

void setPasswordLook(QAbstractButton* button, const QString& password) {
  const bool strong = DeviceRowStatus::strongPassword(password);
  button->setIcon(skinIcon(DeviceRowStatus::passwordIcon(strong)));
  button->setToolTip(DeviceRowStatus::passwordTooltip(strong));
}

}  // namespace

void CDeviceManagerWidget::onDeviceRowAdded(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  // The widgets come when the row is on screen; only the edit size is chosen now.
  for (int row = first; row <= last; ++row)
    if (QStandardItem* item = m_addedModel->item(row, 0)) m_lateEditIds.insert(item->data(IdRole).toInt());
}

QWidget* CDeviceManagerWidget::rowCell(int row, int column) {
  m_rowsOnScreen->make(row);
  return m_addedTable->indexWidget(m_addedModel->index(row, column));
}

void CDeviceManagerWidget::buildRowWidgets(int row) {
  QStandardItem* item = m_addedModel->item(row, 0);
  if (!item || m_addedTable->indexWidget(m_addedModel->index(row, kOperationColumn))) return;
  const int id = item->data(IdRole).toInt();
  const int editSize = m_lateEditIds.contains(id) ? kLateEditSize : kEditSize;
  Kelm_DeviceInfo device{};
  const bool found = CGlobalLogic::Instance()->getDeviceInfo(id, &device) > 0;
  const QString password =
      found ? LogRecordText::fromField(device.Password, sizeof device.Password) : QString();

  auto* pswCell = new CItemOperationWidget;
  QToolButton* psw = rowButton(QStringLiteral("VToolBtn"), kIndicatorSize);
  setPasswordLook(psw, password);
  pswCell->addWidget(psw, id);
  m_pswButtons->addButton(psw, id);
  m_addedTable->setIndexWidget(m_addedModel->index(row, kPasswordColumn), pswCell);

  auto* statusCell = new CItemOperationWidget;
  QToolButton* disk = rowButton(QStringLiteral("DiskStatusButton"), kIndicatorSize);
  disk->setIcon(skinIcon(QStringLiteral("/icons/disk_online.png")));
  disk->setToolTip(tr("Disk status unkown"));
  disk->setEnabled(false);
  QToolButton* record = rowButton(QStringLiteral("RecordStatusButton"), kIndicatorSize);
  record->setIcon(skinIcon(QStringLiteral("/icons/record_online.png")));
  record->setToolTip(tr("Record status unkown"));
  record->setEnabled(false);
  statusCell->addWidget(disk, id);
  statusCell->addWidget(record, id);
  m_diskButtons->addButton(disk, id);
  m_recordButtons->addButton(record, id);
  m_addedTable->setIndexWidget(m_addedModel->index(row, kStatusColumn), statusCell);

  auto* operations = new CItemOperationWidget;
  QToolButton* edit = rowButton(QStringLiteral("EditDeviceButton"), editSize);
  edit->setToolTip(tr("Edit"));
  operations->addWidget(edit, id);
  m_editButtons->addButton(edit, id);
  if (QToolButton* qr = m_tools->newQrButton(id)) operations->addWidget(qr, id);
  if (m_cloudAccount) {
    QToolButton* cloud = rowButton(QStringLiteral("CloudButton"), kCloudButtonSize);
    QIcon icon;
    icon.addFile(skinPath() + QStringLiteral("/icons/cloud.png"), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(skinPath() + QStringLiteral("/icons/cloud.png"), QSize(), QIcon::Normal, QIcon::Off);
    cloud->setIcon(icon);
    cloud->setToolTip(tr("Device Has been Added to My Cloud"));
    cloud->setCheckable(true);
    cloud->setChecked(true);
    operations->addWidget(cloud, id);
  }
  m_addedTable->setIndexWidget(m_addedModel->index(row, kOperationColumn), operations);
  // Status that arrived while the row was off screen shows now.
  if (found) onUpdateOemDeviceStatusInfo(id);
}

// Rows not made yet are left alone: they read the device's state when made.
void CDeviceManagerWidget::onUpdateDevicePswdStatusInfo(int id) {
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(id, &device) <= 0) return;
  QAbstractButton* button = m_pswButtons->button(id);
  if (!button) return;
  setPasswordLook(button, LogRecordText::fromField(device.Password, sizeof device.Password));
}

void CDeviceManagerWidget::onUpdateOemDeviceStatusInfo(int id) {
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(id, &device) <= 0) return;
  OemDeviceStatusInfo block{};
  CGlobalLogic::Instance()->copyOemDeviceStatus(id, &block);
  const bool known = DeviceRowStatus::known(block);
  if (QAbstractButton* disk = m_diskButtons->button(id)) {
    disk->setEnabled(known);
    disk->setToolTip(known ? DeviceRowStatus::diskTooltip(block) : tr("Disk status unkown"));
  }
  QAbstractButton* record = m_recordButtons->button(id);
  if (!record) return;
  record->setEnabled(known);
  record->setToolTip(known ? DeviceRowStatus::recordTooltip(block, Kelm_ChannelTotal(device))
                           : tr("Record status unkown"));
}

void CDeviceManagerWidget::onRemoveDeviceGroupBtn(int id) {
  // The row's widgets went with the row; the groups forget the device.
  m_lateEditIds.remove(id);
  for (QButtonGroup* group : {m_editButtons, m_pswButtons, m_diskButtons, m_recordButtons})
    if (QAbstractButton* button = group->button(id)) group->removeButton(button);
}

void CDeviceManagerWidget::onSelectAllExistDevices(int state) {
  for (int row = 0; row < m_addedModel->rowCount(); ++row)
    if (QStandardItem* first = m_addedModel->item(row, 0)) first->setCheckState(Qt::CheckState(state));
}

void CDeviceManagerWidget::onClickedExistingDevicesTable(const QModelIndex& index) {
  if (!index.isValid()) return;
  m_addedTable->setCurrentIndex(index);
  m_tools->onDeviceClicked(m_addedModel->index(index.row(), 0).data(IdRole).toInt());
}

// ---- In-place renames ------------------------------------------------------

void CDeviceManagerWidget::restoreDeviceName(int deviceId, const QString& name) {
  for (int row = 0; row < m_addedModel->rowCount(); ++row) {
    QStandardItem* first = m_addedModel->item(row, 0);
    if (!first || first->data(IdRole).toInt() != deviceId) continue;
    first->setData(name, DeviceNameRole);
    m_addedModel->setData(m_addedModel->index(row, 1), name);
    if (QStandardItem* cell = m_addedModel->item(row, 1)) cell->setTextAlignment(Qt::AlignCenter);
  }
}

void CDeviceManagerWidget::onCloseEditDeviceName(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  const QString name = line->text();
  bool ok = false;
  const int row = line->placeholderText().toInt(&ok);
  QStandardItem* first = ok ? m_addedModel->item(row, 0) : nullptr;
  if (!first) return;
  const int id = first->data(IdRole).toInt();
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(id, &device) <= 0) return;
  const QString stored = LogRecordText::fromField(device.Name, sizeof device.Name);
  QString notice;
  if (name.isEmpty()) {
    notice = tr("Device name can't be Empty");
  } else if (std::any_of(kForbiddenDeviceNameChars.begin(), kForbiddenDeviceNameChars.end(),
                         [&](QChar c) { return name.contains(c); })) {
    notice = tr("Device name can't contains ") + kForbiddenDeviceNameChars;
  } else if (name.toUtf8().size() > kMaxNameBytes) {
    // The record's field keeps its terminator; a longer name would be cut.
    notice = QStringLiteral("%1 %2 %3").arg(tr("Device name"), tr("Maximum character limit is")).arg(64);
  } else if (name == stored) {
    return;
  } else {
    LogRecordText::toField(name, device.Name, sizeof device.Name);
    const int result = CGlobalLogic::Instance()->editDevice(id, &device);
    if (result >= 0) return;
    notice = CGlobalLogic::errorString(result == kNameTakenResult  ? kNameTakenText
                                       : result == kNoDeviceResult ? kNoDeviceResult
                                                                   : 0);
  }
  FancyMessageBox::showMessage(notice);
  restoreDeviceName(id, stored);
}

// ---- Export and import -----------------------------------------------------

void CDeviceManagerWidget::onBackupDevice() {
  const QString name = QStringLiteral("%1_Device.xml")
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
  const QString path = DeviceListImport::fileChooser().save(QStringLiteral("Backup File"), name,
                                                            QStringLiteral("XML Files (*.xml)"));
  if (path.isEmpty()) return;
  EngineAccess engine(*CGlobalLogic::Instance());
  FancyMessageBox::showMessage(CGlobalData::Instance()->exportDeviceXml(path, engine)
                                   ? tr("Successfully exported device congfig file!")
                                   : tr("Failure exported device congfig file!"));
}

void CDeviceManagerWidget::onImportDevice() {
  const QString path = DeviceListImport::fileChooser().open(tr("Select XML File"), QString(),
                                                            tr("XML File") + QStringLiteral("(*.xml)"));
  if (path.isEmpty()) return;
  const DeviceListImport::Outcome outcome = DeviceListImport::importFile(
      path, *CGlobalLogic::Instance(), [] { QCoreApplication::processEvents(); });
  FancyMessageBox::showMessage(DeviceListImport::notice(outcome));
}
