// The live page's preview control: opening and closing video within the
// memory budget, the stream choice, device and group opens, drags, swaps,
// the motion-region outline of a new channel and the window buttons' slots.
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "DeviceStoreReads.h"
#include "LivePreviewRules.h"
#include "LiveViewLog.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/ReadScratch.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/status/CSystemState.h"

namespace {
// A login by cloud serial that the device SDK answered with its "no direct
// connection" code carries only the sub stream.
constexpr int kCloudSerialLogin = 2;

bool subStreamOnly(const Kelm_DeviceInfo& device) {
  return device.LoginType == kCloudSerialLogin && device.LoginFlag == 0;
}

std::function<void(const QString&)>& folderOpener() {
  static std::function<void(const QString&)> opener;
  return opener;
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }
}  // namespace

void CRealPlayWidget::setFolderOpener(std::function<void(const QString& folder)> opener) {
  folderOpener() = std::move(opener);
}

int CRealPlayWidget::workingSetMb() const { return m_systemState->getProcessMemoryMB(); }

int CRealPlayWidget::motionRequestType() const { return LivePreview::kMotionRequestBase + m_pageIndex; }

int CRealPlayWidget::chooseStream(int stream, int nSource) const {
  if (nSource == 1) return stream;
  if (!CMainIni::autoStream(false)) return stream;
  return LivePreview::streamBySplit(getWindowMode(), m_currentPlayWnd == m_firstWnd);
}

void CRealPlayWidget::onRealPlay(long deviceId, int channel, int stream, int nSource) {
  if (LivePreview::refusesOpen(workingSetMb())) {
    FancyMessageBox::showMessage(tr("Memory Not Enough !"));
    return;
  }
  const int chosen = chooseStream(stream, nSource);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->stopPreview(int(deviceId), channel);
  logic->startPreview(int(deviceId), channel, m_currentPlayWnd, chosen);
  m_display->setRegionRect(m_currentPlayWnd, 0, 0, 0, 0);
  requestMotionOutline(deviceId, channel, m_currentPlayWnd);
}

void CRealPlayWidget::onStopRealPlay(long deviceId, int channel) {
  CGlobalLogic::Instance()->stopPreview(int(deviceId), channel);
}

void CRealPlayWidget::onStopVideo(int wndNo) {
  setCurrentPlayWnd(wndNo);
  CGlobalLogic::Instance()->stopPreviewByWnd(m_currentPlayWnd, 0);
}

void CRealPlayWidget::onStopDevice(long deviceId) {
  CGlobalLogic::Instance()->stopDevicePreview(int(deviceId));
}

// ---- Motion-region outline -------------------------------------------------------

void CRealPlayWidget::requestMotionOutline(long deviceId, int channel, int wndNo) {
  dropStaleMotionRequests();
  MotionRequest request;
  request.wndNo = wndNo;
  request.sentMs = nowMs();
  const int sent = CGlobalLogic::Instance()->getDeviceConfig(
      int(deviceId), channel, motionRequestType(), readscratch::fresh(LivePreview::kMotionRecordSize),
      LivePreview::kMotionRecordSize, -1);
  if (sent < 1) {
    // No answer will come: move on as a failed answer would.
    m_display->activeNext();
    return;
  }
  m_motionRequests[MotionKey(int(deviceId), channel)].push_back(std::move(request));
}

void CRealPlayWidget::dropStaleMotionRequests() {
  const qint64 oldest = nowMs() - kRequestBufferLifetimeMs;
  for (auto it = m_motionRequests.begin(); it != m_motionRequests.end();) {
    std::deque<MotionRequest>& queue = it->second;
    while (!queue.empty() && queue.front().sentMs < oldest) queue.pop_front();
    it = queue.empty() ? m_motionRequests.erase(it) : std::next(it);
  }
}

int CRealPlayWidget::pendingMotionRequests() const {
  int pending = 0;
  for (const auto& [key, queue] : m_motionRequests) pending += int(queue.size());
  return pending;
}

