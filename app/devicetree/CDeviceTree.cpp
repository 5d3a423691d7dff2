#include "CDeviceTree.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include "CDeviceTreeView.h"
#include "CModelManager.h"
#include "DeviceTreeLog.h"
#include "DeviceTreeMenu.h"
#include "core/facade/CGlobalLogic.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "widgets/editors/FilterWidget.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kFilterHeight = 25;
constexpr int kIconSide = 22;
constexpr int kIndentation = 15;
constexpr int kAutoExpandDelayMs = 800;
// Login types whose devices the stream choice of a double click sends to the
// sub stream (the connection is a relay: cloud serial, UID).
constexpr int kLoginByCloudSerial = 2;
constexpr int kLoginByUid = 4;
// Login types whose address is a web page one can open.
constexpr int kLoginByAddress = 0;
constexpr int kLoginByAddressAlt = 6;
constexpr int kLocalAccount = 0;

CDeviceTree::UrlOpener& urlOpener() {
  static CDeviceTree::UrlOpener opener;
  return opener;
}

// Usages whose filter also hides devices of the vendors the program does not
// configure itself.
bool filtersVendors(int usage) { return usage == 3 || usage == 8; }
}  // namespace

int CDeviceTree::modelTypeFor(int usage) {
  switch (usage) {
    case 10: return RecordPlanDeviceList;
    case 9: return RecordPlanTree;
    case 0:
    case 3:
    case 7:
    case 8: return LiveDeviceTree;
    default: return CheckDeviceTree;
  }
}

void CDeviceTree::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

bool CDeviceTree::netDetectOffered() {
  return PageRegistry::instance().hasDeviceTool(DeviceToolId::NetworkDiagnosis);
}

bool CDeviceTree::configOffered() {
  return PageRegistry::instance().hasDeviceTool(DeviceToolId::Configuration);
}

CDeviceTree::CDeviceTree(QWidget* parent, int treeUsage) : QFrame(parent), m_usage(treeUsage) {
  setObjectName(QStringLiteral("DeviceTreeFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 3);
  layout->setSpacing(0);

  m_filter = new FilterWidget(this, 1);
  m_filter->setFilterHeight(kFilterHeight);
  m_filter->setObjectName(QStringLiteral("FileterWidget"));
  auto* filterRow = new QHBoxLayout;
  filterRow->setContentsMargins(0, 0, 0, 0);
  filterRow->setSpacing(0);
  filterRow->addWidget(m_filter);
  layout->addLayout(filterRow);

  m_view = new CDeviceTreeView(this, m_usage);
  m_view->setIconSize(QSize(kIconSide, kIconSide));
  m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_view->setIndentation(kIndentation);
  m_view->setItemDelegate(new CDeviceTreeDelegate(m_view, this));
  // The delegate gives every row the same height: the view then places and
  // repaints a changed row without asking every row above it for its size.
  m_view->setUniformRowHeights(true);
  m_view->setExpandsInsertedRows(true);
  QStandardItemModel* model = shownModel();
  m_view->setModel(model);
  m_view->setAllColumnsShowFocus(true);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setAutoExpandDelay(kAutoExpandDelayMs);
  m_view->setAnimated(true);
  m_view->setHeaderHidden(true);
  m_view->expandAll();
  m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
  layout->addWidget(m_view);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);

  connect(m_view, &CDeviceTreeView::doubleClicked, this, &CDeviceTree::onDoubleClicked);
  connect(m_view, &CDeviceTreeView::leftClicked, this, &CDeviceTree::onLeftClicked);
  connect(m_view, &CDeviceTreeView::rightClicked, this, &CDeviceTree::onRightClicked);
  connect(m_view, &CDeviceTreeView::checkChanged, this, &CDeviceTree::onCheckChanged);
  connect(m_view, &CDeviceTreeView::dragStart, this, &CDeviceTree::dragStart);
  if (model) {
    if (m_usage == 0) connect(model, &QStandardItemModel::itemChanged, this, &CDeviceTree::onTreeDataEdit);
  }
  connect(this, &CDeviceTree::config, CGlobalLogic::Instance(), &CGlobalLogic::config);
  connect(m_filter, &FilterWidget::filterChanged, this, &CDeviceTree::onFliterChanged);
}

QStandardItemModel* CDeviceTree::shownModel() const {
  return CModelManager::Instance()->model(modelTypeFor(m_usage));
}

void CDeviceTree::selectDevice(int deviceId) { m_view->selectDevice(deviceId); }

void CDeviceTree::selectItem(QStandardItem* item) {
  if (!item) return;
  if (m_usage == 10) {
    QStandardItemModel* list = shownModel();
    if (list && list->rowCount() > 0) m_view->setCurrentIndex(list->index(0, 0));
    return;
  }
  m_view->setCurrentIndex(item->index());
}

// ---- Clicks ------------------------------------------------------------------------

void CDeviceTree::onLeftClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  m_currentIndex = index;
  const int kind = index.data(ItemKindRole).toInt();
  if (m_usage == 9 && kind == GroupItem) {
    QStandardItemModel* tree = shownModel();
    QStandardItem* group = tree ? tree->itemFromIndex(index) : nullptr;
    if (!group) return;
    const bool check = group->checkState() == Qt::Unchecked;
    group->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    if (!check) return;
    // Only what can be recorded stays checked.
    QStandardItem* top = tree->item(index.row(), 0);
    for (int row = 0; top && row < top->rowCount(); ++row) {
      QStandardItem* device = top->child(row);
      if (!device || device->data(ItemKindRole).toInt() != DeviceItem) continue;
      if (device->data(DeviceRole).toInt() <= 0) {
        device->setCheckState(Qt::Unchecked);
        continue;
      }
      const int id = device->data(IdRole).toInt();
      Kelm_DeviceInfo record{};
      if (CGlobalLogic::Instance()->getDeviceInfo(id, &record) < 0 || record.DeviceType == kCameraDeviceType)
        continue;
      for (int c = 0; c < device->rowCount(); ++c) {
        QStandardItem* channel = device->child(c);
        if (channel && !CModelManager::Instance()->isChannelOnline(id, channel->data(IdRole).toInt()))
          channel->setCheckState(Qt::Unchecked);
      }
    }
    return;
  }
  if (m_usage == 1 || m_usage == 2) return;
  switch (kind) {
    case ChannelItem: emit channelClicked(index.data(DeviceRole).toInt(), index.data(IdRole).toInt()); break;
    case DeviceItem: {
      const int id = index.data(DeviceRole).toInt() > 0 ? index.data(IdRole).toInt() : 0;
      emit channelClicked(id, index.data(SingleChannelRole).toInt() == 1 ? 0 : -1);
      break;
    }
    default: emit channelClicked(0, -1); break;
  }
}

