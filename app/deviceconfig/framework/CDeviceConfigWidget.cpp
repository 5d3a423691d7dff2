#include "CDeviceConfigWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedLayout>

#include "CConfigPageBase.h"
#include "CConfigTabContainer.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "ConfigFunctionId.h"
#include "ConfigPageTable.h"
#include "DeviceConfigRouter.h"
#include "KelmChannelCounts.h"
#include "PageScrollArea.h"
#include "core/settings/CMainIni.h"
#include "framework/DeviceConfigLog.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/frames/CTabWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

QPointer<CDeviceConfigWidget> s_open;

constexpr int kMargin = 10;
constexpr int kTreeMinHeight = 200;
constexpr int kTreeMaxHeight = 65535;
// A device with more channels than this gets the panel back on every channel
// click: its pages are bound to the channel they were opened for.
constexpr int kFewChannels = 2;

// Pages that depend on the kind of device they show.
constexpr int kDeviceKindPages[] = {ConfigFunctionId::DigitalChannel, ConfigFunctionId::ChannelStatus,
                                    ConfigFunctionId::ChannelMode};

}  // namespace

CDeviceConfigWidget::CDeviceConfigWidget(QWidget* parent) : CDialogWidget(parent, tr("Device Config")) {
  setObjectName(QStringLiteral("BoxDialog_CDeviceConfigWidget"));
  m_router = new DeviceConfigRouter(this);
  DeviceConfigRouter::setCurrent(m_router);
  s_open = this;

  auto* frame = new QFrame(this);
  m_frame = frame;
  frame->setObjectName(QStringLiteral("MainWidget_CDeviceConfigWidget"));
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  addContentWidget(frame);

  m_tree = new CDeviceTreeWidget(frame, kTreeUsage);
  m_tree->setFixedWidth(int(kTreeWidth * CMainIni::uiScale()));
  m_tree->setMinimumHeight(kTreeMinHeight);
  m_tree->setMaximumHeight(kTreeMaxHeight);
  layout->addWidget(m_tree);
  m_stack = new QStackedLayout;
  layout->addLayout(m_stack, 1);

  PageScrollArea* panelRoom = newRoom();
  m_panel = new CDeviceConfigPanel(panelRoom->viewport());
  m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  placeInRoom(panelRoom, m_panel);
  m_markConnections.append(
      connect(m_stack, &QStackedLayout::currentChanged, this, &CDeviceConfigWidget::updateEditedMark));
  m_panel->addStandardButtons();

  connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CDeviceConfigWidget::onBindDeviceChannel);
  connect(m_tree, &CDeviceTreeWidget::channelClicked, m_panel, &CDeviceConfigPanel::onBindDeviceChannel);
  connect(this, &CDeviceConfigWidget::bindDeviceChannel, this, &CDeviceConfigWidget::onBindDeviceChannel);
  connect(this, &CDeviceConfigWidget::bindDeviceChannel, m_panel, &CDeviceConfigPanel::onBindDeviceChannel);
  connect(m_panel, &CDeviceConfigPanel::functionSelected, this, &CDeviceConfigWidget::onFunctionSelected);

  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::updateDeviceUpgradeProgress, m_panel,
          [this](int device, int a, int b, int c, int d, int e) {
            m_panel->onUpdateDeviceUpgradeProgress(device, a, b, c, d, e);
          });
  connect(logic, &CGlobalLogic::updateDeviceDisconnectStatus, this,
          &CDeviceConfigWidget::onUpdateDeviceDisconnectStatus);
  // Answers of the services pages ask for come through the router, to their asker only.
  connect(m_router, &DeviceConfigRouter::captureTaken, this,
          [this](const QString& path, int rule, QObject* asker) {
            if (rule != 0) {
              emit updateRuleCapturePic(path, rule, asker);
            } else {
              emit updateCapturePic(path, asker);
            }
          });
  connect(m_router, &DeviceConfigRouter::bitRateValue, this, &CDeviceConfigWidget::updateEncodeBitRateValue);
  connect(m_router, &DeviceConfigRouter::qualifiedRate, this, &CDeviceConfigWidget::updateQualifiedRate);

  resize(kWidth, kHeight);
  qCDebug(lcDeviceConfig) << "CDeviceConfigWidget    end";
}

CDeviceConfigWidget::~CDeviceConfigWidget() {
  // The pages and the stack go after this object's members: no mark then.
  for (const QMetaObject::Connection& connection : std::as_const(m_markConnections)) disconnect(connection);
  if (DeviceConfigRouter::current() == m_router) DeviceConfigRouter::setCurrent(nullptr);
}