void CRealPlayWidget::onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record, int size,
                                     int result) {
  if (type != motionRequestType()) return;
  const auto found = m_motionRequests.find(MotionKey(deviceId, channel));
  if (found == m_motionRequests.end()) return;  // not asked by this page, or long given up
  const int wndNo = found->second.front().wndNo;
  found->second.pop_front();
  if (found->second.empty()) m_motionRequests.erase(found);

  std::optional<QRect> outline;
  if (result >= 1 && size == LivePreview::kMotionRecordSize)
    outline = PictureRegion::motionOutline(record, channel);
  else if (result >= 1)
    qCWarning(lcLiveView) << "motion record of" << deviceId << channel << "has" << size
                          << "bytes; no outline";
  if (outline && !outline->isEmpty())
    m_display->setRegionRect(wndNo, outline->x(), outline->y(), outline->width(), outline->height());
  else
    m_display->setRegionRect(wndNo, 0, 0, 0, 0);
  m_display->activeNext();
}

// ---- Device, group and automatic opens -----------------------------------------

int CRealPlayWidget::windowsSpanned(long deviceId, int from, int channels) const {
  CGlobalData* data = CGlobalData::Instance();
  int window = from;
  for (int placed = 0; placed < channels && window < m_firstWnd + kWindows; ++window) {
    const std::optional<WindowPlayInfo> play = data->playInfoByWnd(window);
    if (!play || play->deviceId == deviceId) ++placed;
  }
  return window - from;
}

void CRealPlayWidget::onPlayDevice(long deviceId, int stream, int Type) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int current = m_currentPlayWnd;
  int split = getWindowMode();
  const int available = logic->availableChannelCount(int(deviceId));
  const bool automatic = Type != 0;
  const int playing = getPlayWndNo();
  qCInfo(lcLiveView) << "______________nCurrentPlayCount__________" << playing;

  // The budget first: an open that starts nothing leaves the split as it is.
  int budget = 0;
  if (automatic) {
    budget = LivePreview::autoOpenBudget(playing);
    if (budget < 1) return;
  } else {
    budget = LivePreview::deviceBudget(workingSetMb(), stream);
  }
  int count = available;
  if (budget < available) {
    count = budget;
    FancyMessageBox::showMessage(
        tr("The remaining memory is not enough to open all channels of the device!"));
  }
  qCInfo(lcLiveView) << "onPlayDevice stream:" << stream << "nCurrentPlayCount " << playing
                     << " SupportNum : " << budget << "TotalChannelNum" << available;

  // The automatic open never takes a window that plays another device: it
  // passes over them, and the split grows to show where the channels it
  // opens go.
  if (count >= 1) {
    const int span = automatic ? windowsSpanned(deviceId, current, count) : count;
    if (span + current >= split + m_firstWnd) {
      emit emitChangeWindowMode(LivePreview::splitAtLeast(span + current - m_firstWnd));
      split = getWindowMode();
    }
  }

  logic->stopDevicePreview(int(deviceId));
  int end = current;
  if (count >= 1)
    logic->startDevicePreview(int(deviceId), current, split, count, stream, m_firstWnd, automatic, &end);
  // The next open goes after the opened channels, or back to the page's
  // first window when they end at the last shown one.
  if (end < m_firstWnd + split)
    setCurrentPlayWnd(end);
  else
    setCurrentPlayWnd(m_firstWnd);
}

void CRealPlayWidget::onAutoRealPlayByGroup(long groupId, int stream) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (const Kelm_DeviceInfo& device : DeviceStoreReads::groupDevices(*logic, int(groupId))) {
    // A cloud device without a direct connection has no main stream to give.
    if (stream == LivePreview::kMainStream && subStreamOnly(device)) continue;
    m_groupQueue.push_back({device.ID, stream});
  }
  if (!m_groupTimer->isActive()) openNextGroupDevice();
}

void CRealPlayWidget::openNextGroupDevice() {
  if (m_groupQueue.empty()) {
    m_groupTimer->stop();
    return;
  }
  const GroupOpen next = m_groupQueue.front();
  m_groupQueue.pop_front();
  Kelm_DeviceInfo device;
  // The login may have changed since the group was read: ask again.
  if (CGlobalLogic::Instance()->getDeviceInfo(int(next.deviceId), &device) > 0 && device.LoginHandle > 0)
    onPlayDevice(next.deviceId, next.stream, 0);
  // Offline devices take their turn too, keeping the spacing of the rest.
  if (m_groupQueue.empty())
    m_groupTimer->stop();
  else if (!m_groupTimer->isActive())
    m_groupTimer->start();
}

void CRealPlayWidget::onAutoRealPlayDevice() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  setCurrentPlayWnd(m_firstWnd);
  for (const Kelm_DeviceGroupInfo& group : DeviceStoreReads::allGroups(*logic)) {
    for (const Kelm_DeviceInfo& device : DeviceStoreReads::groupDevices(*logic, group.ID))
      if (device.LoginHandle > 0) onPlayDevice(device.ID, LivePreview::kMainStream, 0);
  }
}

