#include "CGlobalLogic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstring>

#include "AlarmSounds.h"
#include "CharClass.h"
#include "CoreFacadeSettings.h"
#include "CoreLogWriter.h"
#include "CoreRunTimeData.h"
#include "EngineEventDispatcher.h"
#include "EventPayload.h"
#include "FacadeLog.h"
#include "FacadeTypes.h"
#include "IChannelStatus.h"
#include "IFacadeSettings.h"
#include "ILogWriter.h"
#include "IRunTimeData.h"
#include "Ipv6Text.h"
#include "KelmChannelCounts.h"
#include "LogEntry.h"
#include "ResultTexts.h"
#include "SoundEffectFactory.h"
#include "core/INotice.h"
#include "core/logs/CSqlLogManager.h"
#include "core/services/PageWorkers.h"
#include "core/settings/CMainIni.h"
#include "kelmbase/SerialWorker.h"

namespace {

// Size of the manual alarm-output record; its state word sits at byte 12.
constexpr int kAlarmOutRecordBytes = 528;
// Client type of the desktop program in the engine's start call.
constexpr int kDesktopClient = 0;
// How long a converted source file stays before it is deleted, so the player
// that just read it has let go of it.
constexpr int kConvertedFileGraceMs = 2000;
// Device kind whose channels the live view opens by itself after a reconnect.
constexpr int kAutoRealPlayDeviceType = 2;
// Stream type words of a real-play status.
constexpr int kMainStream = 0;
constexpr int kSubStream = 1;
constexpr int kStreamStopped = 2;
// Device status word of a device that came online.
constexpr int kDeviceOnline = 1;
// PTZ commands with a toast of their own.
constexpr int kPtzAddPoint = 17;
constexpr int kPtzDeletePoint = 18;
constexpr int kPtzDeleteTour = 30;
// Talk failure meaning the device has no talk.
constexpr int kTalkNotSupported = -4;
// The player's error for a PC without the audio device asked for.
constexpr int kNoAudioDevice = 8;
// Playback log kinds and stop-log states.
constexpr int kLocalPlayback = 0;
constexpr int kDevicePlayback = 1;
constexpr int kStopLogNone = 0;
constexpr int kStopLogDevice = 1;
constexpr int kStopLogLocal = 2;
// Position of a progress callback at the end of the stream.
constexpr int kEndPosition = -1;

std::mutex g_instanceMutex;
CGlobalLogic* g_instance = nullptr;
FacadeServices* g_installed = nullptr;
// Whether the instance feeds the application core's log database, which then
// goes after the facade (and so after the engine's last event).
bool g_ownsCoreLogs = false;

// The application core's own services: its settings store, log database and
// run-time data, with Qt Multimedia's alarm sounds.
FacadeServices coreServices() {
  static CoreFacadeSettings settings;
  static CoreLogWriter logs;
  static CoreRunTimeData runTime;
  FacadeServices services;
  services.settings = &settings;
  services.logs = &logs;
  services.runTime = &runTime;
  services.dataRoot = CMainIni::appDir();
  return services;
}

}  // namespace

CGlobalLogic* CGlobalLogic::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) {
    g_ownsCoreLogs = !g_installed;
    FacadeServices services = g_installed ? *g_installed : coreServices();
    // The program's alarm sounds, unless the services bring their own.
    static SoundEffectFactory s_soundEffects;
    if (!services.sounds) services.sounds = &s_soundEffects;
    g_instance = new CGlobalLogic(services);
  }
  return g_instance;
}

CGlobalLogic* CGlobalLogic::existing() {
  std::lock_guard lock(g_instanceMutex);
  return g_instance;
}

void CGlobalLogic::UnInstance() {
  // A worker still waiting for a device ends first: it holds this facade.
  PageWorkers::instance().joinAll();
  CGlobalLogic* instance = nullptr;
  bool ownsCoreLogs = false;
  {
    std::lock_guard lock(g_instanceMutex);
    std::swap(instance, g_instance);
    std::swap(ownsCoreLogs, g_ownsCoreLogs);
  }
  if (!instance) return;
  delete instance;
  // The writer drains its queue before it closes, so the last rows are kept.
  if (ownsCoreLogs) CSqlLogManager::UnInstance();
}

void CGlobalLogic::installServices(const FacadeServices& services) {
  std::lock_guard lock(g_instanceMutex);
  delete g_installed;
  g_installed = new FacadeServices(services);
}

