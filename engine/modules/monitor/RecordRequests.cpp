#include "modules/monitor/RecordRequests.h"

#include <QThread>

#include "core/CClientCore.h"
#include "core/CProcessBase.h"
#include "core/EngineVocabulary.h"
#include "core/util/RecordPaths.h"
#include "kelmconf/KelmPaths.h"
#include "modules/ModulesLog.h"
#include "modules/monitor/RecordClock.h"
#include "modules/monitor/RecordNaming.h"
#include "modules/monitor/SessionMap.h"
#include "modules/record/RecordDiskChoice.h"
#include "store/CDataCenter.h"
#include "store/CRecordPlanManager.h"
#include "store/CRecordPlanSettings.h"

namespace {

using Kind = RecordActivityKind;
using Notice = RecordFileNotice::State;
using Type = RecordFileNotice::RecordType;

// Words of the recording requests.
constexpr int kChannelWord = 4;
constexpr int kPlanWindowWord = 5;
constexpr int kAlarmTypeWord = 5;
constexpr int kAlarmWindowWord = 6;
constexpr int kDeviceWord = 11;
constexpr int kAlarmTimeWord = 12;
constexpr int kAlarmEndWord = 13;

constexpr int kRecorderType = 0;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kDaysPerWeek = 7;
constexpr int kMbPerGb = 1024;
constexpr int kNoWindow = -1;
// Bus results: 0 when the handler answered itself or the request has no answer.
constexpr int kNoReply = 0;
constexpr int kFailed = -1;
constexpr int kStopAllAnswer = 1;
constexpr int kDeviceAlarmStarted = 1;

bool isMotionAlarm(int type) {
  return type == 2 || type == 3 || type == 4 || type == 7 || type == 8 || type == 9;
}
constexpr int kAlarmInputType = 1;

QString textAt(const char* field) {
  return QString::fromUtf8(field, qsizetype(strnlen(field, ClientEvent::kTextSize)));
}

// The caller's folder of a motion or alarm-input recording (the kept one
// has "/Motion" or "/Alarm" appended).
QString callerBase(const RecordActivity& a, Kind kind) {
  const QLatin1String suffix(kind == Kind::Motion ? SessionRecorder::kMotionFolder
                                                  : SessionRecorder::kAlarmFolder);
  return a.baseFolder.endsWith(suffix) ? a.baseFolder.chopped(suffix.size()) : a.baseFolder;
}

CRecordPlanSettings& settings() { return *CRecordPlanSettings::Instance(); }

int dataCentreClientType() {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->clientType() : 0;
}

QString dataCentreAlarmFolder() {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->folders().folder(FolderSettings::Folder::AlarmRecord) : QString();
}

QString dataCentreSettingsFolder() {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->settingsFolder() : KelmPaths::appDir();
}

std::optional<Kelm_RecordPlanTime> storedPlanTime(int device, int channel) {
  auto store = CRecordPlanManager::lease();
  Kelm_RecordPlanTime plan{};
  if (store && store->weekPlanOf(&plan, device, channel, CRecordPlanManager::kFromMemory)) return plan;
  return std::nullopt;
}

void reloadFromDataCentre() {
  if (CDataCenter* dc = CDataCenter::current()) dc->loadRecordPlanServiceSettings();
}

RecordRequests::Services withDefaults(RecordRequests::Services s) {
  if (!s.clientType) s.clientType = dataCentreClientType;
  if (!s.alarmRecordFolder) s.alarmRecordFolder = dataCentreAlarmFolder;
  if (!s.settingsFolder) s.settingsFolder = dataCentreSettingsFolder;
  if (!s.planTime) s.planTime = storedPlanTime;
  if (!s.freeMb) s.freeMb = RecordDiskChoice::freeSpaceMb;
  if (!s.reloadServiceSettings) s.reloadServiceSettings = reloadFromDataCentre;
  if (!s.appEvent)
    s.appEvent = [](AppEvent e, int device, int channel, int window) {
      CClientCore::postAppEvent(e, device, channel, window, 0, 0, 0);
    };
  return s;
}

// A package time of 0 or less would close a file every pass: the default.
int packageMinutes(int configured, int fallback) { return configured > 0 ? configured : fallback; }

}  // namespace

RecordRequests::RecordRequests(IRecordSessionHost& host) : RecordRequests(host, Services()) {}

