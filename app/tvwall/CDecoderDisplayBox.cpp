#include "tvwall/CDecoderDisplayBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGridLayout>
#include <QMenu>
#include <QThread>
#include <algorithm>

#include "CGlobalLogic.h"
#include "ReadScratch.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/DigitalChannelRecord.h"
#include "tvwall/ModelDragRecords.h"
#include "videogrid/CMonitorToolBar.h"
#include "videogrid/CVToolBtnPanel.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/Skin.h"
#include "widgets/frames/CDialogTitle.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/messages/LoadingOverlay.h"

namespace DCR = DigitalChannelRecord;

namespace {

constexpr int kGridKind = 3;
constexpr int kToolStyle = 6;
constexpr int kFirstShown = 36;
constexpr int kTitleHeight = 20;
constexpr int kToolBarHeight = 50;
constexpr int kLoadingSide = 124;
const int kSplits[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
constexpr int kCameraType = 2;

// Channel counts come from the device: none beyond the grid's 64 windows.
int bounded(int count) { return std::clamp(count, 0, CVideoWnd::kMaxWindows); }

}  // namespace

CDecoderDisplayBox::CDecoderDisplayBox(QWidget* parent)
    : QFrame(parent), m_record(new unsigned char[DCR::kSize]()) {
  setObjectName(QStringLiteral("CDecoderDisplayBox"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(1, 1, 1, 0);
  layout->setSpacing(0);

  m_title = new CDialogTitle(this);
  m_title->setDialogLook(skinPath());
  m_title->setTextColor(titleTextColor());
  m_title->setTitle(QString());
  m_title->setFixedHeight(kTitleHeight);

  m_grid = new CVideoWnd(this);
  m_grid->setObjectName(QStringLiteral("DecoderGrid"));
  m_grid->SetEventOwner(this);
  m_grid->Init(kGridKind, CVideoWnd::kMaxWindows, kToolStyle);
  m_grid->SetShowWndNum(kFirstShown);
  m_grid->SetActiveWnd(0);
  m_grid->SetProportionEnabled(true);
  registerWindows();

  m_monitorBar = new CMonitorToolBar(this);
  m_monitorBar->setStyleSheet(QStringLiteral(
      "CMonitorToolBar{background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(107, 107, "
      "107, 255), stop:1 rgba(60, 60, 60, 255))}"));
  m_monitorBar->hide();

  m_toolBar = new CVToolBtnPanel(kSplits, int(std::size(kSplits)), this, kGridKind);
  m_toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_toolBar->setMaximumSize(65535, kToolBarHeight);
  m_toolBar->setObjectName(QStringLiteral("VToolBtnPanel"));

  m_sync = new QCheckBox(tr("SyncWndMode"), this);
  m_sync->setObjectName(QStringLiteral("SyncWndMode"));
  m_sync->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

  layout->addWidget(m_title, 0, 0, 1, 2);
  layout->addWidget(m_grid, 1, 0, 1, 2);
  layout->addWidget(m_toolBar, 2, 0);
  layout->addWidget(m_sync, 2, 1);

  m_overlay =
      new LoadingOverlay(this, Qt::Vertical, QStringLiteral("/image/loading_124_124.gif"), kLoadingSide);
  m_overlay->hideLoading();

  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  for (int i = 0; i < kWindows; ++i) m_labels << QString();

  m_splitTimer.setSingleShot(true);
  m_splitTimer.setInterval(kSplitAnswerMs);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(m_toolBar, &CVToolBtnPanel::changeWindowMode, this, &CDecoderDisplayBox::changePageNo);
  connect(m_grid, &CVideoWnd::sig_OnRightMouseClick, this, &CDecoderDisplayBox::onRightMenu);
  connect(logic, &CGlobalLogic::closeVideoRsp, this, &CDecoderDisplayBox::onVideoClosed);
  connect(m_grid, &CVideoWnd::sig_DoubleClickChangedWndType, this, &CDecoderDisplayBox::onShowModeChanged);
  connect(m_sync, &QCheckBox::clicked, this, &CDecoderDisplayBox::onSyncWndMode);
  connect(m_title, &CDialogTitle::closed, this, &CDecoderDisplayBox::onClosed);
  connect(logic, &CGlobalLogic::decoderSplitSet, this, &CDecoderDisplayBox::onSplitAnswer);
  connect(&m_splitTimer, &QTimer::timeout, this, &CDecoderDisplayBox::onSplitAnswerTimeout);
}

CDecoderDisplayBox::~CDecoderDisplayBox() {
  m_jobs.clear();
  if (m_worker) {
    m_worker->wait();
    delete m_worker;
  }
  // The windows' surfaces go with the grid below; after the facade (at
  // shut-down) the engine and its windows are gone.
  CGlobalLogic* logic = CGlobalLogic::existing();
  if (!logic) return;
  for (const int i : m_registered) logic->releasePlayWindow(kFirstWindow + i, m_grid->GetWndHandle(i), 0);
}

bool CDecoderDisplayBox::readDecoder(Kelm_DeviceInfo* info) const {
  *info = Kelm_DeviceInfo{};
  return CGlobalLogic::Instance()->getDeviceInfo(m_decoderId, info) == 1;
}

int CDecoderDisplayBox::totalChannels(const Kelm_DeviceInfo& info) const {
  return std::min(bounded(info.AnalogChan) + bounded(info.DigitalChan), CVideoWnd::kMaxWindows);
}

void CDecoderDisplayBox::registerWindows() {
  // Windows are made as the grid first needs them; each is registered once it exists.
  for (int i = 0; i < kWindows; ++i) {
    if (m_registered.count(i)) continue;
    void* handle = m_grid->GetWndHandle(i);
    if (!handle) continue;
    CGlobalLogic::Instance()->createPlayWindow(kFirstWindow + i, handle, 0);
    m_registered.insert(i);
  }
}

void CDecoderDisplayBox::setLabel(int index, const QString& text) {
  if (index < 0 || index >= kWindows) return;
  m_labels[index] = text;
  if (void* handle = m_grid->GetWndHandle(index)) m_grid->SetWndMessage(handle, text);
}

QString CDecoderDisplayBox::windowLabel(int index) const { return m_labels.value(index); }

bool CDecoderDisplayBox::setDecoder(int decoderId) {
  m_decoderId = decoderId;
  Kelm_DeviceInfo info;
  if (!readDecoder(&info)) {
    FancyMessageBox::showMessage(
        tr("The device's id is not existing!Please delete this PreProgram and add the device again!"));
    return false;
  }
  m_analog = bounded(info.AnalogChan);
  const int split = DCR::splitFor(totalChannels(info));
  for (int i = 0; i < kWindows; ++i) setLabel(i, QString());
  CGlobalLogic* logic = CGlobalLogic::Instance();
  runJob({[logic, decoderId](unsigned char* record) {
            return logic->getDeviceConfigV2(decoderId, -1, DCR::kCommand,
                                            reinterpret_cast<DIGIT_CHANNEL_CONFIG_INFO*>(record), DCR::kSize,
                                            -1);
          },
          [this, decoderId](int result, Record record) {
            if (decoderId != m_decoderId) return;
            if (result <= 0) {
              FancyMessageBox::showMessage(tr("Get digital channel config failed."));
              hide();
              return;
            }
            m_record = std::move(record);
            showLabels();
          }});
  changePageNo(split);
  return true;
}

void CDecoderDisplayBox::showLabels() {
  for (int i = 0; i < m_split; ++i) {
    const DCR::Label label = DCR::labelFor(m_record.get(), i, m_analog);
    switch (label.kind) {
      case DCR::LabelKind::Analog: setLabel(i, tr("Analog Channel")); break;
      case DCR::LabelKind::NotConfigured: setLabel(i, tr("Not Configured")); break;
      case DCR::LabelKind::Bound: setLabel(i, DCR::boundText(label.address, label.channel)); break;
      case DCR::LabelKind::TourConfigured: setLabel(i, tr("Tour Configured")); break;
      case DCR::LabelKind::UnEnable: setLabel(i, tr("UnEnable")); break;
    }
  }
}

void CDecoderDisplayBox::showSplit(int count) {
  const int before = m_split;
  m_split = count;
  m_grid->SetShowWndNum(count);
  registerWindows();
  // Windows shown for the first time get the labels they have.
  for (int i = 0; i < count; ++i)
    if (void* handle = m_grid->GetWndHandle(i)) m_grid->SetWndMessage(handle, m_labels.value(i));
  if (count > before && m_record) showLabels();
}

bool CDecoderDisplayBox::requestSplit(int split, int count, int windowIndex) {
  SplitRequest& request = m_splitRequests.emplace_back();
  request.device = m_decoderId;
  request.split = split;
  if (CGlobalLogic::Instance()->setDecoderDisplaySplit(
          m_decoderId, count, readscratch::fresh(CGlobalLogic::kDecoderSplitBytes), windowIndex) < 0) {
    m_splitRequests.pop_back();
    return false;
  }
  m_splitTimer.start();
  return true;
}

void CDecoderDisplayBox::sendSplit(int count, int windowIndex) {
  if (!requestSplit(count, count, windowIndex))
    FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
}

void CDecoderDisplayBox::changePageNo(int count) {
  Kelm_DeviceInfo info;
  if (!readDecoder(&info)) return;
  if (!DCR::splitAllowed(count, totalChannels(info))) return;
  if (m_sync->isChecked()) {
    sendSplit(count, -1);
  } else {
    showSplit(count);
  }
}

void CDecoderDisplayBox::onSplitAnswer(int device, int result) {
  const auto found = std::find_if(m_splitRequests.begin(), m_splitRequests.end(),
                                  [device](const SplitRequest& r) { return r.device == device; });
  if (found == m_splitRequests.end()) return;
  const SplitRequest answered = *found;
  m_splitRequests.erase(found);
  if (std::none_of(m_splitRequests.begin(), m_splitRequests.end(),
                   [](const SplitRequest& r) { return !r.givenUp; }))
    m_splitTimer.stop();
  if (answered.givenUp || answered.split == 0 || answered.device != m_decoderId) return;
  if (result < 0) {
    FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
    return;
  }
  showSplit(answered.split);
}

void CDecoderDisplayBox::onSplitAnswerTimeout() {
  // The records stay until their answers come: the engine may still read them.
  bool splitLost = false;
  for (SplitRequest& r : m_splitRequests) {
    if (!r.givenUp && r.split != 0 && r.device == m_decoderId) splitLost = true;
    r.givenUp = true;
  }
  if (splitLost)
    FancyMessageBox::showMessage(tr("The configuration failed! May the device not support this split."));
}

void CDecoderDisplayBox::onSyncWndMode(bool checked) {
  if (checked) sendSplit(m_split, -1);
}

void CDecoderDisplayBox::onShowModeChanged(void* hWnd, int mode) {
  int index = m_grid->GetWndIndex(hWnd);
  if (index < 0) return;
  // Modes 0 and 4 are the split view; any other shows that one window alone.
  if (mode == 0 || mode == 4) index = -1;
  if (m_sync->isChecked()) requestSplit(0, m_split, index);
}

void CDecoderDisplayBox::onRightMenu(void* hWnd) {
  const int index = m_grid->GetWndIndex(hWnd);
  if (index < 0) return;
  m_grid->SetActiveWnd(index);
  if (!m_menu) {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("DecoderWindowMenu"));
    connect(m_menu, &QMenu::triggered, this, &CDecoderDisplayBox::onRightAction);
  }
  m_menu->clear();
  int state = 0;
  if (CGlobalLogic::Instance()->getPlayStatus(kFirstWindow + index, &state) == 1 && state == 1) {
    m_menu->addAction(tr("Close Window"))->setData(int(CloseWindow));
  } else {
    m_menu->addAction(tr("Preview"))->setData(int(Preview));
  }
  m_menu->addSeparator();
  m_menu->addAction(tr("Close All Windows"))->setData(int(CloseAllWindows));
  m_menu->exec(QCursor::pos());
}

void CDecoderDisplayBox::onRightAction(QAction* action) {
  if (!action) return;
  const int index = m_grid->GetWndIndex(m_grid->GetActiveWnd());
  CGlobalLogic* logic = CGlobalLogic::Instance();
  switch (action->data().toInt()) {
    case Preview:
      if (index >= 0) logic->startPreview(m_decoderId, index, kFirstWindow + index, 0);
      break;
    case CloseWindow:
      if (index >= 0) logic->stopPreviewByWnd(kFirstWindow + index, 0);
      break;
    case CloseAllWindows: stopAll(); break;
    default: break;
  }
}

void CDecoderDisplayBox::onVideoClosed(int window) {
  if (window < kFirstWindow || window >= kFirstWindow + kWindows) return;
  const int index = window - kFirstWindow;
  void* handle = m_grid->GetWndHandle(index);
  if (!handle) return;
  m_grid->UpdateWnd(handle);
  emit windowRepainted(index);
}

void CDecoderDisplayBox::stopAll() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int i = 0; i < kWindows; ++i) logic->stopPreviewByWnd(kFirstWindow + i, 0);
}

