// In-place renaming of devices and groups in the live device tree: the menu
// opens the view's editor on the item, and the model's itemChanged brings
// the typed text here. Every other change of a live-tree item (the model
// manager updating names, icons, states) passes through this slot too and is
// ignored: only the pending edit counts, and its flag is cleared before a
// refused name is put back, so that restore passes as well.
#include <QStandardItemModel>

#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "DeviceTreeNames.h"
#include "GroupNameRules.h"
#include "ModelRoles.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/LogRecordText.h"
#include "widgets/messages/FancyMessageBox.h"

void CDeviceTree::onEdit() {
  if (!m_currentIndex.isValid()) return;
  m_savedGroupName = m_currentIndex.data(Qt::DisplayRole).toString();
  openEditor();
  m_groupEditing = true;
}

void CDeviceTree::onEditDevName() {
  if (!m_currentIndex.isValid()) return;
  openEditor();
  m_deviceRenaming = true;
}

void CDeviceTree::openEditor() {
  // Once the menu that asked for it has closed and handed the focus back:
  // an editor opened under the menu would lose the focus at once and close.
  const QPersistentModelIndex index(m_currentIndex);
  QMetaObject::invokeMethod(
      this,
      [this, index] {
        if (index.isValid()) m_view->edit(index);
      },
      Qt::QueuedConnection);
}

void CDeviceTree::onTreeDataEdit(QStandardItem* item) {
  if (!item) return;
  const int kind = item->data(ItemKindRole).toInt();
  if (kind == DeviceItem && m_renamingDevice >= 0 && m_deviceRenaming &&
      item->data(IdRole).toInt() == m_renamingDevice) {
    finishDeviceRename(item);
  } else if (kind == GroupItem && m_editingGroup >= 0 && m_groupEditing) {
    finishGroupRename(item);
  }
}

void CDeviceTree::finishDeviceRename(QStandardItem* item) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo record{};
  logic->getDeviceInfo(m_renamingDevice, &record);
  const QString oldName = LogRecordText::fromField(record.Name, sizeof record.Name);
  const QString newName = item->text().trimmed();
  m_deviceRenaming = false;
  QString notice;
  switch (checkDeviceName(oldName, newName)) {
    case NameVerdict::Unchanged: return;
    case NameVerdict::Empty: notice = tr("Device name is Empty!"); break;
    case NameVerdict::TooLong:
      notice = QStringLiteral("%1 %2 %3").arg(tr("Device name"), tr("Maximum character limit is")).arg(64);
      break;
    case NameVerdict::Forbidden:
      notice = tr("Device name can't contains ") + kForbiddenDeviceNameChars;
      break;
    default: {
      LogRecordText::toField(newName, record.Name, sizeof record.Name);
      if (logic->editDevice(m_renamingDevice, &record) >= 0) {
        FancyMessageBox::showMessage(tr("Device Name Eidt Success !"));
        return;
      }
      notice = tr("Device Name Is Exist !");
    }
  }
  FancyMessageBox::showMessage(notice);
  item->setText(oldName);
}

void CDeviceTree::restoreGroupText(QStandardItem* item, const QString& name) {
  item->setText(name);
  item->setToolTip(name);
}

void CDeviceTree::finishGroupRename(QStandardItem* item) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceGroupInfo record{};
  logic->getGroupInfo(m_editingGroup, &record);
  const QString oldName = LogRecordText::fromField(record.Name, sizeof record.Name);
  const QString newName = item->text();
  m_groupEditing = false;
  const GroupNameRules::Verdict verdict = GroupNameRules::check(*logic, newName, m_editingGroup);
  QString notice = GroupNameRules::notice(verdict);
  if (verdict == GroupNameRules::Verdict::Ok) {
    if (logic->editGroup(m_editingGroup, newName) != 0) {
      item->setToolTip(newName);
      FancyMessageBox::showMessage(tr("Group name edit success"));
      return;
    }
    notice = tr("Group name edit failed");
  }
  restoreGroupText(item, oldName);
  FancyMessageBox::showMessage(notice);
}