RecordRequests::RecordRequests(IRecordSessionHost& host, Services services)
    : m_host(host),
      m_services(withDefaults(std::move(services))),
      m_worker([this] { packRecordFiles(); }, m_services.packInterval) {}

RecordRequests::~RecordRequests() { m_worker.stopWorker(); }

bool RecordRequests::handles(int code) {
  return code >= BusCode::StartManualRecord && code <= BusCode::StopDevAlarmRecord;
}

int RecordRequests::onRequest(const ProcessMessage& m) {
  switch (m.code()) {
    case BusCode::StartManualRecord: return startManual(m);
    case BusCode::StopManualRecord: return stopManual(m);
    case BusCode::StartPlanRecord: return startPlan(m);
    case BusCode::StopPlanRecord: return stopPlan(m);
    case BusCode::StopAllRecords: stopAllRecords(); return kStopAllAnswer;
    case BusCode::StartAlarmRecord: return startAlarm(m);
    case BusCode::StopAlarmRecord: return releaseAlarm(m);
    case BusCode::StartDevAlarmRecord: return startDeviceAlarm(m);
    case BusCode::StopDevAlarmRecord: return stopDeviceAlarm(m);
    default: return kFailed;
  }
}

void RecordRequests::reply(const ProcessMessage& request, int result) {
  ProcessMessage answer;
  CProcessBase::buildReply(request, answer, result);
  m_host.post(answer);
}

void RecordRequests::notice(IRecordSession& s, Kind kind, Notice state, Type type) {
  ClientEvent body = RecordFileNotice::build({s.deviceId(), s.channel(), s.window()},
                                             s.recorder().activity(kind), state, type);
  ProcessMessage message(body, ModuleId::Monitor, ModuleId::Application);
  m_host.post(message);
}

Type RecordRequests::planNoticeType() const {
  return isService() ? RecordFileNotice::kRegular : RecordFileNotice::kManual;
}

// ---- Manual (157, 158) ------------------------------------------------------------

int RecordRequests::startManual(const ProcessMessage& m) {
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord);
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, 0);
  if (!s || s->recorder().running(Kind::Manual)) return kFailed;
  const bool ok = s->recorder().startManual(s->recordTarget(), kRecorderType, textAt(m.body.payload()));
  if (CDataCenter* dc = CDataCenter::current())
    dc->states().setChannelRecordState(DeviceStateTable::channelKey(device, channel), ok ? 1 : 0);
  if (!ok) return kFailed;
  m_worker.startWorker();
  reply(m, 0);
  return 0;
}

int RecordRequests::stopManual(const ProcessMessage& m) {
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, m.word(kDeviceWord), m.word(kChannelWord), 0);
  if (!s || !s->recorder().running(Kind::Manual)) return kFailed;
  s->recorder().stopManual(s->recordTarget());
  reply(m, 0);
  notice(*s, Kind::Manual, RecordFileNotice::kEnded, RecordFileNotice::kManual);
  return 0;
}

// ---- Plan (159, 160) ----------------------------------------------------------------

bool RecordRequests::recordDiskHasRoom() {
  QStringList disks;
  int64_t reserveMb = 0;
  if (isService()) {
    m_services.reloadServiceSettings();
    const auto s = settings().serviceSettings();
    disks = s.disks;
    reserveMb = int64_t(s.diskReserveSpace) * kMbPerGb;
  } else {
    disks = settings().localDisks();
    reserveMb = settings().localSettings().LeaveSpace;
  }
  disks.removeAll(QString());
  if (disks.isEmpty()) QThread::msleep(static_cast<unsigned long>(m_services.emptyDiskListWait.count()));
  for (const QString& disk : disks)
    if (m_services.freeMb(disk) > reserveMb) return true;
  return false;
}