CGlobalLogic::CGlobalLogic(const FacadeServices& services, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_engine(m_services.engine),
      m_defaultSettings(m_services.settings ? nullptr : new DefaultFacadeSettings),
      m_settings(m_services.settings ? m_services.settings : m_defaultSettings.get()),
      m_sounds(std::make_unique<AlarmSounds>(m_services.sounds, m_settings)),
      m_dispatcher(std::make_unique<EngineEventDispatcher>(*this)),
      m_removals(std::make_unique<kelmbase::SerialWorker>(kelmbase::SerialWorker::AtStop::DropQueued)),
      m_alarmOutRecord(kAlarmOutRecordBytes, '\0') {
  qCDebug(lcFacade) << "CGlobalLogic Create";
  FacadeTypes::registerAll();

  connect(this, &CGlobalLogic::deviceSubDisconnect, this, &CGlobalLogic::onDevSubDisconnect);
  connect(this, &CGlobalLogic::updateDeviceStatus, this, &CGlobalLogic::onUpdateDeviceStatus);
  connect(this, &CGlobalLogic::updateRealPlayStatus, this, &CGlobalLogic::onUpdateRealPlayStatus);
  connect(this, &CGlobalLogic::previewFailed, this, &CGlobalLogic::onPreviewFailed);
  connect(this, &CGlobalLogic::closeVideoByDeviceDisConnect, this,
          &CGlobalLogic::onCloseVideoByDeviceDisConnect);
  connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmInfo);
  // The linkage editor offers snapshots on alarm: this is what takes them.
  connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmCapture);
  connect(this, &CGlobalLogic::notifyRebootResult, this, &CGlobalLogic::onNotifyRebootResult);
  connect(this, &CGlobalLogic::notifyClearLogResult, this, &CGlobalLogic::onNotifyClearLogResult);
  connect(this, &CGlobalLogic::devAlarmOutResult, this, &CGlobalLogic::onDevAlarmOutResult);
  connect(this, &CGlobalLogic::emitRemoveConverFile, this, &CGlobalLogic::onRemoveConverFile,
          Qt::QueuedConnection);
  connect(this, &CGlobalLogic::openTalkFail, this, &CGlobalLogic::onOpenTalkFail);
  connect(this, &CGlobalLogic::updatePtzCtrResult, this, &CGlobalLogic::onUpdatePtzCtrResult);
  connect(this, &CGlobalLogic::exceedMaxChanelNum, this, &CGlobalLogic::onExceedMaxChanelNum);

  // Last, so that no event reaches a half-built facade.
  if (m_engine.Init) {
    m_engine.Init(0, &CGlobalLogic::onEngineEvent, this, kDesktopClient);
    m_engineStarted = true;
  }
}

CGlobalLogic::~CGlobalLogic() {
  // A removal under way ends within the engine's bound; those not begun are
  // dropped, and no answer is posted after this.
  m_removals->stop();
  m_sounds->stopAll();
  // No callback arrives once the engine has stopped.
  if (m_engineStarted && m_engine.UnInit) m_engine.UnInit();
  qCDebug(lcFacade) << "CGlobalLogic Destroy";
}

// ---- Callbacks ---------------------------------------------------------------

int CGlobalLogic::onEngineEvent(int category, int event, int a, int b, int c, intptr_t d, intptr_t e, int f,
                                void* user) {
  auto* logic = static_cast<CGlobalLogic*>(user);
  if (logic) logic->m_dispatcher->dispatch(EngineEvent{category, event, a, b, c, d, e, f});
  return 0;
}

void CGlobalLogic::onPlaybackProgress(int handle, int position, int total, int /*spare*/, void* user) {
  auto* logic = static_cast<CGlobalLogic*>(user);
  if (!logic) return;
  emit logic->playbackTimePos(handle, position, total);
  if (position == kEndPosition) logic->onPlaybackEnd();
}

void CGlobalLogic::notePlaybackEvent(int f) {
  std::lock_guard lock(m_playbackMutex);
  if (m_playback.state == kStopLogNone) m_playback.state = kStopLogDevice;
  if (f == 0) m_playback.state = kStopLogLocal;
}

void CGlobalLogic::onPlaybackEnd() {
  PlaybackLogState last;
  {
    std::lock_guard lock(m_playbackMutex);
    last = m_playback;
    if (m_playback.state == kStopLogDevice) m_playback.state = kStopLogNone;
  }
  if (last.state == kStopLogLocal) {
    logPlaybackOperation(last.device, last.channel, 1, kLocalPlayback);
  } else if (last.state == kStopLogDevice) {
    logPlaybackOperation(last.device, last.channel, 1, kDevicePlayback);
  }
}