void CDecoderDisplayBox::onClosed() { stopAll(); }

void CDecoderDisplayBox::closeEvent(QCloseEvent* event) {
  // The page keeps the box: a close only stops the previews and hides it.
  stopAll();
  event->accept();
}

void CDecoderDisplayBox::hideEvent(QHideEvent*) {}

void CDecoderDisplayBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  m_overlay->setGeometry(rect());
}

void* CDecoderDisplayBox::handleOf(QObject* surface) const {
  const QMap<void*, CVideoWidget*> windows = m_grid->GetWndMap();
  for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
    if (it.value() && it.value()->cell() && it.value()->cell()->surface() == surface) return it.key();
  }
  return nullptr;
}

bool CDecoderDisplayBox::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: event->accept(); return true;
    case QEvent::Drop: dropOnWindow(handleOf(watched), static_cast<QDropEvent*>(event)); return false;
    default: return QFrame::eventFilter(watched, event);
  }
}

void CDecoderDisplayBox::dropOnWindow(void* hWnd, QDropEvent* event) {
  if (!event || !ModelDragRecords::hasRecords(event->mimeData())) return;
  for (const ModelDragRecords::Roles& record : ModelDragRecords::decode(event->mimeData())) {
    if (record.value(TreeDeviceTypeRole).toInt() == kCameraType) {
      event->setDropAction(Qt::IgnoreAction);
      event->accept();
      bindChannel(hWnd, record.value(IdRole).toInt(), 0);
    } else if (record.value(ItemKindRole).toInt() == ChannelItem) {
      event->setDropAction(Qt::IgnoreAction);
      event->accept();
      bindChannel(hWnd, record.value(DeviceRole).toInt(), record.value(IdRole).toInt());
    }
  }
}

