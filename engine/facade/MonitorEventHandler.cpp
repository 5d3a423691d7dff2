#include "facade/MonitorEventHandler.h"

#include <QDateTime>
#include <cstring>
#include <mutex>

#include "KelmChannelCounts.h"
#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "facade/CMonitorHandle.h"
#include "facade/FacadeLog.h"
#include "facade/IRecordPlanSlots.h"
#include "facade/MonitorRequests.h"
#include "store/CDataCenter.h"

namespace {
// Words of the requests whose replies come back here.
constexpr int kChannel = 4;
constexpr int kWindow = 5;
constexpr int kDevice = 11;
constexpr int kSession = 13;
constexpr int kLogoutFlag = 4;      // 154
constexpr int kManualWindow = 143;  // 157, 158
constexpr int kSnapOption = 12;     // 170
// Notification 1.
constexpr int kLostHandle = 12;
// Notification 3.
constexpr int kOpenResult = 4;
constexpr int kOpenStream = 5;
constexpr int kOpenWindow = 6;
constexpr int kOpenChannel = 7;
constexpr int kOpenNumber = 10;
constexpr int kOpenSpare = 11;
constexpr int kOpenDevice = 14;
// Notification 4.
constexpr int kLinkContext = 4;
// Notification 10.
constexpr int kFileChannel = 4;
constexpr int kFileState = 5;
constexpr int kFileWindow = 6;
constexpr int kFileType = 7;
constexpr int kFileStart = 12;
constexpr int kFileEnd = 13;
// Record states of notification 10: stopped, stopped, file complete; any
// other value means the channel goes on recording.
constexpr int kRecordEnded = 0;
constexpr int kRecordStopped = 2;
constexpr int kRecordComplete = 3;

// The preview the record-plan service opens for a planned channel.
constexpr int kPlanWantOpen = 1;
constexpr int kPlanSpare = 1;
constexpr int kPlanTourFlag = 0;
constexpr bool kPlanCloseFirst = true;
constexpr int kPlanSource = 0;

intptr_t addressOf(const char* p) { return reinterpret_cast<intptr_t>(p); }

int post(ClientEvent event) { return CAppThread::postMessage(event); }

int channelOpenState(CDataCenter& dc, int device, int channel) {
  std::pair<int, int> state{0, 0};
  return dc.states().channelOpenState(DeviceStateTable::channelKey(device, channel), &state) ? state.first
                                                                                             : 0;
}

bool shows(const PlayWindowInfo& w, int device, int channel) {
  return w.deviceId() == device && w.channel() == channel;
}

// A close's reply is about the opens posted before it, up to the number it
// carries: the record of an open posted after it stays as that open made it.
bool madeBefore(const PlayWindowInfo& w, int closeNumber) { return w.sessionId() <= closeNumber; }

QString textAt(const char* field) {
  return QString::fromLocal8Bit(field, qsizetype(strnlen(field, ClientEvent::kTextSize)));
}
}  // namespace

MonitorEventHandler::MonitorEventHandler(CMonitorHandle& facade, IRecordFileIndex* index,
                                         IRecordPlanSlots* planSlots)
    : m_facade(facade), m_planSlots(planSlots), m_indexer(index) {}

// ---- Replies --------------------------------------------------------------------

void MonitorEventHandler::onReply(const ClientEvent& request, const ClientEvent& reply) {
  switch (reply.code()) {
    case BusCode::CloseWindowVideo: windowClosed(request); break;
    case BusCode::CloseChannelVideo: channelClosed(request); break;
    case BusCode::CloseDeviceVideos: deviceVideosClosed(request); break;
    case BusCode::StartManualRecord:
    case BusCode::StopManualRecord: manualRecordChanged(request); break;
    case BusCode::Snapshot: snapshotTaken(request, reply); break;
    case BusCode::StartTalk:
      // A talk that could not be started leaves no talk device behind.
      if (reply.result() != 0) {
        if (CClientCore* core = CClientCore::current()) core->setTalkDevice(0);
      }
      break;
    default: break;  // 166, 202, 286, 353: nothing to do
  }
}

void MonitorEventHandler::windowClosed(const ClientEvent& request) {
  CDataCenter* dc = CDataCenter::current();
  CClientCore* core = CClientCore::current();
  if (!dc || !core) return;
  const int d = request.word(kDevice), c = request.word(kChannel), w = request.word(kWindow);
  // The channel was opened again meanwhile: the window shows it.
  if (channelOpenState(*dc, d, c) != 0) return;
  std::lock_guard order(m_facade.openOrder());
  if (PlayWindowInfo* record = core->previewWindow(w)) {
    if (shows(*record, d, c) && madeBefore(*record, request.word(kSession))) record->reset();
  }
  if (reportsClose(w)) CClientCore::postAppEvent(AppEvents::VideoRemoved, d, c, w, 0, 0, 0);
  if (w < kFirstHiddenWindow) {
    CClientCore::postAppEvent(AppEvents::LiveClosed, d, c, w, 0, 0, 0);
    CClientCore::postAppEvent(AppEvents::VideoRemoved, d, c, w, 0, 0, 0);
  }
}

