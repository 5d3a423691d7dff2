// Live view, talk, capture, recording and PTZ. The preview calls keep the
// run-time list of playing windows in step with what the engine was asked
// to show; it is what reopens previews after a reconnect.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "CGlobalLogic.h"
#include "DeviceStoreReads.h"
#include "FacadeLog.h"
#include "IFacadeSettings.h"
#include "IRunTimeData.h"
#include "KelmChannelCounts.h"

namespace {

// Pause between the start requests of one device's channels, so the engine
// and the devices are not asked for every stream at once.
constexpr unsigned long kChannelStartPauseMs = 10;
// Alarm recordings that a page starts by hand run this long.
constexpr int kManualAlarmRecordSeconds = 15;
// Folder buffers the engine fills.
constexpr int kFolderBufferBytes = 512;
// The stop source of a close that is not the engine's own (a device drop is 1).
constexpr int kStopByOperator = 0;

}  // namespace

int CGlobalLogic::createPlayWindow(int window, void* surface, int kind) {
  if (surface)
    m_givenSurfaces.insert({kind, window}, surface);
  else
    m_givenSurfaces.remove({kind, window});
  return m_engine.CreatePlayWindow(window, surface, kind);
}

void CGlobalLogic::releasePlayWindow(int window, void* surface, int kind) {
  if (surface && m_givenSurfaces.value({kind, window}) == surface) createPlayWindow(window, nullptr, kind);
}

int CGlobalLogic::getWndChannelInfo(int window, int* device, int* channel) {
  return m_engine.GetWndChannelInfo(window, device, channel);
}

bool CGlobalLogic::isWindowPlaying(int window) { return m_engine.IsWindowPlaying(window); }

bool CGlobalLogic::displayRegion(int window, int left, int top, int right, int bottom, int width, int height,
                                 bool enable) {
  return m_engine.DisplayRegion(window, left, top, right, bottom, width, height, enable);
}

bool CGlobalLogic::getVideoSize(int window, int* width, int* height) {
  return m_engine.GetVideoSize(window, width, height);
}

int CGlobalLogic::startTalk(int device, int channel) { return m_engine.StartTalk(device, channel); }

int CGlobalLogic::stopTalk(int device, int channel) { return m_engine.StopTalk(device, channel); }

bool CGlobalLogic::openTalk(intptr_t value, bool open) { return m_engine.OpenTalk(value, open); }

bool CGlobalLogic::openAudioRecord(PcmDataCallback callback, int bitsPerSample, int sampleRate,
                                   int blockLength, const AudioCaptureFormat* format, void* user,
                                   int vendor) {
  return m_engine.OpenAudioRecord(callback, bitsPerSample, sampleRate, blockLength, format, user, vendor);
}

bool CGlobalLogic::closeAudioRecord(int vendor) { return m_engine.CloseAudioRecord(vendor); }

int CGlobalLogic::inputAudioData(int port, const char* data, int length) {
  return m_engine.InputAudioData(port, data, length);
}

bool CGlobalLogic::captureByWnd(int window, int value, const QString& path) {
  return m_engine.CaptureByWnd(window, value, path.toLocal8Bit().constData());
}

bool CGlobalLogic::isRecording(int window) { return m_engine.isRecording(window); }

int CGlobalLogic::stopDevAlarmRecord(int device, int channel, int alarmType, int value) {
  return m_engine.StopDevAlarmRecord(device, channel, alarmType, value);
}

int CGlobalLogic::openSound(int window) { return m_engine.OpenSound(window); }

int CGlobalLogic::closeSound(int window) { return m_engine.CloseSound(window); }

int CGlobalLogic::setColorInfo(int window, int colors[4]) {
  return colors ? m_engine.SetColorInfo(window, colors) : -1;
}

int CGlobalLogic::getColorInfo(int window, int colors[4]) {
  return colors ? m_engine.GetColorInfo(window, colors) : -1;
}

int CGlobalLogic::sendPTZCommand(int window, int command, int value, int param) {
  return m_engine.SendPTZCommand(window, command, value, param);
}

int CGlobalLogic::sendPTZCtrl(int device, int channel, int command, int parameter, int spare) {
  return m_engine.SendPTZCtrl(device, channel, command, parameter, spare);
}