int RecordRequests::startPlan(const ProcessMessage& m) {
  // Refused before the disk wait and the operation log's start entry: the
  // start could only fail.
  const QString folder = textAt(m.body.payload());
  if (!RecordPaths::isUsableFolder(folder)) {
    qCWarning(lcMonitorMdl) << "plan recording refused: its record folder is empty or not absolute:"
                            << folder;
    return kFailed;
  }
  // The disk only gates the start: the files go below the request's folder.
  if (!recordDiskHasRoom()) return kFailed;
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord), window = m.word(kPlanWindowWord);
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, SessionMap::windowKind(window));
  if (!s) return kFailed;
  SessionRecorder& r = s->recorder();
  const SessionRecorder::Target target = s->recordTarget();
  if (r.running(Kind::Plan)) {
    if (s->window() == window) return kFailed;
    // The recording moves to the new window: its file ends without a notice.
    r.stopPlan(target);
    s->setWindow(window);
  }
  m_services.appEvent(AppEvents::WindowRecordStarted, device, channel, window);
  if (!r.startPlan(s->recordTarget(), kRecorderType, folder)) return kFailed;
  m_worker.startWorker();
  reply(m, 0);
  return 0;
}

int RecordRequests::stopPlan(const ProcessMessage& m) {
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord);
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, 0);
  if (!s || !s->recorder().running(Kind::Plan)) return kFailed;
  s->recorder().stopPlan(s->recordTarget());
  m_services.appEvent(AppEvents::WindowRecordStopped, device, channel, kNoWindow);
  reply(m, 0);
  notice(*s, Kind::Plan, RecordFileNotice::kStoppedByRequest, RecordFileNotice::kManual);
  return 0;
}

bool RecordRequests::isPlanRecording(IRecordSession& session) {
  return session.recorder().isPlanRecording(session.recordTarget());
}

// ---- Alarm-triggered plan recordings (162, 163) --------------------------------------

int RecordRequests::startAlarm(const ProcessMessage& m) {
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord), type = m.word(kAlarmTypeWord);
  const bool motion = isMotionAlarm(type);
  if (!motion && type != kAlarmInputType) return kNoReply;
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, 0);
  if (!s) return kNoReply;
  const std::optional<Kelm_RecordPlanTime> plan = m_services.planTime(device, channel);
  if (!plan) return kNoReply;
  if (isInPlanPeriod(*plan, RecordClock::now(), motion ? kMotionPeriod : kAlarmPeriod) != 0) return kNoReply;
  const Kind kind = motion ? Kind::Motion : Kind::AlarmInput;
  SessionRecorder& r = s->recorder();
  const SessionRecorder::Target target = s->recordTarget();
  const bool running = motion ? r.isMotionRecording(target) : r.isAlarmInputRecording(target);
  if (running) {
    ++r.activity(kind).pendingAlarms;
    return kNoReply;
  }
  r.activity(kind).pendingAlarms = 1;
  // The record module empties the folder while no disk has room.
  const QString folder = settings().recordFolder();
  if (folder.isEmpty()) return kNoReply;
  if (!RecordPaths::isUsableFolder(folder)) {
    qCWarning(lcMonitorMdl) << "alarm recording refused: its record folder is not absolute:" << folder;
    return kNoReply;
  }
  if (motion)
    r.startMotion(target, folder);
  else
    r.startAlarmInput(target, folder);
  m_worker.startWorker();
  reply(m, 0);
  return 0;
}

int RecordRequests::releaseAlarm(const ProcessMessage& m) {
  const int type = m.word(kAlarmTypeWord);
  const bool motion = isMotionAlarm(type);
  if (!motion && type != kAlarmInputType) return kNoReply;
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, m.word(kDeviceWord), m.word(kChannelWord), 0);
  if (!s) return kNoReply;
  const Kind kind = motion ? Kind::Motion : Kind::AlarmInput;
  RecordActivity& a = s->recorder().activity(kind);
  // Never below 0: a release without its alarm must not hold a later one open.
  if (a.pendingAlarms > 0) --a.pendingAlarms;
  a.end = m.word(kAlarmEndWord);
  if (motion)
    s->recorder().isMotionRecording(s->recordTarget());
  else
    s->recorder().isAlarmInputRecording(s->recordTarget());
  return kNoReply;
}

// ---- Device alarms (164, 165) -----------------------------------------------------------

