#include "modules/monitor/SessionRecorder.h"

#include <QDir>
#include <cstring>

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/util/RecordPaths.h"
#include "media/CDecodeChannel.h"
#include "modules/ModulesLog.h"
#include "modules/monitor/RecordClock.h"
#include "modules/monitor/RecordNaming.h"

namespace {
constexpr int kStopped = 1;  // the value of a (3,4) event

bool fitsNotice(const QString& text) { return text.toUtf8().size() <= SessionRecorder::kMaxNoticeText; }

// The notice names the file with its channel folder: both must fit whole.
bool noticeFits(const QString& folder, const QString& name) {
  return fitsNotice(RecordPaths::noticePath(folder, name));
}

QString deviceName(const Kelm_DeviceInfo& d) {
  return QString::fromUtf8(d.Name, qsizetype(strnlen(d.Name, sizeof d.Name)));
}

// No channel folder for a caller's folder that is empty or relative.
QString refusedFolder(const QString& base) {
  qCWarning(lcMonitorMdl) << "no recording into a record folder that is empty or not absolute:" << base;
  return QString();
}

void postToProgram(int event, int device, int channel, int window, int value) {
  CClientCore::postAppEvent(AppEvent{KELM_EVENT_MEDIA, event}, device, channel, window, value, 0, 0);
}
}  // namespace

SessionRecorder::SessionRecorder(std::function<QDateTime()> now, EventSink events)
    : m_now(std::move(now)), m_events(std::move(events)) {
  if (!m_events) m_events = postToProgram;
}

QDateTime SessionRecorder::now() const { return m_now ? m_now() : RecordClock::now(); }

void SessionRecorder::raise(int event, const Target& t, int value) const {
  m_events(event, t.deviceId, t.channelNo, t.window, value);
}

QString SessionRecorder::makeChannelFolder(const Target& t, const QString& base) const {
  if (!RecordPaths::isUsableFolder(base)) return refusedFolder(base);
  if (!t.device || !fitsNotice(base)) {
    if (!fitsNotice(base)) qCWarning(lcMonitorMdl) << "a record folder longer than a notice carries:" << base;
    return QString();
  }
  const QString folder = RecordPaths::channelFolder(base, t.channelNo, deviceName(*t.device));
  if (!QDir().mkpath(folder)) {
    qCWarning(lcMonitorMdl) << "cannot make the record folder" << folder;
    return QString();
  }
  return folder;
}

// ---- The player's recorder ------------------------------------------------------

bool SessionRecorder::startManual(const Target& t, int recorderType, const QString& base) {
  RecordActivity& a = activity(RecordActivityKind::Manual);
  a.baseFolder = base;
  bool ok = false;
  const QDateTime started = now();
  const QString name = RecordNaming::manualFileName(started);
  const QString folder = makeChannelFolder(t, base);
  if (!folder.isEmpty() && t.channel && noticeFits(folder, name)) {
    const QByteArray path = (folder + QLatin1Char('/') + name).toLocal8Bit();
    ok = t.channel->StartPlayerRecord(t.realPlayHandle, path.constData(), recorderType);
  }
  a.running = ok;
  if (ok) {
    a.fileName = name;
    a.channelFolder = folder;
    a.start = int32_t(started.toSecsSinceEpoch());
  }
  return ok;
}

void SessionRecorder::stopManual(const Target& t) {
  if (!t.channel) return;
  RecordActivity& a = activity(RecordActivityKind::Manual);
  a.running = false;
  a.end = nowSeconds();
  t.channel->StopPlayerRecord(0);
}

bool SessionRecorder::startDeviceAlarm(const Target& t, int recorderType, const QString& alarmBase,
                                       const QString& name, int32_t start, int32_t end) {
  RecordActivity& a = activity(RecordActivityKind::DeviceAlarm);
  a.baseFolder = alarmBase;
  bool ok = false;
  const QString folder = makeChannelFolder(t, alarmBase);

  if (!folder.isEmpty() && t.channel && noticeFits(folder, name)) {
    const QByteArray path = (folder + QLatin1Char('/') + name).toLocal8Bit();
    ok = t.channel->StartPlayerRecord(t.realPlayHandle, path.constData(), recorderType);
  }
  a.running = ok;
  if (ok) {
    a.fileName = name;
    a.channelFolder = folder;
    a.start = start;
    a.end = end;
  }
  return ok;
}

void SessionRecorder::stopDeviceAlarm(const Target& t) {
  if (!t.channel) return;
  activity(RecordActivityKind::DeviceAlarm).running = false;
  t.channel->StopPlayerRecord(0);
}

// ---- The local record files ------------------------------------------------------