void CDecoderDisplayBox::bindChannel(void* hWnd, int deviceId, int channel) {
  Kelm_DeviceInfo decoder;
  if (!readDecoder(&decoder)) return;
  const int index = hWnd ? m_grid->GetWndIndex(hWnd) : -1;
  const int analog = bounded(decoder.AnalogChan);
  if (index < 0 || index >= totalChannels(decoder)) {
    FancyMessageBox::showMessage(tr("Set channel failed, check channel is exist."));
    return;
  }
  if (index < analog) {
    FancyMessageBox::showMessage(tr("This channel is an analog channel."));
    return;
  }
  Kelm_DeviceInfo source{};
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (logic->getDeviceInfo(deviceId, &source) != 1 || source.LoginHandle <= 0) {
    FancyMessageBox::showMessage(tr("The device is not Online."));
    return;
  }
  if (channel < 0 || channel >= source.AnalogChan) {
    FancyMessageBox::showMessage(tr("Digital channel can not set."));
    return;
  }
  const int k = index - analog;
  const int decoderId = m_decoderId;
  const QString text = DCR::boundText(
      QString::fromUtf8(source.Address, qsizetype(qstrnlen(source.Address, sizeof source.Address))),
      qint64(channel) + 1);
  runJob({[logic, decoderId, k, source, channel](unsigned char* record) {
            auto* r = reinterpret_cast<DIGIT_CHANNEL_CONFIG_INFO*>(record);
            // The engine reads the whole record whatever channel is named.
            const int read = logic->getDeviceConfigV2(decoderId, k, DCR::kCommand, r, DCR::kSize, -1);
            if (read < 0) return read;
            DCR::bind(record, k, source, channel);
            return logic->setDeviceConfigV2(decoderId, k, DCR::kCommand, r, DCR::kSize);
          },
          [this, decoderId, index, text](int result, Record record) {
            if (result < 0) {
              FancyMessageBox::showMessage(tr("set channel failed"));
              return;
            }
            if (decoderId != m_decoderId) return;
            m_record = std::move(record);
            setLabel(index, text);
          }});
}

void CDecoderDisplayBox::runJob(Job job) {
  m_jobs.push_back(std::move(job));
  if (!m_worker) startNext();
}

void CDecoderDisplayBox::startNext() {
  if (m_jobs.empty()) {
    m_overlay->hideLoading();
    return;
  }
  Job job = std::move(m_jobs.front());
  m_jobs.pop_front();
  struct State {
    // The engine fills the whole record; nothing reads it after a failed read.
    Record record{new unsigned char[DCR::kSize]};
    int result = -1;
  };
  auto state = std::make_shared<State>();
  m_worker =
      QThread::create([state, work = std::move(job.work)] { state->result = work(state->record.get()); });
  connect(m_worker, &QThread::finished, this, [this, state, done = std::move(job.done)] {
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    done(state->result, std::move(state->record));
    emit recordJobDone(state->result);
    startNext();
  });
  m_overlay->setGeometry(rect());
  m_overlay->showLoading();
  m_worker->start();
}