void CRealPlayWidget::onAutoRealPlayDevice(long deviceId) {
  // A device that logs in opens once, in the first live view: an open first
  // stops the device's previews everywhere, so a second page answering too
  // took the video from the first and opened the device twice.
  if (!answersAutomaticOpen()) return;
  onPlayDevice(deviceId, LivePreview::kSubStream, 1);
}

// ---- Drags and swaps ---------------------------------------------------------------

void CRealPlayWidget::onOpenVideoByDrag(long deviceId, int channel, int wndNo) {
  if (LivePreview::refusesOpen(workingSetMb())) {
    FancyMessageBox::showMessage(tr("Memory Not Enough !"));
    return;
  }
  if (wndNo < m_firstWnd || wndNo >= m_firstWnd + kWindows) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo device;
  if (logic->getDeviceInfo(int(deviceId), &device) <= 0) return;
  const int stream = subStreamOnly(device) ? LivePreview::kSubStream : LivePreview::kMainStream;
  logic->stopPreview(int(deviceId), channel);
  logic->startPreview(int(deviceId), channel, wndNo, stream);
}

void CRealPlayWidget::onChangeWindow(int srcWndNo, int dstWndNo) {
  if (srcWndNo == dstWndNo) return;
  // The source window comes from drag data any program may offer: only this
  // page's windows trade places.
  const auto ours = [this](int wndNo) { return wndNo >= m_firstWnd && wndNo < m_firstWnd + kWindows; };
  if (!ours(srcWndNo) || !ours(dstWndNo)) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CGlobalData* data = CGlobalData::Instance();
  const auto source = data->playInfoByWnd(srcWndNo);
  const auto target = data->playInfoByWnd(dstWndNo);
  logic->stopPreviewByWnd(srcWndNo, 0);
  logic->stopPreviewByWnd(dstWndNo, 0);
  if (source) logic->startPreview(source->deviceId, source->channel, dstWndNo, source->streamType);
  if (target) logic->startPreview(target->deviceId, target->channel, srcWndNo, target->streamType);
}

// ---- Window buttons ----------------------------------------------------------------

void CRealPlayWidget::onCapture(int index) {
  if (index < 0) return;
  setCurrentPlayWnd(m_firstWnd + index);
  CGlobalLogic::Instance()->captureByWnd(m_currentPlayWnd, 0, QString());
}

void CRealPlayWidget::onStartRecord(int index) {
  if (index < 0) return;
  setCurrentPlayWnd(m_firstWnd + index);
  CGlobalLogic::Instance()->startManualRecord(m_currentPlayWnd);
}

void CRealPlayWidget::onStopRecord(int index) {
  if (index < 0) return;
  setCurrentPlayWnd(m_firstWnd + index);
  CGlobalLogic::Instance()->stopManualRecord(m_currentPlayWnd);
}

void CRealPlayWidget::onOpenSound(int index) {
  if (index < 0) return;
  setCurrentPlayWnd(m_firstWnd + index);
  CGlobalLogic::Instance()->openSound(m_currentPlayWnd);
}

void CRealPlayWidget::onCloseSound(int index) {
  if (index < 0) return;
  setCurrentPlayWnd(m_firstWnd + index);
  CGlobalLogic::Instance()->closeSound(m_currentPlayWnd);
}

void CRealPlayWidget::onUpdateRecordStatus(long deviceId, int channel, int wndNo, bool recording) {
  Q_UNUSED(deviceId);
  Q_UNUSED(channel);
  const int index = wndNo - m_firstWnd;
  if (index >= 0 && index < kWindows) m_display->setRecordState(index, recording);
}

void CRealPlayWidget::onShowRecordFilePath(long deviceId, int channel, int wndNo, const QString& path) {
  Q_UNUSED(deviceId);
  Q_UNUSED(channel);
  // Every live page hears of every recording: the page of its window tells.
  if (wndNo < m_firstWnd || wndNo >= m_firstWnd + kWindows) return;
  if (m_display->isFullScreen()) return;
  CMessageDlg notice(this, tr("Record Stop"), path, false, tr("Browse"));
  if (notice.exec() != QDialog::Accepted) return;
  const QString folder = QFileInfo(path).absolutePath();
  if (folderOpener())
    folderOpener()(folder);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