bool SessionRecorder::startLocal(const Target& t, RecordActivityKind kind, int recorderType,
                                 const QString& base) {
  if (!t.device) return false;
  RecordActivity& a = activity(kind);
  a.baseFolder = base;
  if (kind == RecordActivityKind::Motion) a.baseFolder += QLatin1String(kMotionFolder);
  if (kind == RecordActivityKind::AlarmInput) a.baseFolder += QLatin1String(kAlarmFolder);
  const int vendor = t.device->Vendor;
  const QDateTime started = now();
  const QString name = kind == RecordActivityKind::Plan ? RecordNaming::planFileName(vendor, started)
                                                        : RecordNaming::alarmFileName(vendor, started);
  // The caller's folder decides: "/Motion" appended to an empty one would
  // pass for a folder at the root.
  const QString folder =
      RecordPaths::isUsableFolder(base) ? makeChannelFolder(t, a.baseFolder) : refusedFolder(base);

  bool result = false;
  bool newFile = false;
  if (t.channel && !folder.isEmpty() && noticeFits(folder, name)) {
    const QByteArray path = (folder + QLatin1Char('/') + name).toLocal8Bit();
    if (kind == RecordActivityKind::Plan && vendor == kPlayerRecordedVendor) {
      result = t.channel->StartPlayerRecord(t.realPlayHandle, path.constData(), recorderType);
      newFile = true;
    } else if (isLocal(t, kind)) {
      result = true;  // the file already open goes on
    } else {
      switch (kind) {
        case RecordActivityKind::Plan: result = t.channel->StartLocalRecord(0, path.constData()); break;
        case RecordActivityKind::Motion: result = t.channel->StartMotionRecord(0, path.constData()); break;
        default: result = t.channel->StartAlarmRecord(0, path.constData()); break;
      }
      newFile = true;
    }
  }
  if (newFile && result) {
    a.fileName = name;
    a.channelFolder = folder;
    a.start = int32_t(started.toSecsSinceEpoch());
  }
  if (result != a.running) raise(AppEvents::LocalRecordStarted.event, t, result ? 1 : 0);
  a.running = result;
  return result;
}

bool SessionRecorder::stopLocal(const Target& t, RecordActivityKind kind) {
  if (!t.channel) return false;
  RecordActivity& a = activity(kind);
  a.running = false;
  a.end = nowSeconds();
  const int vendor = t.device ? t.device->Vendor : t.channel->vendor();
  int h265 = 0;
  bool ok = false;
  if (kind == RecordActivityKind::Plan && vendor == kPlayerRecordedVendor) {
    ok = t.channel->StopPlayerRecord(0);
  } else {
    switch (kind) {
      case RecordActivityKind::Plan: ok = t.channel->StopLocalRecord(0, &h265); break;
      case RecordActivityKind::Motion: ok = t.channel->StopMotionRecord(0, &h265); break;
      default: ok = t.channel->StopAlarmRecord(0, &h265); break;
    }
  }
  if (ok && !a.fileName.isEmpty()) a.fileName = RecordNaming::nameAfterStop(a.fileName, h265 != 0);
  if (ok) raise(AppEvents::LocalRecordStopped.event, t, kStopped);
  return ok;
}

bool SessionRecorder::isLocal(const Target& t, RecordActivityKind kind) {
  bool on = false;
  if (t.channel) {
    switch (kind) {
      case RecordActivityKind::Plan: on = t.channel->IsLocalRecording(); break;
      case RecordActivityKind::Motion: on = t.channel->IsMotionRecording(); break;
      default: on = t.channel->IsAlarmRecording(); break;
    }
  }
  activity(kind).running = on;
  return on;
}

bool SessionRecorder::startPlan(const Target& t, int recorderType, const QString& base) {
  return startLocal(t, RecordActivityKind::Plan, recorderType, base);
}
bool SessionRecorder::stopPlan(const Target& t) { return stopLocal(t, RecordActivityKind::Plan); }
bool SessionRecorder::isPlanRecording(const Target& t) { return isLocal(t, RecordActivityKind::Plan); }
bool SessionRecorder::startMotion(const Target& t, const QString& base) {
  return startLocal(t, RecordActivityKind::Motion, 0, base);
}
bool SessionRecorder::stopMotion(const Target& t) { return stopLocal(t, RecordActivityKind::Motion); }
bool SessionRecorder::isMotionRecording(const Target& t) { return isLocal(t, RecordActivityKind::Motion); }
bool SessionRecorder::startAlarmInput(const Target& t, const QString& base) {
  return startLocal(t, RecordActivityKind::AlarmInput, 0, base);
}
bool SessionRecorder::stopAlarmInput(const Target& t) { return stopLocal(t, RecordActivityKind::AlarmInput); }
bool SessionRecorder::isAlarmInputRecording(const Target& t) {
  return isLocal(t, RecordActivityKind::AlarmInput);
}