void CDeviceTree::onDoubleClicked(const QModelIndex& index) {
  m_currentIndex = index;
  if (m_usage != 0 && m_usage != 7 && m_usage != 9) return;
  const int kind = index.data(ItemKindRole).toInt();
  // The live view acts on devices and channels only; the tour editor's group
  // rows carry no device to play either.
  if (kind == GroupItem && m_usage != 9) return;
  int id = 0;
  int channel = 0;
  bool playing = false;
  if (kind == ChannelItem) {
    if (index.data(SourceOnlineRole).toInt() == 0) return;
    id = index.data(DeviceRole).toInt();
    channel = index.data(IdRole).toInt();
    playing = index.data(PlayingRole).toInt() != 0;
  } else if (kind == DeviceItem) {
    id = index.data(IdRole).toInt();
    if (index.data(DeviceRole).toInt() <= 0) {
      onDeviceOperation(OpLogin, id, 0, TriggeredByDoubleClick);
      return;
    }
    if (index.data(SingleChannelRole).toInt() != 1) {
      onDeviceOperation(OpLogout, id, 0, TriggeredByDoubleClick);
      return;
    }
    playing = index.data(PlayingRole).toInt() != 0;
  }
  int operation = OpPlayMain;
  if (m_usage == 9) {
    operation = OpNothing;
  } else if (m_usage == 0 && playing) {
    operation = OpStopPlay;
  } else {
    Kelm_DeviceInfo record{};
    if (CGlobalLogic::Instance()->getDeviceInfo(id, &record) >= 0 &&
        (record.LoginType == kLoginByCloudSerial || record.LoginType == kLoginByUid))
      operation = OpPlaySub;
  }
  onDeviceOperation(operation, id, channel, TriggeredByDoubleClick);
}

void CDeviceTree::onCheckChanged(const QModelIndex& index) { m_currentIndex = index; }

// ---- Menu ------------------------------------------------------------------------