CDeviceConfigWidget* CDeviceConfigWidget::openInstance() { return s_open; }

void CDeviceConfigWidget::selectDevice(long lDeviceID) { m_tree->selectDevice(int(lDeviceID)); }

QWidget* CDeviceConfigWidget::currentPage() const {
  QWidget* current = m_stack->currentWidget();
  auto* room = qobject_cast<PageScrollArea*>(current);
  return room ? room->page() : current;
}

QWidget* CDeviceConfigWidget::page(int functionId) {
  if (QWidget* built = m_pages.value(functionId)) return built;
  const ConfigPageRow* row = functionId < 0 ? nullptr : ConfigPageTable::instance().find(functionId);
  return row ? buildPage(*row) : nullptr;
}

QWidget* CDeviceConfigWidget::buildPage(const ConfigPageRow& row) {
  PageScrollArea* room = newRoom();
  QWidget* page = buildConfigPage(row, room->viewport());
  if (!page) {
    m_stack->removeWidget(room);
    delete room;
    return nullptr;
  }
  placeInRoom(room, page);
  m_pages.insert(row.functionId, page);
  wirePages(page);
  // A container of its own kind (not a page) may relay a tab's channel.
  if (!qobject_cast<CConfigPageBase*>(page) &&
      page->metaObject()->indexOfSignal("cmaeraChannelChanged(long,int)") >= 0) {
    connect(page, SIGNAL(cmaeraChannelChanged(long, int)), this, SLOT(onCameraChannelChanged(long, int)));
  }
  // A container with buttons of its own (the network page) returns by its own signal.
  if (!qobject_cast<CConfigPageBase*>(page) && page->metaObject()->indexOfSignal("returnToMainPanel()") >= 0)
    connect(page, SIGNAL(returnToMainPanel()), this, SLOT(onReturnMainPanel()));
  return page;
}

PageScrollArea* CDeviceConfigWidget::newRoom() {
  // Hidden before it joins the stack: a widget added to a shown layout is
  // otherwise shown once more by a queued call, after the stack showed it.
  auto* room = new PageScrollArea(m_frame);
  room->hide();
  m_stack->addWidget(room);
  return room;
}

void CDeviceConfigWidget::placeInRoom(PageScrollArea* room, QWidget* page) {
  room->setPage(page);
  m_rooms.insert(page, room);
}

void CDeviceConfigWidget::showInStack(QWidget* page) {
  QWidget* room = m_rooms.value(page);
  QWidget* before = currentPage();
  if (!room || before == page) return;
  // The pages themselves are hidden and shown, as the stack did before the
  // rooms: a container decides its tabs when it is shown (setVisible), and
  // before its room shows, so a tab it hides never loads.
  if (before) before->hide();
  page->show();
  m_stack->setCurrentWidget(room);
}

void CDeviceConfigWidget::wirePages(QWidget* root) {
  // A container's tabs are pages too, those built later as well.
  QList<CConfigPageBase*> configPages = root->findChildren<CConfigPageBase*>();
  if (auto* configPage = qobject_cast<CConfigPageBase*>(root)) configPages.prepend(configPage);
  for (CConfigPageBase* configPage : configPages) {
    connect(configPage, &CConfigPageBase::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
    connect(configPage, &CConfigPageBase::updateConfigByChannelChanged, this,
            &CDeviceConfigWidget::onChangeChannelUpdatePage);
    connect(configPage, &CConfigPageBase::cmaeraChannelChanged, this,
            &CDeviceConfigWidget::onCameraChannelChanged);
    m_markConnections.append(
        connect(configPage, &CConfigPageBase::dirtyChanged, this, &CDeviceConfigWidget::updateEditedMark));
    connectPictureServices(configPage);
    // Built after the binding, it hears the binding it missed.
    if (m_device > 0 && configPage->metaObject()->indexOfMethod("onDeviceChanged(long,int)") >= 0)
      QMetaObject::invokeMethod(configPage, "onDeviceChanged", Q_ARG(long, m_device), Q_ARG(int, m_channel));
  }
  QList<CConfigTabContainer*> containers = root->findChildren<CConfigTabContainer*>();
  if (auto* container = qobject_cast<CConfigTabContainer*>(root)) containers.prepend(container);
  for (CConfigTabContainer* container : containers) {
    m_markConnections.append(connect(container->tabs(), &QTabWidget::currentChanged, this,
                                     &CDeviceConfigWidget::updateEditedMark));
    connect(container, &CConfigTabContainer::tabBuilt, this, &CDeviceConfigWidget::wirePages);
  }
}

void CDeviceConfigWidget::showEvent(QShowEvent* event) {
  showInStack(m_panel);
  CDialogWidget::showEvent(event);
}

void CDeviceConfigWidget::onFunctionSelected(int functionId) {
  if (QWidget* shown = page(functionId)) showInStack(shown);
}

void CDeviceConfigWidget::onReturnMainPanel() { showInStack(m_panel); }

void CDeviceConfigWidget::onUpdateCurrentConfigPage() {
  QWidget* current = currentPage();
  if (!current) return;
  // Hiding and showing again makes the page ask for its record anew.
  current->hide();
  current->show();
}

void CDeviceConfigWidget::updateEditedMark() {
  QWidget* current = currentPage();
  bool edited = false;
  if (current) {
    // The page shown, or the tab shown inside it.
    QList<CConfigPageBase*> pages = current->findChildren<CConfigPageBase*>();
    if (auto* page = qobject_cast<CConfigPageBase*>(current)) pages.prepend(page);
    for (const CConfigPageBase* page : std::as_const(pages))
      edited = edited || ((page == current || page->isVisibleTo(current)) && page->isDirty());
  }
  setTitle(tr("Device Config") + QLatin1String(edited ? kEditedMark : ""));
}

bool CDeviceConfigWidget::pageVisible(int functionId) const {
  const QWidget* page = m_pages.value(functionId);
  return page && currentPage() == page;
}

bool CDeviceConfigWidget::configurableRecord(long device, int* deviceType, int* channels) const {
  Kelm_DeviceInfo info{};
  if (device <= 0 || CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) < 0) return false;
  if (deviceType) *deviceType = info.DeviceType;
  if (channels) *channels = Kelm_ChannelTotal(info);
  return DeviceConfigRouter::configurableVendor(info.Vendor);
}