int RecordRequests::startDeviceAlarm(const ProcessMessage& m) {
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord), window = m.word(kAlarmWindowWord);
  int32_t alarmTime = m.word(kAlarmTimeWord), endTime = m.word(kAlarmEndWord);
  const QString folder = alarmRecordFolder();
  // Refused before a hidden window opens a stream that nothing would record.
  if (!RecordPaths::isUsableFolder(folder)) {
    qCWarning(lcMonitorMdl) << "device-alarm recording refused: no usable alarm-record folder:" << folder;
    return kFailed;
  }
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, window);
  if (!s) s = m_host.createSession(lock, device, channel, window, window);
  if (!s) return kFailed;
  if (!s->isOpen()) {
    s->openHidden(window);
    QThread::msleep(static_cast<unsigned long>(m_services.hiddenOpenSettle.count()));
    ++alarmTime;
    ++endTime;
  }
  if (s->recorder().running(Kind::DeviceAlarm)) return kFailed;
  const QString name =
      RecordNaming::deviceAlarmFileName(m.word(kAlarmTypeWord), QDateTime::fromSecsSinceEpoch(alarmTime));
  const bool ok =
      s->recorder().startDeviceAlarm(s->recordTarget(), kRecorderType, folder, name, alarmTime, endTime);
  return ok ? kDeviceAlarmStarted : kFailed;
}

QString RecordRequests::alarmRecordFolder() const {
  const QString folder = m_services.alarmRecordFolder();
  if (!folder.isEmpty()) return folder;
  return FolderSettings::defaultFolder(FolderSettings::Folder::AlarmRecord, m_services.settingsFolder());
}

int RecordRequests::stopDeviceAlarm(const ProcessMessage& m) {
  const int device = m.word(kDeviceWord), channel = m.word(kChannelWord), window = m.word(kAlarmWindowWord);
  auto lock = m_host.lockSessions();
  IRecordSession* s = m_host.findSession(lock, device, channel, window);
  if (!s || !s->recorder().running(Kind::DeviceAlarm)) return kFailed;
  s->recorder().stopDeviceAlarm(s->recordTarget());
  notice(*s, Kind::DeviceAlarm, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kAlarm);
  s->closeVideo();
  m_host.destroySession(lock, device, channel, window);
  return kNoReply;
}

// ---- Closing, stop-all, packaging --------------------------------------------------------

void RecordRequests::endOnClose(IRecordSession& s, bool manualToo) {
  SessionRecorder& r = s.recorder();
  // A manual recording cannot outlive its stream: left running, its file
  // would never be completed nor announced, and the player's port would
  // refuse the next recording of the window. It ends whether or not the
  // caller knew of it.
  (void)manualToo;
  if (r.running(Kind::Manual)) {
    r.stopManual(s.recordTarget());
    notice(s, Kind::Manual, RecordFileNotice::kEnded, RecordFileNotice::kManual);
  }
  if (r.running(Kind::Plan)) {
    r.stopPlan(s.recordTarget());
    notice(s, Kind::Plan, RecordFileNotice::kEnded, RecordFileNotice::kManual);
  }
  // Motion and alarm-input files would stay open, never completed nor
  // announced, once the stream that feeds them is gone.
  if (r.running(Kind::Motion) && r.stopMotion(s.recordTarget()))
    notice(s, Kind::Motion, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kMotion);
  if (r.running(Kind::AlarmInput) && r.stopAlarmInput(s.recordTarget()))
    notice(s, Kind::AlarmInput, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kAlarm);
}

void RecordRequests::stopAllRecords() {
  const bool service = isService();
  auto lock = m_host.lockSessions();
  m_host.forEachSession(lock, [&](IRecordSession& s) {
    SessionRecorder& r = s.recorder();
    const SessionRecorder::Target target = s.recordTarget();
    if (r.running(Kind::Plan) && r.stopPlan(target))
      notice(s, Kind::Plan, RecordFileNotice::kEnded, planNoticeType());
    if (!service) return;
    if (r.running(Kind::Motion) && r.stopMotion(target))
      notice(s, Kind::Motion, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kMotion);
    if (r.running(Kind::AlarmInput) && r.stopAlarmInput(target))
      notice(s, Kind::AlarmInput, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kAlarm);
  });
}