// ---- Services ----------------------------------------------------------------

void CGlobalLogic::notice(const QString& text) {
  if (m_services.notice) {
    m_services.notice->showNotice(text);
  } else {
    qCInfo(lcFacade).noquote() << "notice:" << text;
  }
}

void CGlobalLogic::queueLog(const Kelm_LogInfo& entry) {
  if (!m_services.logs) return;
  if (m_services.logs->addLog(entry) < 0)
    qCWarning(lcFacade) << "CGlobalLogic::queueLog: log writer not running";
}

QString CGlobalLogic::currentUserName() const { return m_settings->currentUserName(); }

bool CGlobalLogic::isChannelOnline(int device, int channel) const {
  return !m_services.channels || m_services.channels->isChannelOnline(device, channel);
}

int CGlobalLogic::channelCount(int device, Kelm_DeviceInfo* record) {
  std::memset(record, 0, sizeof *record);
  const int result = m_engine.GetDeviceInfo(device, record);
  return result > 0 ? Kelm_ChannelTotal(*record) : 0;
}

int64_t CGlobalLogic::seconds(const QDateTime& time) { return time.isValid() ? time.toSecsSinceEpoch() : 0; }

// ---- Result texts and checks --------------------------------------------------

QString CGlobalLogic::errorString(int code) { return ResultTexts::errorString(code); }

QString CGlobalLogic::upgradeErrorString(int code) { return ResultTexts::upgradeErrorString(code); }

int CGlobalLogic::ipv6ToHex(char* buffer, size_t bufferSize, const QByteArray& text) {
  return Ipv6Text::toHex(buffer, bufferSize, text);
}

int CGlobalLogic::parseIpv6(const QByteArray& text, unsigned char out[16]) {
  Ipv6Text::Bytes bytes{};
  if (!out || !Ipv6Text::parse(text, bytes)) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return 1;
}

int CGlobalLogic::hexCommonPrefixBits(const QByteArray& a, const QByteArray& b) {
  return Ipv6Text::commonPrefixBits(a, b);
}

bool CGlobalLogic::checkCharClass(const QString& text, int mode) { return CharClass::check(text, mode); }