void CDeviceConfigWidget::makeCurrent(long device, int channel) {
  m_device = device;
  m_channel = channel;
  m_router->setBinding(device, channel);
}

void CDeviceConfigWidget::onBindDeviceChannel(long lDeviceID, int nChannel) {
  // A device chosen: the one lost before is no longer waited for.
  if (lDeviceID > 0) m_droppedDevice = 0;
  if (lDeviceID == m_device && nChannel == m_channel) {
    emit deviceChanged(m_device, m_channel);
    return;
  }
  int previousType = 0;
  Kelm_DeviceInfo previous{};
  if (m_device > 0 && CGlobalLogic::Instance()->getDeviceInfo(int(m_device), &previous) >= 0) {
    previousType = previous.DeviceType;
  }
  makeCurrent(lDeviceID, nChannel);
  int deviceType = 0;
  int channels = 0;
  if (nChannel == -1 || !configurableRecord(lDeviceID, &deviceType, &channels)) {
    onReturnMainPanel();
  } else {
    if (channels > kFewChannels && nChannel >= 0) onReturnMainPanel();
    bool kindPage = false;
    for (int id : kDeviceKindPages) kindPage = kindPage || pageVisible(id);
    const bool snapshotPage =
        pageVisible(ConfigFunctionId::SnapConfig) || pageVisible(ConfigFunctionId::SnapSchedule);
    if ((deviceType != previousType && kindPage) || snapshotPage) {
      onReturnMainPanel();
    } else if (currentPage() != m_panel) {
      // The panel itself is rebound by the tree's own connection.
      m_panel->onBindDeviceChannel(lDeviceID, nChannel);
      onUpdateCurrentConfigPage();
    }
  }
  emit deviceChanged(m_device, m_channel);
}

void CDeviceConfigWidget::onCameraChannelChanged(long lDeviceID, int nChannel) {
  const bool changed = lDeviceID != m_device || nChannel != m_channel;
  makeCurrent(lDeviceID, nChannel);
  // The page shown stays as it is: only the binding moves (the device
  // itself has the panel's functions, not the page's).
  if (changed && configurableRecord(lDeviceID, nullptr, nullptr))
    m_panel->onBindDeviceChannel(lDeviceID, nChannel);
  if (changed && nChannel == -1) onReturnMainPanel();
  emit deviceChanged(m_device, m_channel);
}

void CDeviceConfigWidget::onChangeChannelUpdatePage(long lDeviceID, int nChannel) {
  makeCurrent(lDeviceID, nChannel);
  if (configurableRecord(lDeviceID, nullptr, nullptr)) {
    m_panel->onBindDeviceChannel(lDeviceID, nChannel);
    onUpdateCurrentConfigPage();
  }
  emit deviceChanged(m_device, m_channel);
}