void CDeviceTree::onRightClicked(const QModelIndex& index) {
  m_currentIndex = index;
  if (m_usage != 0 && m_usage != 7) return;
  DeviceMenuFacts facts;
  facts.usage = m_usage;
  facts.kind = index.data(ItemKindRole).toInt();
  facts.id = index.data(IdRole).toInt();
  facts.singleChannel = index.data(SingleChannelRole).toInt() == 1;
  facts.deviceRole = index.data(DeviceRole).toInt();
  facts.sourceOnline = index.data(SourceOnlineRole).toInt();
  const QVariant stream = index.data(PlayStreamRole);
  facts.playStream = stream.isValid() ? stream.toInt() : kNotPlaying;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_UserInfo user{};
  facts.localAccount = logic->getLoginedUser(&user) > 0 && user.AccountType == kLocalAccount;
  const int device = facts.kind == ChannelItem ? facts.deviceRole : facts.id;
  if (facts.kind != GroupItem) {
    CGlobalData* data = CGlobalData::Instance();
    if (const DeviceTalkState* talkState = data->deviceTalkState(device)) {
      facts.hasTalkState = true;
      facts.vendor = talkState->vendor;
      facts.talkOpen = talkState->talkOpen;
    }
    facts.talkChannel = data->talkChannel();
    Kelm_DeviceInfo record{};
    facts.recordRead = logic->getDeviceInfo(device, &record) >= 0;
    facts.deviceType = record.DeviceType;
    facts.netDiagnosis = record.Capability;
    if (!facts.hasTalkState && facts.recordRead) facts.vendor = record.Vendor;
  }
  facts.configToolOffered = configOffered();
  facts.netDetectOffered = netDetectOffered();

  const QList<DeviceMenuEntry> entries = deviceTreeMenuEntries(facts);
  if (entries.isEmpty()) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("DeviceTreeMenu"));
  for (const DeviceMenuEntry& entry : entries) {
    QAction* action = menu.addAction(tr(entry.text.toUtf8().constData()));
    action->setData(entry.code);
    action->setCheckable(entry.checkable);
    action->setChecked(entry.checked);
  }
  connect(&menu, &QMenu::triggered, this, &CDeviceTree::onCommand);
  menu.exec(QCursor::pos());
}

void CDeviceTree::onCommand(QAction* action) {
  if (!action || !m_currentIndex.isValid()) return;
  int code = action->data().toInt();
  const int kind = m_currentIndex.data(ItemKindRole).toInt();
  int id = m_currentIndex.data(IdRole).toInt();
  int channel = 0;
  if (kind == ChannelItem) {
    id = m_currentIndex.data(DeviceRole).toInt();
    channel = m_currentIndex.data(IdRole).toInt();
  }
  if (code > OpAlarmOut) {
    channel = code - OpAlarmOut;
    code = OpAlarmOut;
  }
  onDeviceOperation(code, id, channel, TriggeredByMenu);
}

void CDeviceTree::onDeviceOperation(int nType, int id, int channel, int emSource) {
  switch (nType) {
    case OpPlayMain: emit realPlay(id, channel, 0, emSource); break;
    case OpPlaySub: emit realPlay(id, channel, 1, emSource); break;
    case OpStopPlay: emit stopRealPlay(id, channel); break;
    case OpPlayDeviceMain: emit playDevice(id, 0); break;
    case OpPlayDeviceSub: emit playDevice(id, 1); break;
    case OpStopDevice: emit stopDevice(id); break;
    case OpResetConfig: emit resetConfig(id); break;
    case OpReboot: emit rebootDevice(id); break;
    case OpDeleteDevice: removeDevice(id); break;
    case OpSyncTime: emit synDeviceTime(id); break;
    case OpRemoveGroup: emit removeGroup(id); break;
    case OpEditGroupName:
      m_editingGroup = id;
      onEdit();
      break;
    case OpEditDeviceName:
      m_renamingDevice = id;
      onEditDevName();
      break;
    case OpEditChannelName: emit editChannelName(id, channel); break;
    case OpTalkChannel: emit talk(id, channel); break;
    case OpTalkDevice: emit talk(id, -1); break;
    case OpRemoteConfig: openRemoteConfig(id); break;
    case OpSyncGroupTime: emit syncDeviceTimeByGroup(id); break;
    case OpAutoPlayGroupMain: emit autoRealPlayByGroup(id, 0); break;
    case OpAutoPlayGroupSub: emit autoRealPlayByGroup(id, 1); break;
    case OpLogin: emit loginDevice(id); break;
    case OpLogout: emit logoutDevice(id); break;
    case OpSortAscending: onOrderChanged(Qt::AscendingOrder); break;
    case OpSortDescending: onOrderChanged(Qt::DescendingOrder); break;
    case OpNetDetect: emit netDetect(id); break;
    case OpAlarmOut: emit devAlarmOut(id, channel); break;
    default: break;
  }
}