void MonitorEventHandler::channelClosed(const ClientEvent& request) {
  CDataCenter* dc = CDataCenter::current();
  CClientCore* core = CClientCore::current();
  if (!dc || !core) return;
  const int d = request.word(kDevice), c = request.word(kChannel), newest = request.word(kSession);
  Kelm_DeviceInfo device;
  if (!dc->deviceInfo(d, &device) || channelOpenState(*dc, d, c) != 0) return;
  // An open of the channel's window posted while this reply is handled
  // rewrites a record this reply would otherwise read as older and reset.
  std::lock_guard order(m_facade.openOrder());
  auto close = [&](PlayWindowInfo* w) {
    // A window opened after the close (a stream switch in place, the
    // automatic open's stop then start) keeps its open: the close failed
    // (nothing to close) or ended the stream that window replaced.
    if (!w || !shows(*w, d, c) || !madeBefore(*w, newest)) return;
    if (w->windowId() < kFirstHiddenWindow) {
      CClientCore::postAppEvent(AppEvents::VideoRemoved, d, c, w->windowId(), 0, 0, 0);
      CClientCore::postAppEvent(AppEvents::LiveClosed, d, c, w->windowId(), 0, 0, 0);
    }
    w->reset();
  };
  for (int id = 0; id < CClientCore::kPreviewWindows; ++id) close(core->previewWindow(id));
  for (int i = 0; i < CClientCore::kExtraWindows; ++i) close(core->extraWindow(i));
}

void MonitorEventHandler::deviceVideosClosed(const ClientEvent& request) {
  // The logout that a removal asked for goes out whatever the close's result:
  // without it the data centre's wait for the logout would run out and the
  // device could never be removed.
  if (request.word(kLogoutFlag) != 0) m_facade.requestDeviceLogout(request.word(kDevice), 0);
}

void MonitorEventHandler::manualRecordChanged(const ClientEvent& request) {
  CDataCenter* dc = CDataCenter::current();
  CClientCore* core = CClientCore::current();
  if (!dc || !core) return;
  PlayWindowInfo* w = core->previewWindow(request.word(kManualWindow));
  if (!w) return;
  const QString key = DeviceStateTable::channelKey(request.word(kDevice), request.word(kChannel));
  w->setRecording(dc->states().channelRecordState(key) != 0);
}

void MonitorEventHandler::snapshotTaken(const ClientEvent& request, const ClientEvent& reply) {
  // The monitor module answers a snapshot with 0 once the picture is written
  // and with any other result when it is not; a failed snapshot has no
  // picture, so the program gets no path for it.
  const bool taken = reply.result() == 0;
  CClientCore::postAppEvent(AppEvents::SnapshotResult, request.word(kDevice), request.word(kChannel),
                            request.word(kWindow), taken ? addressOf(request.payload()) : 0, 0,
                            request.word(kSnapOption));
}

// ---- Notifications --------------------------------------------------------------

void MonitorEventHandler::onNotify(const ClientEvent& event) {
  switch (event.code()) {
    case BusCode::DeviceStatus: deviceStatus(event); break;
    case BusCode::VideoOpenResult: openResult(event); break;
    case BusCode::AlarmLinkFinished:
      if (CClientCore* core = CClientCore::current()) {
        AlarmLinkContext context;
        core->takeAlarmLinkContext(event.word(kLinkContext), context);  // the linkage goes with the context
      }
      break;
    case BusCode::RecordFileNotice: recordFile(event); break;
    default: break;  // 6, 11, 12, 35: nothing to do
  }
}

void MonitorEventHandler::deviceStatus(const ClientEvent& event) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return;
  const int d = event.word(kDevice);
  const int state = dc->states().loginState(d);
  if (state == DeviceStateTable::kLoggedIn) {
    startPlanPreviews(d);
  } else if (state == kLoggedOutByUser) {
    CClientCore::postAppEvent(AppEvents::DeviceOffline, d, 0, kUserLogoutMark, 0, 0, 0);
  } else if (event.word(kLostHandle) != 0) {
    Kelm_DeviceInfo device;
    if (dc->deviceInfo(d, &device)) connectionLost(d, event.word(kLostHandle));
  }
}

void MonitorEventHandler::startPlanPreviews(int device) {
  CDataCenter* dc = CDataCenter::current();
  Kelm_DeviceInfo record;
  if (!dc || dc->clientType() != kRecordPlanClient || !dc->deviceInfo(device, &record)) return;
  if (!m_planSlots) {
    qCWarning(lcFacade) << "no record-plan store: no plan previews for device" << device;
    return;
  }
  const int channels = Kelm_ChannelTotal(record);
  for (int i = 0; i < channels; ++i) {
    const RecordPlanSlot slot = m_planSlots->planSlot(device, i);
    if (slot.number == 0) continue;
    m_facade.startPreview(device, i, slot.number - 1, slot.stream, kPlanWantOpen, kPlanSpare, kPlanTourFlag,
                          kPlanCloseFirst, kPlanSource);
    qCDebug(lcFacade) << "Record Plan " << device << i << slot.number - 1;
  }
}