int CGlobalLogic::setFluencylevel(int level) { return m_engine.SetFluencylevel(level); }

int CGlobalLogic::isSupportOpenGL() { return m_engine.IsSupportOpenGL(); }

int CGlobalLogic::stopAllRecord() { return m_engine.StopAllRecord(); }

int CGlobalLogic::getRecordSettings(LocalRecordSettings* settings) {
  return m_engine.GetRecordSettings(settings);
}

int CGlobalLogic::setRecordSettings(const LocalRecordSettings* settings) {
  return settings ? m_engine.SetRecordSettings(settings) : -1;
}

int CGlobalLogic::getRecordPlan(int window, WindowRecordPlan* plan) {
  return m_engine.GetRecordPlan(window, plan);
}

int CGlobalLogic::setRecordPlan(const WindowRecordPlan* plan) {
  return plan ? m_engine.SetRecordPlan(plan) : -1;
}

int CGlobalLogic::addRecordPlanDevice(const Kelm_RecordPlanDevice& device) {
  return m_engine.AddRecordPlanDevice(device);
}

int CGlobalLogic::removeRecordPlanDevice(const Kelm_RecordPlanDevice& device) {
  return m_engine.RemoveRecordPlanDevice(device);
}

int CGlobalLogic::addRecordPlanTime(const Kelm_RecordPlanTime* plan) {
  return m_engine.AddRecordPlanTime(plan);
}

int CGlobalLogic::removeRecordPlanTime(int device, int channel) {
  return m_engine.RemoveRecordPlanTime(device, channel);
}

int CGlobalLogic::getRecordPlanTimeByIDandChannel(Kelm_RecordPlanTime* plan, int device, int channel) {
  return m_engine.GetRecordPlanTimeByIDandChannel(plan, device, channel);
}

// ---- Previews and their bookkeeping --------------------------------------------

int CGlobalLogic::startPreview(int device, int channel, int window, int stream) {
  if (IRunTimeData* runTime = m_services.runTime) {
    runTime->removePlayInfoByWnd(window);
    runTime->addPlayInfo(device, channel, window, stream);
  }
  return openPreview(device, window, channel, stream, false);
}

int CGlobalLogic::openPreview(int device, int window, int channel, int stream, bool deviceOpen) {
  const int result = m_engine.StartPreview(device, window, channel, stream, deviceOpen);
  // A refusal at once brings no event of its own: the window says it here.
  if (result < 0) emit windowMessage(window, errorString(result));
  return result;
}

int CGlobalLogic::stopPreviewByWnd(int window, int source) {
  if (m_services.runTime) m_services.runTime->removePlayInfoByWnd(window);
  // A window the operator closes has nothing left to say.
  if (source == kStopByOperator) emit windowMessage(window, QString());
  return m_engine.StopPreviewByWnd(window, source);
}

int CGlobalLogic::stopPreview(int device, int channel) {
  if (m_services.runTime) m_services.runTime->removePlayInfoByChannel(device, channel);
  return m_engine.StopPreview(device, channel);
}

int CGlobalLogic::stopDevicePreview(int device) {
  Kelm_DeviceInfo record;
  std::memset(&record, 0, sizeof record);
  const int read = m_engine.GetDeviceInfo(device, &record);
  if (read <= 0) return read;
  for (int channel = 0; channel < Kelm_ChannelTotal(record); ++channel) stopPreview(device, channel);
  return read;
}