void CGlobalLogic::writeGlobalLog(const QByteArray& message) {
  QFile file(m_services.dataRoot + QStringLiteral("/ErrorLog/cgloballog.txt"));
  if (!file.open(QIODevice::Append)) return;
  file.write(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss")).toLocal8Bit());
  file.write(message);
}

// ---- Operation log entries ---------------------------------------------------

void CGlobalLogic::writeOperationLog(int subType, int device, int channel, const QByteArray& info,
                                     size_t infoLimit) {
  queueLog(LogEntry::operation(subType, device, channel, currentUserName(), info, infoLimit,
                               QDateTime::currentDateTime()));
}

void CGlobalLogic::logPlaybackOperation(int device, int channel, int stop, int kind) {
  if (device <= 0) return;
  {
    std::lock_guard lock(m_playbackMutex);
    m_playback.device = device;
    m_playback.channel = channel;
  }
  const int subType = stop == 0 ? kLogStartPlayback : stop == 1 ? kLogStopPlayback : 0;
  static const char* const kKinds[] = {"Local Playback", "Device Playback", "Unknow"};
  const QByteArray info = kind >= 0 && kind < 3 ? QByteArray(kKinds[kind]) : QByteArray();
  writeOperationLog(subType, device, channel, info, LogEntry::kShortInfo);
}

void CGlobalLogic::logPtzOperation(int device, int channel, int /*command*/, int /*result*/) {
  writeOperationLog(kLogPtzControl, device, channel, {}, LogEntry::kShortInfo);
}

void CGlobalLogic::logSoundOperation(int device, int channel, int state, int /*value*/) {
  const int subType = state == 0 ? kLogCloseSound : state == 1 ? kLogOpenSound : 0;
  writeOperationLog(subType, device, channel, {}, LogEntry::kShortInfo);
}

void CGlobalLogic::logVideoColorOperation(int device, int channel, int /*value*/) {
  writeOperationLog(kLogVideoColor, device, channel, {}, LogEntry::kShortInfo);
}

void CGlobalLogic::logLogin() {
  writeOperationLog(kLogLogin, -1, -1, {}, LogEntry::kShortInfo);
  if (m_services.logs) m_services.logs->setLogSavingDays(m_settings->logSavingDays(currentUserName()));
}

void CGlobalLogic::setLogSavingDays(int days) {
  if (m_services.logs) m_services.logs->setLogSavingDays(days);
}

void CGlobalLogic::logRemoveView(const QString& name) {
  const QString info = QStringLiteral("%1 : %2").arg(tr("View Name"), name);
  writeOperationLog(kLogRemoveView, -1, -1, info.toLocal8Bit(), LogEntry::kShortInfo);
}

void CGlobalLogic::logRecordOperation(int device, int channel, int subType, int /*value*/) {
  writeOperationLog(subType, device, channel, {}, LogEntry::kShortInfo);
}

// ---- Slots on the GUI thread -------------------------------------------------

void CGlobalLogic::onUpdateDeviceStatus(int device, int status) {
  if (status == kDeviceOnline) {
    emit deviceConnected(device);
    reconnectRealPlay(device);
  } else {
    emit deviceDisconected(device, status);
  }
  emit updateDeviceDisconnectStatus(device, status);
}

void CGlobalLogic::onDevSubDisconnect(int device, int channel) {
  IRunTimeData::PlayInfo play;
  if (!m_services.runTime || !m_services.runTime->playInfoByChannel(device, channel, &play)) return;
  startPreview(device, channel, play.window, play.stream);
  qCDebug(lcFacade) << "start real play window no =" << play.window;
}

void CGlobalLogic::onUpdateRealPlayStatus(int device, int channel, int status) {
  if (status == kMainStream || status == kSubStream) {
    emit realPlayStarted(device, channel, status);
    // Playing again: whatever the window said goes.
    IRunTimeData::PlayInfo play;
    if (m_services.runTime && m_services.runTime->playInfoByChannel(device, channel, &play))
      emit windowMessage(play.window, QString());
    const QByteArray info =
        QByteArray("Stream Type:") + (status == kMainStream ? "Main Stream" : "Sub Stream");
    writeOperationLog(kLogStartPreview, device, channel, info, LogEntry::kShortInfo);
  } else if (status == kStreamStopped) {
    emit realPlayStoped(device, channel);
    writeOperationLog(kLogStopPreview, device, channel, {}, LogEntry::kShortInfo);
  }
}

void CGlobalLogic::onCloseVideoByDeviceDisConnect(int device, int channel, int window, int stream) {
  stopPreviewByWnd(window, 1);
  if (m_services.runTime) m_services.runTime->addReconnectInfo(device, channel, window, stream);
  // The window waits for its device: it says so instead of looking unused.
  emit windowMessage(window, tr("Offline"));
}

void CGlobalLogic::onPreviewFailed(int device, int channel, int result) {
  IRunTimeData::PlayInfo play;
  if (!m_services.runTime || !m_services.runTime->playInfoByChannel(device, channel, &play)) return;
  emit windowMessage(play.window, errorString(result));
}

void CGlobalLogic::onAlarmInfo(Kelm_LogInfo alarm) {
  if (alarm.SubLogType != kAlarmMotion) {
    EventPayload::copyText(alarm.DeviceName, currentUserName().toLocal8Bit());
    queueLog(alarm);
  }
  m_sounds->onAlarm(alarm, m_services.runTime ? m_services.runTime->soundPath() : QString());
}

void CGlobalLogic::onAlarmCapture(Kelm_LogInfo alarm) {
  if (!AlarmSounds::isAlarmStart(alarm)) return;
  const int type = alarm.SubLogType;
  if (type < 0 || type >= KELM_ALARM_TYPE_COUNT) return;
  ChannelAlarmSettings settings = Kelm_DefaultChannelAlarmSettings();
  if (getDeviceAlarmSettingConfig(alarm.DeviceID, alarm.ChannelID, &settings) <= 0) return;
  const AlarmTypeSetting& entry = settings.Settings[type];
  if (!entry.Enable || !entry.CatchPicEnable) return;
  // The snapshots are spaced by the engine's own capture queue rather than by
  // sleeping on the GUI thread.
  for (int i = 0; i < entry.CatchPicNum; ++i) captureByChannel(alarm.DeviceID, alarm.ChannelID, 0, 0);
}

void CGlobalLogic::onNotifyRebootResult(int /*device*/, int result) {
  notice(result >= 1 ? tr("Reboot device success") : tr("Reboot error") + "," + errorString(result));
}

void CGlobalLogic::onNotifyClearLogResult(int /*device*/, int result) {
  notice(result >= 1 ? tr("Clear device log success")
                     : tr("Clear device log error") + "," + errorString(result));
}

void CGlobalLogic::onDevAlarmOutResult(int result) {
  notice(result >= 1 ? tr("Manual alarm success") : tr("Manual alarm failed") + "," + errorString(result));
}

int CGlobalLogic::onUpdateTalkStatus(int device, int channel, int status) {
  if (status == 0) writeOperationLog(kLogStopTalk, device, channel, {}, LogEntry::kShortInfo);
  if (status == 1) {
    writeOperationLog(kLogStartTalk, device, channel, {}, LogEntry::kShortInfo);
    // A talk that runs takes back what an earlier failed one said.
    showTalkMessage(device, channel, QString());
  }
  return status;
}

void CGlobalLogic::onOpenTalkFail(int device, int channel, int result, int captureError) {
  if (!m_services.runTime || !m_services.runTime->closeTalk(device)) return;
  notice(result == kTalkNotSupported ? tr("Not Support Talk") : tr("Open Talk Failed"));
  // Without a microphone the talk would go on silently wherever the device
  // plays: its windows say why it did not start.
  if (captureError != 0) showTalkMessage(device, channel, captureErrorText(captureError));
}

QString CGlobalLogic::captureErrorText(int playerError) {
  return playerError == kNoAudioDevice ? tr("Open Talk Failed: no microphone")
                                       : tr("Open Talk Failed: microphone error %1").arg(playerError);
}

void CGlobalLogic::showTalkMessage(int device, int channel, const QString& text) {
  if (!m_services.runTime) return;
  // A talk with the whole device (channel -1) concerns every window of it.
  for (int window = KELM_WND_LIVE_FIRST; window < KELM_WND_LIVE_FIRST + KELM_WND_LIVE_COUNT; ++window) {
    IRunTimeData::PlayInfo play;
    if (!m_services.runTime->playInfoByWnd(window, &play) || play.device != device) continue;
    if (channel < 0 || play.channel == channel) emit windowMessage(window, text);
  }
}

void CGlobalLogic::onRemoveConverFile(QString path) {
  // A timer instead of a sleep keeps the GUI responsive while the grace runs.
  QTimer::singleShot(kConvertedFileGraceMs, this, [path] { QFile::remove(path); });
}

void CGlobalLogic::onClearRecordList() { emit clearRecordList(); }

void CGlobalLogic::onExceedMaxChanelNum(int /*window*/) {
  notice(tr("The number of serial number previews reaches the maximum limit"));
}

void CGlobalLogic::onUpdatePtzCtrResult(int command, int /*result*/) {
  if (command == kPtzAddPoint) notice(tr("Add Point Success"));
  if (command == kPtzDeletePoint) notice(tr("Delete Point Success"));
  if (command == kPtzDeleteTour) notice(tr("Delete Tour Success"));
}

void CGlobalLogic::reconnectRealPlay(int device) {
  Kelm_DeviceInfo record;
  const int channels = channelCount(device, &record);
  bool reopened = false;
  bool resumed = false;
  IRunTimeData* runTime = m_services.runTime;
  for (int channel = 0; channel < channels && runTime; ++channel) {
    if (!isChannelOnline(device, channel)) continue;
    if (resumeSavedWindow(device, channel, &resumed)) continue;
    int window = 0;
    int stream = 0;
    const bool found = runTime->findReconnectInfo(device, channel, &window, &stream);
    qCDebug(lcFacade) << "device" << device << "channel" << channel << "WndNo" << window
                      << "need reconnect real play =" << found;
    if (!found) continue;
    runTime->removeReconnectInfo(device, channel);
    if (m_engine.IsWindowPlaying(window)) {
      qCDebug(lcFacade) << "window playing" << window;
      continue;
    }
    reopened = true;
    startPreview(device, channel, window, stream);
    qCDebug(lcFacade) << "start real play window no =" << window;
  }
  if (reopened || resumed)
    m_reopenedOnReturn.insert(device);
  else
    m_reopenedOnReturn.remove(device);
  if (!reopened && m_settings->autoRealPlay() && record.DeviceType == kAutoRealPlayDeviceType) {
    emit autoRealPlay(device);
  }
}