void MonitorEventHandler::connectionLost(int device, int lostHandle) {
  CDataCenter* dc = CDataCenter::current();
  CClientCore* core = CClientCore::current();
  if (!dc || !core) return;
  const bool planClient = dc->clientType() == kRecordPlanClient;
  for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
    PlayWindowInfo* w = core->previewWindow(id);
    if (!w || w->wantOpen() != 1 || w->deviceId() != device) continue;
    // Kept wanted: the monitor module opens it again after the relogin.
    w->setReopen(true);
    if (planClient) continue;
    CClientCore::postAppEvent(AppEvents::LiveLostWithDevice, device, w->channel(), w->windowId(), 0, 0,
                              w->streamType());
    CClientCore::postAppEvent(AppEvents::VideoRemoved, device, w->channel(), w->windowId(), 0, 0, 0);
  }
  if (!planClient) CClientCore::postAppEvent(AppEvents::DeviceOffline, device, 0, 0, 0, 0, 0);
  m_facade.requestDeviceLogout(device, lostHandle);
  post(MonitorRequests::deviceGone(device));
}

void MonitorEventHandler::openResult(const ClientEvent& event) {
  CClientCore* core = CClientCore::current();
  if (!core) return;
  const int r = event.word(kOpenResult), stream = event.word(kOpenStream), window = event.word(kOpenWindow);
  const int channel = event.word(kOpenChannel), device = event.word(kOpenDevice);
  const bool spare = event.word(kOpenSpare) != 0;
  const int number = event.word(kOpenNumber);
  qCDebug(lcFacade) << QStringLiteral("OnOpenVideoResult %1:%2").arg(window).arg(r);
  std::lock_guard order(m_facade.openOrder());
  // The spare flag names one of the core's spare records by the window word.
  PlayWindowInfo* w = spare ? core->extraWindow(window) : core->previewWindow(window);
  if (!w) return;
  // The window was closed or opened again since this open was asked for:
  // its record and its report belong to what came after.
  if (number != 0 && w->sessionId() != number) {
    qCDebug(lcFacade) << "open" << number << "of window" << window << "was overtaken by" << w->sessionId();
    return;
  }
  if (r != 0) {
    if (shows(*w, device, channel)) w->reset();
  } else {
    w->setReopen(false);
    w->setOpenFlag(1);
    w->setPlayState(PlayWindowInfo::kLive);
    w->setDeviceId(device);
    w->setChannel(channel);
    if (spare) w->setOpenTime(QDateTime::currentSecsSinceEpoch());
  }
  if (w->windowId() >= kFirstHiddenWindow || window >= kFirstHiddenWindow) return;
  CClientCore::postAppEvent(AppEvents::LiveOpenResult, device, channel, stream, 0, 0, r);
  if (r >= 0)
    CClientCore::postAppEvent(AppEvents::VideoShown, w->deviceId(), w->channel(), w->windowId(), 0, 0, r);
  else
    CClientCore::postAppEvent(AppEvents::VideoRemoved, device, channel, window, 0, 0, r);
}

void MonitorEventHandler::recordFile(const ClientEvent& event) {
  CDataCenter* dc = CDataCenter::current();
  CClientCore* core = CClientCore::current();
  Kelm_DeviceInfo device;
  const int d = event.word(kDevice), c = event.word(kFileChannel), state = event.word(kFileState);
  if (!dc || !core) return;
  // A device removed while it recorded has no record and no windows left,
  // but its last file is still indexed.
  const bool known = dc->deviceInfo(d, &device);

  const bool recording = state != kRecordEnded && state != kRecordStopped && state != kRecordComplete;
  if (known) {
    dc->states().setChannelRecordState(DeviceStateTable::channelKey(d, c), recording ? 1 : 0);
    if (PlayWindowInfo* w = core->findPreviewWindow(d, c)) w->setRecording(recording);
  }

  RecordFileIndexer::FinishedFile file;
  file.deviceId = d;
  file.channel = c;
  file.window = event.word(kFileWindow);
  file.recordType = event.word(kFileType);
  file.start = event.word(kFileStart);
  file.end = event.word(kFileEnd);
  file.fileName = textAt(event.payload());
  file.folder = textAt(event.text2());
  const QString path = m_indexer.finish(file, known ? &device : nullptr);

  if (state == kRecordComplete && known) {
    const QByteArray local = path.toLocal8Bit();
    CClientCore::postAppEvent(AppEvents::LocalRecordFileDone, d, c, file.window, addressOf(local.constData()),
                              0, 0);
  }
}