void CDeviceTree::openRemoteConfig(int deviceId) {
  Kelm_DeviceInfo record{};
  const bool read = CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) >= 0;
  if (!read || isOwnConfigVendor(record.Vendor)) {
    emit config(deviceId);
    // No page follows the facade's request: the configuration library's tool
    // opens its page with the device, from whichever page's tree asked.
    PageRegistry::instance().openDeviceTool(DeviceToolId::Configuration, window(), deviceId);
    return;
  }
  if (record.LoginType != kLoginByAddress && record.LoginType != kLoginByAddressAlt) {
    FancyMessageBox::showMessage(tr("Device Not Support"));
    return;
  }
  QString host = QString::fromUtf8(record.Address, int(qstrnlen(record.Address, sizeof record.Address)));
  // An IPv6 literal stands in brackets in a URL.
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
    host = QStringLiteral("[%1]").arg(host);
  const QUrl url(QStringLiteral("http://%1").arg(host), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) {
    FancyMessageBox::showMessage(tr("Device Not Support"));
    return;
  }
  // The desktop opens the page in a process of its own; nothing here waits.
  const bool opened = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
  if (!opened) qCWarning(lcDeviceTree) << "CDeviceTree: the web page of device" << deviceId << "did not open";
}

void CDeviceTree::removeDevice(int lDeviceID) {
  if (lDeviceID < 1) return;
  CMessageDlg question(nullptr, tr("Remove Device"), tr("Are you sure to remove the devices?"), true,
                       CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  // The engine waits for the device's logout: the tree loses the device
  // when the answer comes (deviceRemoved), not here.
  if (question.exec() == QDialog::Accepted) CGlobalLogic::Instance()->requestRemoveDevice(lDeviceID);
}

void CDeviceTree::onOrderChanged(Qt::SortOrder order) {
  QStandardItemModel* tree = shownModel();
  if (!tree || !m_currentIndex.isValid()) return;
  if (QStandardItem* group = tree->item(m_currentIndex.row(), 0)) group->sortChildren(0, order);
}

// ---- Filter ------------------------------------------------------------------------

void CDeviceTree::onFliterChanged(const QString& text) {
  QStandardItemModel* tree = shownModel();
  if (!tree) return;
  for (int row = 0; row < tree->rowCount(); ++row) {
    QStandardItem* item = tree->item(row, 0);
    if (!item) continue;
    const int kind = item->data(ItemKindRole).toInt();
    if (kind == DeviceItem) {
      applyFilter(item, text);
    } else if (kind == GroupItem) {
      for (int c = 0; c < item->rowCount(); ++c)
        if (QStandardItem* child = item->child(c)) FliterChanged(child, text);
    }
  }
}

void CDeviceTree::FliterChanged(QStandardItem* pItem, const QString& strText) {
  if (!pItem) return;
  const int kind = pItem->data(ItemKindRole).toInt();
  if (kind == DeviceItem) {
    applyFilter(pItem, strText);
  } else if (kind == GroupItem) {
    for (int c = 0; c < pItem->rowCount(); ++c)
      if (QStandardItem* child = pItem->child(c)) FliterChanged(child, strText);
  }
}

void CDeviceTree::applyFilter(QStandardItem* device, const QString& text) {
  bool hide = !device->data(NameRole).toString().contains(text, Qt::CaseInsensitive);
  if (!hide && filtersVendors(m_usage)) {
    Kelm_DeviceInfo record{};
    // A record that cannot be read counts as the program's own vendor.
    if (CGlobalLogic::Instance()->getDeviceInfo(device->data(IdRole).toInt(), &record) >= 0)
      hide = !isOwnConfigVendor(record.Vendor);
  }
  const QModelIndex parent = device->parent() ? device->parent()->index() : QModelIndex();
  // Every change of a row's visibility makes the view lay out all its rows
  // again: only rows whose visibility changes are touched.
  if (m_view->isRowHidden(device->row(), parent) != hide) m_view->setRowHidden(device->row(), parent, hide);
}