void CDeviceConfigWidget::onUpdateDeviceDisconnectStatus(long lDeviceID, int nStatus) {
  if (lDeviceID <= 0) return;
  Kelm_DeviceInfo info{};
  const bool answers = nStatus == 1 && CGlobalLogic::Instance()->getDeviceInfo(int(lDeviceID), &info) > 0;
  if (lDeviceID == m_device) {
    if (answers) {
      emit bindDeviceChannel(lDeviceID, m_channel);
      return;
    }
    // The page shown loses its device, and its unsaved edits with it: the
    // operator is told why it closed, and the dialog comes back to the
    // device once it answers again.
    if (currentPage() != m_panel) FancyMessageBox::showMessage(tr("Device not connected"));
    const int channel = m_channel;
    emit bindDeviceChannel(0, 0);
    m_droppedDevice = lDeviceID;
    m_droppedChannel = channel;
    return;
  }
  // The device the dialog lost answers again, and nothing else was chosen meanwhile.
  if (answers && lDeviceID == m_droppedDevice && m_device <= 0) {
    m_droppedDevice = 0;
    emit bindDeviceChannel(lDeviceID, m_droppedChannel);
  }
}

void CDeviceConfigWidget::connectPictureServices(QObject* page) {
  const QMetaObject* meta = page->metaObject();
  if (meta->indexOfSignal("catchPicture()") >= 0)
    connect(page, SIGNAL(catchPicture()), this, SLOT(onCatchPicture()));
  if (meta->indexOfSignal("capture()") >= 0) connect(page, SIGNAL(capture()), this, SLOT(onCatchPicture()));
  if (meta->indexOfMethod("onDeviceChanged(long,int)") >= 0)
    connect(this, SIGNAL(deviceChanged(long, int)), page, SLOT(onDeviceChanged(long, int)));
  if (meta->indexOfMethod("onUpdateCapturePic(QString)") >= 0) {
    connect(this, &CDeviceConfigWidget::updateCapturePic, page, [page](const QString& path, QObject* asker) {
      if (asker == page) QMetaObject::invokeMethod(page, "onUpdateCapturePic", Q_ARG(QString, path));
    });
  }
  if (meta->indexOfSignal("catchRulePicture(int)") >= 0)
    connect(page, SIGNAL(catchRulePicture(int)), this, SLOT(onCatchRulePicture(int)));
  if (meta->indexOfSignal("ptzControllOrder(int,int,int,int,int)") >= 0)
    connect(page, SIGNAL(ptzControllOrder(int, int, int, int, int)), this,
            SLOT(onPtzControllOrder(int, int, int, int, int)));
  if (meta->indexOfSignal("startUpgrade(char*,int,int)") >= 0)
    connect(page, SIGNAL(startUpgrade(char*, int, int)), this, SLOT(onStartUpgrade(char*, int, int)));
  if (meta->indexOfSignal("updateRuleCapturePic(QString,int)") < 0) return;
  connect(this, &CDeviceConfigWidget::updateRuleCapturePic, page,
          [page](const QString& path, int rule, QObject* asker) {
            if (asker == page)
              QMetaObject::invokeMethod(page, "updateRuleCapturePic", Q_ARG(QString, path), Q_ARG(int, rule));
          });
}

// The services below answer their asker: the page whose signal called the
// slot (null when called directly).
void CDeviceConfigWidget::onCatchPicture() { m_router->requestCapture(sender(), 0); }

void CDeviceConfigWidget::onCatchRulePicture(int rule) { m_router->requestCapture(sender(), rule); }

void CDeviceConfigWidget::onPtzControllOrder(int command, int parameter, int target, int speed, int rule) {
  (void)target;
  // The move goes to the bound device's channel; the page's target word is
  // not a play window and is not trusted to name one.
  m_router->movePtzAndCapture(sender(), command, parameter, speed, rule);
}

void CDeviceConfigWidget::onStartUpgrade(char* file, int value, int mode) {
  if (!file) return;
  CGlobalLogic::Instance()->startDeviceUpgrade(int(m_device), QString::fromUtf8(file), value, mode);
}

void CDeviceConfigWidget::onSearchWifiDevices(char* buffer) { m_router->searchWifi(sender(), buffer); }

void CDeviceConfigWidget::onClearPboneInfoNum(int type, char* buffer, int size) {
  m_router->saveConfig(sender(), type, buffer, size);
}

void CDeviceConfigWidget::ongetCodeStearmValue(char* record, int recordChannel, int stream, int* buffer) {
  m_router->requestBitRate(sender(), record, recordChannel, stream, buffer);
}

void CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged(char* record, int recordChannel, char* format,
                                                             int stream, int* buffer) {
  m_router->requestBitRateByFrame(sender(), record, recordChannel, format, stream, buffer);
}