int CGlobalLogic::startDevicePreview(int device, int firstWindow, int rangeStart, int maxCount, int stream,
                                     int rangeLength, bool spareOtherDevices, int* endWindow) {
  if (endWindow) *endWindow = firstWindow;
  Kelm_DeviceInfo record;
  std::memset(&record, 0, sizeof record);
  const int read = m_engine.GetDeviceInfo(device, &record);
  if (read < 1) return read;
  const int limit = rangeStart + rangeLength;
  const int channels = Kelm_ChannelTotal(record);
  IRunTimeData* runTime = m_services.runTime;
  // The automatic open passes over windows that play another device.
  auto nextWindow = [&](int window) {
    IRunTimeData::PlayInfo play;
    while (spareOtherDevices && runTime && window < limit && runTime->playInfoByWnd(window, &play) &&
           play.device != device)
      ++window;
    return window;
  };

  // First pass: free the windows the channels will take. Stopping the
  // device's own previews never makes a window another device's, so the
  // windows passed over stay the same below.
  int window = nextWindow(firstWindow);
  int taken = 0;
  for (int channel = 0; channel < channels && window < limit && taken < maxCount; ++channel) {
    if (!isChannelOnline(device, channel)) continue;
    stopPreview(device, channel);
    IRunTimeData::PlayInfo play;
    if (runTime && runTime->playInfoByWnd(window, &play)) stopPreviewByWnd(window, 0);
    ++taken;
    window = nextWindow(window + 1);
  }

  // Second pass: open them, keeping what the engine shows until each opens.
  // The opens go kChannelStartPauseMs apart on single-shot timers, so the GUI
  // thread never sleeps; how many there are is known at once.
  std::vector<std::pair<int, int>> opens;  // window, channel
  window = nextWindow(firstWindow);
  for (int channel = 0; channel < channels && window < limit; ++channel) {
    if (!isChannelOnline(device, channel)) continue;
    if (runTime) {
      runTime->removePlayInfoByWnd(window);
      runTime->addPlayInfo(device, channel, window, stream);
    }
    opens.emplace_back(window, channel);
    window = nextWindow(window + 1);
    if (int(opens.size()) >= maxCount) break;
  }
  if (endWindow) *endWindow = opens.empty() ? firstWindow : opens.back().first + 1;
  for (size_t i = 0; i < opens.size(); ++i) {
    const auto [window, channel] = opens[i];
    auto open = [this, device, window = window, channel = channel, stream] {
      // A window that was given to something else meanwhile is left alone.
      IRunTimeData* data = m_services.runTime;
      IRunTimeData::PlayInfo play;
      if (data && !(data->playInfoByWnd(window, &play) && play.device == device && play.channel == channel))
        return;
      openPreview(device, window, channel, stream, true);
    };
    if (i == 0)
      open();
    else
      QTimer::singleShot(std::chrono::milliseconds(kChannelStartPauseMs * i), this, open);
  }
  return int(opens.size());
}

bool CGlobalLogic::resumeSavedWindow(int device, int channel, bool* started) {
  IRunTimeData* runTime = m_services.runTime;
  int window = 0;
  int stream = 0;
  if (!runTime || !runTime->isResumePreview() || !runTime->takeResumeInfo(device, channel, &window, &stream))
    return false;
  IRunTimeData::PlayInfo play;
  const bool known = runTime->playInfoByWnd(window, &play);
  const bool automatic = known && play.device == device && play.channel != channel;
  if (m_engine.IsWindowPlaying(window) && !automatic) return true;
  startPreview(device, channel, window, stream);
  *started = true;
  return true;
}

void CGlobalLogic::resumeConnectedDevices() {
  IRunTimeData* runTime = m_services.runTime;
  if (!runTime || !runTime->isResumePreview()) return;
  for (const Kelm_DeviceGroupInfo& group : DeviceStoreReads::allGroups(*this)) {
    for (const Kelm_DeviceInfo& stored : DeviceStoreReads::groupDevices(*this, group.ID)) {
      Kelm_DeviceInfo record;
      const int channels = channelCount(stored.ID, &record);
      bool resumed = false;
      for (int channel = 0; channel < channels; ++channel)
        if (isChannelOnline(stored.ID, channel)) resumeSavedWindow(stored.ID, channel, &resumed);
      // The automatic open still to come (the tree's, on the device's first
      // status answer) leaves these windows as they are.
      if (resumed) m_reopenedOnReturn.insert(stored.ID);
    }
  }
}

void CGlobalLogic::notifyAutoRealPlay(int device) {
  if (m_reopenedOnReturn.contains(device)) {
    qCDebug(lcFacade) << "device" << device << "kept its reopened windows: no automatic open";
    return;
  }
  emit autoRealPlay(device);
}

void CGlobalLogic::notifyCloseAllVideo(int page) { emit closeAllVideoByClose(page); }

