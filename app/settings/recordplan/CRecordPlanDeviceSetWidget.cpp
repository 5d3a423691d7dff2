/*
 * Lets the operator tick channels in a device tree and sends the ticked ones out as additions to
 * the plan. Clicks on the tree arrive in onCurChannelChanged, which changes check states on the
 * items of CModelManager's plan tree. onBtnSave later reads the selection back through the tree
 * widget and emits one signal for each channel.
 */
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"

#include <QGridLayout>
#include <QStandardItem>

#include "CGlobalLogic.h"
#include "KelmClient.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kTreeWidth = 220;
constexpr int kPickerUsage = 9;

void flip(QStandardItem* item) {
  // A partly checked item counts as checked here and becomes unchecked.
  item->setCheckState(item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}
}  // namespace

CRecordPlanDeviceSetWidget::CRecordPlanDeviceSetWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RecordPlanDeviceSetWidget"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_tree = new CDeviceTreeWidget(this, kPickerUsage);
  m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_tree->setFixedWidth(kTreeWidth);
  layout->addWidget(m_tree, 0, 0, 2, 1);
  setMouseTracking(true);
  connect(m_tree, &CDeviceTreeWidget::emitAddDeviceToRecordPlan, this,
          &CRecordPlanDeviceSetWidget::emitAddDeviceToRecordPlan);
  connect(m_tree, &CDeviceTreeWidget::emitHideSubWidget, this,
          &CRecordPlanDeviceSetWidget::emitHideSubWidget);
  connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CRecordPlanDeviceSetWidget::onCurChannelChanged);
}

void CRecordPlanDeviceSetWidget::onCurChannelChanged(int deviceId, int channel) {
  CModelManager* manager = CModelManager::Instance();
  // A negative channel stands for a click on the device's own row.
  if (channel >= 0) {
    if (!manager->isChannelOnline(deviceId, channel)) return;
    if (QStandardItem* item = manager->findChannelItem(RecordPlanTree, deviceId, channel, ChannelItem))
      flip(item);
    return;
  }
  Kelm_DeviceInfo device;
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0) return;
  // The lookup needs the device's group as well as its id, which is why the device's record is
  // read first.
  QStandardItem* item = manager->findDeviceItem(RecordPlanTree, deviceId, device.GroupID);
  if (!item) return;
  // A partly checked device is cleared by the first click, and only a second click checks it.
  if (item->checkState() != Qt::Unchecked) {
    item->setCheckState(Qt::Unchecked);
    return;
  }
  item->setCheckState(Qt::Checked);
  if (device.DeviceType == kCameraDeviceType) return;
  // Runs after the device is checked, so that any check passed down to its rows is taken back for
  // the offline ones. The row number serves as the channel number, so row 2 must be channel 2.
  for (int row = 0; row < item->rowCount(); ++row)
    if (QStandardItem* child = item->child(row); child && !manager->isChannelOnline(deviceId, row))
      child->setCheckState(Qt::Unchecked);
}

void CRecordPlanDeviceSetWidget::onBtnSave() {
  const auto picked = m_tree->selectedChannels();
  // The limit applies to this selection alone, and one channel too many means that none is sent.
  if (picked.size() > KELM_MAX_PLAN_CHANNELS) {
    FancyMessageBox::showMessage(
        QStringLiteral("%1 %2")
            .arg(tr("the selected channel is too much, the selected channel cann't more the"))
            .arg(KELM_MAX_PLAN_CHANNELS));
    return;
  }
  if (picked.isEmpty()) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return;
  }
  // The list was copied above, so receivers may change the tree while the loop runs. The name is
  // left empty.
  for (const auto& channel : picked) emit addDeviceToRecordPlan(channel.first, channel.second, QString());
}