void RecordRequests::packRecordFiles() {
  const int64_t now = RecordClock::now().toSecsSinceEpoch();
  const bool service = isService();
  const int planMinutes = service ? packageMinutes(settings().serviceSettings().filePacketTime,
                                                   CRecordPlanSettings::ServiceSettings().filePacketTime)
                                  : packageMinutes(settings().localSettings().PackageTime,
                                                   CRecordPlanSettings::kDefaultPackageMinutes);
  auto lock = m_host.lockSessions();
  m_host.forEachSession(lock, [&](IRecordSession& s) {
    SessionRecorder& r = s.recorder();
    const RecordActivity& manual = r.activity(Kind::Manual);
    if (manual.running && now - manual.start >= int64_t(kManualPackageMinutes) * kSecondsPerMinute) {
      const QString base = manual.baseFolder;
      r.stopManual(s.recordTarget());
      notice(s, Kind::Manual, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kManual);
      r.startManual(s.recordTarget(), kRecorderType, base);
    }
    const RecordActivity& plan = r.activity(Kind::Plan);
    if (plan.running && now - plan.start >= int64_t(planMinutes) * kSecondsPerMinute) {
      // The plan scheduler's next start opens the next file.
      r.stopPlan(s.recordTarget());
      notice(s, Kind::Plan, RecordFileNotice::kSplitOrAlarm, planNoticeType());
    }
    if (service) {
      packAlarmRecording(s, Kind::Motion, now);
      packAlarmRecording(s, Kind::AlarmInput, now);
    }
  });
}

void RecordRequests::packAlarmRecording(IRecordSession& s, Kind kind, int64_t now) {
  SessionRecorder& r = s.recorder();
  RecordActivity& a = r.activity(kind);
  if (!a.running) return;
  const bool motion = kind == Kind::Motion;
  const Type type = motion ? RecordFileNotice::kMotion : RecordFileNotice::kAlarm;
  const auto service = settings().serviceSettings();
  const int64_t packet =
      int64_t(packageMinutes(service.filePacketTime, CRecordPlanSettings::ServiceSettings().filePacketTime)) *
      kSecondsPerMinute;
  const std::optional<Kelm_RecordPlanTime> plan = m_services.planTime(s.deviceId(), s.channel());
  const bool inPeriod = plan && isInPlanPeriod(*plan, QDateTime::fromSecsSinceEpoch(now),
                                               motion ? kMotionPeriod : kAlarmPeriod) == 0;
  const int64_t d = now - a.start;
  const SessionRecorder::Target target = s.recordTarget();
  auto stop = [&] { return motion ? r.stopMotion(target) : r.stopAlarmInput(target); };
  if (!inPeriod) {
    // Its plan period is over: the recording ends (reopening it would only
    // make a new tiny file every pass).
    if (stop()) notice(s, kind, RecordFileNotice::kSplitOrAlarm, type);
    a.pendingAlarms = 0;
  } else if (d >= packet) {
    const QString base = callerBase(a, kind);
    if (stop()) notice(s, kind, RecordFileNotice::kSplitOrAlarm, type);
    if (motion)
      r.startMotion(target, base);
    else
      r.startAlarmInput(target, base);
  } else if (a.pendingAlarms == 0 && d >= service.alarmRecordDelayTime) {
    if (stop()) notice(s, kind, RecordFileNotice::kSplitOrAlarm, type);
  }
}

void RecordRequests::shutdown() {
  stopAllRecords();
  m_worker.stopWorker();
  // The streams close with the module: every file still open is completed
  // and announced now.
  auto lock = m_host.lockSessions();
  m_host.forEachSession(lock, [&](IRecordSession& s) {
    endOnClose(s, true);
    if (s.recorder().running(Kind::DeviceAlarm)) {
      s.recorder().stopDeviceAlarm(s.recordTarget());
      notice(s, Kind::DeviceAlarm, RecordFileNotice::kSplitOrAlarm, RecordFileNotice::kAlarm);
    }
  });
}

int RecordRequests::isInPlanPeriod(const Kelm_RecordPlanTime& plan, const QDateTime& time, int periodType) {
  const int day = time.date().dayOfWeek() % kDaysPerWeek;  // Sunday (7) is day 0
  const int bit = periodType == kMotionPeriod  ? kMotionPeriod
                  : periodType == kAlarmPeriod ? kAlarmPeriod
                                               : kRegularPeriod;
  const QTime t = time.time();
  const int seconds = t.hour() * kSecondsPerHour + t.minute() * kSecondsPerMinute + t.second();
  // A period's end is its last second, as the plan pages write it (a whole
  // day is 0..86399): that second is inside, so a plan running past
  // midnight neither drops 23:59:59 nor splits its file there.
  for (const Kelm_RecordPlanPeriod& p : plan.Days[day].Periods)
    if ((p.RecordType & bit) && seconds >= p.StartTime && seconds <= p.EndTime) return 0;
  return 1;
}