int CGlobalLogic::notifyAiFaceInfo(int count, const Kelm_AIFaceInfo_CV_Face* faces,
                                   const unsigned char* picture, int width, int height) {
  // The worker's buffers stay the worker's: the signal carries copies.
  QVector<Kelm_AIFaceInfo_CV_Face> copies;
  if (faces && count > 0)
    copies = QVector<Kelm_AIFaceInfo_CV_Face>(faces, faces + std::min(count, kMaxFaces));
  QByteArray pixels;
  const qint64 bytes = qint64(width) * height * 3;
  // A picture larger than a 16-megapixel frame is not a face picture.
  constexpr qint64 kMaxPictureBytes = 16LL * 1024 * 1024 * 3;
  if (picture && width > 0 && height > 0 && bytes <= kMaxPictureBytes) {
    pixels = QByteArray(reinterpret_cast<const char*>(picture), qsizetype(bytes));
  }
  emit emitSetAiFaceInfo(count, copies, pixels, width, height);
  return 0;
}

bool CGlobalLogic::captureByChannel(int device, int channel, int value, int option, const QString& path) {
  const QByteArray file = path.toLocal8Bit();
  return m_engine.CaptureByChannel(device, channel, value, file.isEmpty() ? nullptr : file.constData(),
                                   option);
}

int CGlobalLogic::setCapturePath(const QString& folder) {
  return m_engine.SetCapturePath(folder.toLocal8Bit().constData());
}

QString CGlobalLogic::getCapturePath() {
  char buffer[kFolderBufferBytes] = {};
  m_engine.GetCapturePath(buffer, kFolderBufferBytes);
  return QString::fromLocal8Bit(buffer, qsizetype(strnlen(buffer, kFolderBufferBytes)));
}

int CGlobalLogic::setFishEyeMode(int window, int mode) {
  int32_t device = 0;
  int channel = 0;
  m_engine.GetWndChannelInfo(window, &device, &channel);
  return m_engine.SetFishEyeMode(device, channel, mode);
}

int CGlobalLogic::registerAllCallback(int kind, KelmDrawCallback function, void* user, int index) {
  return m_engine.RegisterAllCallback(kind, index, function, user);
}

bool CGlobalLogic::setPlayRenderStatus(int window, int value, bool flag) {
  return m_engine.SetPlayRenderStatus(window, value, flag);
}

// ---- Local recording ----------------------------------------------------------

int CGlobalLogic::startManualRecord(int window) {
  WindowRecordPlan plan = Kelm_DefaultWindowRecordPlan();
  m_engine.GetRecordPlan(window, &plan);
  plan.Wnd = window;
  plan.Enable = 1;
  return m_engine.SetRecordPlan(&plan);
}

int CGlobalLogic::stopManualRecord(int window) {
  WindowRecordPlan plan = Kelm_DefaultWindowRecordPlan();
  m_engine.GetRecordPlan(window, &plan);
  plan.Wnd = window;
  plan.Enable = 0;
  return m_engine.SetRecordPlan(&plan);
}

int CGlobalLogic::switchManualRecord(int window) {
  return m_engine.isRecording(window) ? stopManualRecord(window) : startManualRecord(window);
}

int CGlobalLogic::switchSound(int window) {
  if (!m_engine.isSounding(window)) return m_engine.OpenSound(window) > 0 ? 1 : 0;
  const int closed = m_engine.CloseSound(window);
  return closed > 0 ? 0 : closed;
}

int CGlobalLogic::startDevAlarmRecord(int device, int channel, int alarmType, int duration, int value) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const qint64 begin = now - m_settings->preRecordTime();
  return m_engine.StartDevAlarmRecord(device, channel, alarmType, int(begin), int(now + duration), value);
}

int CGlobalLogic::startAlarmRecord(int a, int b, int c) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const qint64 begin = now - m_settings->preRecordTime();
  return m_engine.StartAlarmRecord(a, b, c, int(begin), int(now + kManualAlarmRecordSeconds));
}

int CGlobalLogic::stopAlarmRecord(int a, int b, int c) { return m_engine.StopAlarmRecord(a, b, c, 0, 0); }

int CGlobalLogic::getAllRecordPlanDevices(Kelm_RecordPlanDevice* devices, int count, bool emitRecords) {
  const int n = std::clamp(m_engine.GetAllRecordPlanDevices(devices, count), 0, KELM_MAX_PLAN_CHANNELS);
  if (emitRecords && devices) {
    emit ClearReocrdPlanListModel();
    for (int i = 0; i < n; ++i) emit RecordPlanDevAdded(devices[i]);
  }
  return n;
}
