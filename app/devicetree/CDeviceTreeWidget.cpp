#include "CDeviceTreeWidget.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CDeviceTree.h"
#include "CModelManager.h"
#include "core/settings/CMainIni.h"
#include "ptz/CPtzCtrlPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kButtonHeight = 25;
constexpr int kButtonFrameMargin = 10;
constexpr int kButtonFrameSpacing = 10;

QFrame* buttonFrame(QWidget* parent, QVBoxLayout** layout) {
  auto* frame = new QFrame(parent);
  *layout = new QVBoxLayout(frame);
  (*layout)->setContentsMargins(kButtonFrameMargin, kButtonFrameMargin, kButtonFrameMargin,
                                kButtonFrameMargin);
  (*layout)->setSpacing(kButtonFrameSpacing);
  return frame;
}

QPushButton* button(QWidget* parent, const QString& text, const char* style) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(style));
  b->setFixedHeight(kButtonHeight);
  return b;
}

bool isChecked(const QStandardItem* item) { return item && item->checkState() == Qt::Checked; }
}  // namespace

CDeviceTreeWidget::CDeviceTreeWidget(QWidget* parent, int treeUsage) : QFrame(parent), m_usage(treeUsage) {
  setObjectName(QStringLiteral("DeviceTreeWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_titleButton = new QToolButton(this);
  m_titleButton->setObjectName(QStringLiteral("DeviceTreeTitleButton"));
  m_titleButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_titleButton->setFixedHeight(int(kButtonHeight * CMainIni::uiScale()));
  m_titleButton->setText(tr("Devices"));
  layout->addWidget(m_titleButton);

  m_tree = new CDeviceTree(this, m_usage);
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tree->setObjectName(QStringLiteral("DeviceProjectTable"));
  connect(m_titleButton, &QToolButton::clicked, m_tree, &QWidget::show);
  layout->addWidget(m_tree);

  QVBoxLayout* buttons = nullptr;
  if (m_usage == 9) {
    layout->addWidget(buttonFrame(this, &buttons));
    QPushButton* save = button(this, tr("Save"), "WhiteToolButton");
    QPushButton* cancel = button(this, tr("Cancel"), "WhiteToolButton");
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, &CDeviceTreeWidget::emitAddDeviceToRecordPlan);
    connect(cancel, &QPushButton::clicked, this, &CDeviceTreeWidget::emitHideSubWidget);
  } else if (m_usage == 10) {
    layout->addWidget(buttonFrame(this, &buttons));
    QPushButton* add = button(this, tr("Add Device"), "WhiteToolButton");
    QPushButton* all = button(this, tr("SelectAll"), "WhiteToolButton");
    QPushButton* remove = button(this, tr("Del Device"), "RedToolButton");
    buttons->addWidget(add);
    buttons->addWidget(all);
    buttons->addWidget(remove);
    connect(add, &QPushButton::clicked, this, &CDeviceTreeWidget::emitShowSubWidget);
    connect(all, &QPushButton::clicked, this, &CDeviceTreeWidget::onSelectAllChannel);
    connect(remove, &QPushButton::clicked, this, &CDeviceTreeWidget::emitDelDeviceFromRecordPlan);
  } else if (m_usage == 0) {
    QPushButton* ptz = button(this, tr("PTZ"), "WhiteToolButton");
    layout->addWidget(ptz);
    m_ptz = new CPtzCtrlPanel(this);
    m_ptz->hide();
    layout->addWidget(m_ptz);
    connect(ptz, &QPushButton::clicked, this, &CDeviceTreeWidget::onShowPtzWidget);
    connect(m_ptz, &CPtzCtrlPanel::ptzControl, this, &CDeviceTreeWidget::ptzControl);
    connect(m_ptz, &CPtzCtrlPanel::showPresetEditWidget, this, &CDeviceTreeWidget::showPresetEditWidget);
    connect(m_ptz, &CPtzCtrlPanel::showTourEditWidget, this, &CDeviceTreeWidget::showTourEditWidget);
    connect(m_ptz, &CPtzCtrlPanel::startTour, this, &CDeviceTreeWidget::startTour);
  }
  connectTree();
  m_titleButton->hide();
}

void CDeviceTreeWidget::connectTree() {
  connect(m_tree, &CDeviceTree::realPlay, this, &CDeviceTreeWidget::realPlay);
  connect(m_tree, &CDeviceTree::stopRealPlay, this, &CDeviceTreeWidget::stopRealPlay);
  connect(m_tree, &CDeviceTree::playDevice, this, &CDeviceTreeWidget::playDevice);
  connect(m_tree, &CDeviceTree::editChannelName, this, &CDeviceTreeWidget::editChannelName);
  connect(m_tree, &CDeviceTree::stopDevice, this, &CDeviceTreeWidget::stopDevice);
  connect(m_tree, &CDeviceTree::rebootDevice, this, &CDeviceTreeWidget::rebootDevice);
  connect(m_tree, &CDeviceTree::resetConfig, this, &CDeviceTreeWidget::resetConfig);
  connect(m_tree, &CDeviceTree::synDeviceTime, this, &CDeviceTreeWidget::synDeviceTime);
  connect(m_tree, &CDeviceTree::devAlarmOut, this, &CDeviceTreeWidget::devAlarmOut);
  connect(m_tree, &CDeviceTree::syncDeviceTimeByGroup, this, &CDeviceTreeWidget::syncDeviceTimeByGroup);
  connect(m_tree, &CDeviceTree::talk, this, &CDeviceTreeWidget::talk);
  connect(m_tree, &CDeviceTree::removeGroup, this, &CDeviceTreeWidget::removeGroup);
  connect(m_tree, &CDeviceTree::channelClicked, this, &CDeviceTreeWidget::channelClicked);
  connect(m_tree, &CDeviceTree::dragStart, this, &CDeviceTreeWidget::dragStart);
  connect(m_tree, &CDeviceTree::autoRealPlayByGroup, this, &CDeviceTreeWidget::autoRealPlayByGroup);
  connect(m_tree, &CDeviceTree::loginDevice, this, &CDeviceTreeWidget::loginDevice);
  connect(m_tree, &CDeviceTree::logoutDevice, this, &CDeviceTreeWidget::logoutDevice);
  connect(m_tree, &CDeviceTree::netDetect, this, &CDeviceTreeWidget::netDetect);
  connect(m_tree, &CDeviceTree::addDeviceToRecordPlan, this, &CDeviceTreeWidget::addDeviceToRecordPlan);
}

int CDeviceTreeWidget::checkTreeType() const { return m_usage == 9 ? RecordPlanTree : CheckDeviceTree; }

void CDeviceTreeWidget::walkDevice(QStandardItem* device, const std::function<void(int, int)>& visit) const {
  const int id = device->data(IdRole).toInt();
  if (device->data(SingleChannelRole).toInt() == 1) {
    if (isChecked(device)) visit(id, 0);
    return;
  }
  // Here the channel is the row, not the item's IdRole.
  for (int row = 0; row < device->rowCount(); ++row)
    if (isChecked(device->child(row))) visit(id, row);
}

void CDeviceTreeWidget::walkGroup(QStandardItem* group, const std::function<void(int, int)>& visit) const {
  for (int row = 0; row < group->rowCount(); ++row) {
    QStandardItem* child = group->child(row);
    if (!child) continue;
    const int kind = child->data(ItemKindRole).toInt();
    if (kind == GroupItem)
      walkGroup(child, visit);
    else if (kind == DeviceItem)
      walkDevice(child, visit);
  }
}

QList<CDeviceTreeWidget::Channel> CDeviceTreeWidget::selectedChannels() const {
  QList<Channel> out;
  CModelManager* manager = CModelManager::Instance();
  if (m_usage == 10) {
    QStandardItemModel* list = manager->model(RecordPlanDeviceList);
    for (int row = 0; list && row < list->rowCount(); ++row) {
      QStandardItem* device = list->item(row, 0);
      if (!device) continue;
      const int id = device->data(IdRole).toInt();
      if (device->data(SingleChannelRole).toInt() == 1) {
        if (isChecked(device)) out.append({id, 0});
        continue;
      }
      for (int c = 0; c < device->rowCount(); ++c)
        if (QStandardItem* channel = device->child(c); isChecked(channel))
          out.append({id, channel->data(IdRole).toInt()});
    }
    return out;
  }
  QStandardItemModel* tree = manager->model(checkTreeType());
  for (int row = 0; tree && row < tree->rowCount(); ++row) {
    QStandardItem* top = tree->item(row, 0);
    // Only groups are entered: a device at the top level is never reported.
    if (top && top->data(ItemKindRole).toInt() == GroupItem)
      walkGroup(top, [&out](int id, int channel) { out.append({id, channel}); });
  }
  return out;
}

void CDeviceTreeWidget::onGetSelectedChannels() {
  bool any = false;
  QStandardItemModel* tree = CModelManager::Instance()->model(checkTreeType());
  for (int row = 0; tree && row < tree->rowCount(); ++row) {
    QStandardItem* top = tree->item(row, 0);
    if (top && top->data(ItemKindRole).toInt() == GroupItem) onGetSelectedChannels(any, top);
  }
  if (any)
    emit noticeHasSelectedChannels(true);
  else
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
}

void CDeviceTreeWidget::onGetSelectedChannels(bool& bSelectedChannel, QStandardItem* itemChild) {
  if (!itemChild) return;
  walkGroup(itemChild, [this, &bSelectedChannel](int id, int channel) {
    emit channelSelected(id, channel);
    bSelectedChannel = true;
  });
}

void CDeviceTreeWidget::onChangeDeviceTreeStatue(int) {
  QStandardItemModel* tree = CModelManager::Instance()->model(CheckDeviceTree);
  if (!tree) return;
  std::function<void(QStandardItem*)> clear = [&clear](QStandardItem* group) {
    for (int row = 0; row < group->rowCount(); ++row) {
      QStandardItem* child = group->child(row);
      if (!child) continue;
      const int kind = child->data(ItemKindRole).toInt();
      if (kind == GroupItem) {
        clear(child);
      } else if (kind == DeviceItem) {
        if (child->data(SingleChannelRole).toInt() == 1) {
          child->setCheckState(Qt::Unchecked);
          continue;
        }
        for (int c = 0; c < child->rowCount(); ++c)
          if (QStandardItem* channel = child->child(c)) channel->setCheckState(Qt::Unchecked);
      }
    }
  };
  for (int row = 0; row < tree->rowCount(); ++row) {
    QStandardItem* top = tree->item(row, 0);
    if (!top || top->data(ItemKindRole).toInt() != GroupItem) continue;
    top->setCheckState(Qt::Unchecked);
    clear(top);
  }
}

bool CDeviceTreeWidget::isRecordPlanChannel(int deviceId, int channel) const {
  return CModelManager::Instance()->findChannelItem(RecordPlanDeviceList, deviceId, channel, ChannelItem) !=
         nullptr;
}

int CDeviceTreeWidget::recordPlanChannelCount() const {
  if (m_usage != 10) return 0;
  QStandardItemModel* list = CModelManager::Instance()->model(RecordPlanDeviceList);
  int count = 0;
  for (int row = 0; list && row < list->rowCount(); ++row) {
    QStandardItem* device = list->item(row, 0);
    if (!device) continue;
    count += device->data(SingleChannelRole).toInt() == 1 ? 1 : device->rowCount();
  }
  return count;
}

void CDeviceTreeWidget::selectDevice(int deviceId) { m_tree->selectDevice(deviceId); }

void CDeviceTreeWidget::onSelectDeviceChannel(int deviceId, int channel) {
  CModelManager* manager = CModelManager::Instance();
  if (m_usage == 10) {
    QStandardItem* item = manager->findChannelItem(RecordPlanDeviceList, deviceId, channel, ChannelItem);
    if (QStandardItemModel* list = manager->model(RecordPlanDeviceList)) list->sort(0, Qt::AscendingOrder);
    if (item) m_tree->selectItem(item);
    return;
  }
  if (QStandardItem* item = manager->findChannelItem(LiveDeviceTree, deviceId, channel, ChannelItem))
    m_tree->selectItem(item);
}

void CDeviceTreeWidget::onShowPtzWidget() {
  if (!m_ptz) return;
  m_ptzShown = !m_ptzShown;
  m_ptz->setVisible(m_ptzShown);
}

void CDeviceTreeWidget::onSelectAllChannel() {
  if (m_usage != 10) return;
  QStandardItemModel* list = CModelManager::Instance()->model(RecordPlanDeviceList);
  for (int row = 0; list && row < list->rowCount(); ++row) {
    QStandardItem* device = list->item(row, 0);
    if (!device || device->data(ItemKindRole).toInt() != DeviceItem) continue;
    device->setCheckState(Qt::Checked);
    if (device->data(SingleChannelRole).toInt() == 1) continue;
    for (int c = 0; c < device->rowCount(); ++c)
      if (QStandardItem* channel = device->child(c)) channel->setCheckState(Qt::Checked);
  }
}
