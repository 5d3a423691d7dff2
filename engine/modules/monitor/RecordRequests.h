// The recording half of the monitor module: the requests that start and
// stop the local recordings of its real-play sessions (157-165), the
// stop-all request (161), the record-file notices (notification 10) and the
// packaging worker that splits files at their package time and ends alarm
// recordings whose alarms are over.
//
//   request --> RecordRequests::onRequest --(session map lock)--> session's
//     SessionRecorder --> decode channel (player recorder or local files)
//   closed file --> notice 10 --> router --> live-view facade: tiny files
//     deleted, others entered in the local record index
//   packaging worker (a pass a second) --> same locks, same notices
//
// The manual package time is 3 minutes; plan files are split at the
// client's [Record] PackageTime (the record-plan service: its
// FilePacketTime), the service's motion and alarm-input files at its
// FilePacketTime, and they end AlarmRecordDelayTime seconds after their last
// alarm is over, or as soon as their plan period has ended.
//
// Ownership: the monitor module owns it and calls shutdown() before it
// destroys its sessions. Threads: onRequest on the module's thread, the
// pass on the packaging worker; both under the session-map lock.
#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>
#include <optional>

#include "KelmRecords.h"
#include "core/EngineVocabulary.h"
#include "core/ProcessMessage.h"
#include "modules/monitor/IRecordSession.h"
#include "modules/monitor/PackagingWorker.h"
#include "modules/monitor/RecordFileNotice.h"

class RecordRequests {
 public:
  // A manual file is closed and the next one opened after this long.
  static constexpr int kManualPackageMinutes = 3;
  static constexpr int kServiceClient = 1;
  // A hidden window opened for a device alarm: the stream needs about a
  // second to reach the decode channel, so the file starts a second later.
  static constexpr std::chrono::milliseconds kHiddenOpenSettle{1000};
  // A plan start with no record disk configured waits this long for the
  // settings (a disk list being written) before it gives up.
  static constexpr std::chrono::milliseconds kEmptyDiskListWait{1000};
  // Week-plan period types (the bits of a period's type).
  static constexpr int kAlarmPeriod = 1;
  static constexpr int kMotionPeriod = 2;
  static constexpr int kRegularPeriod = 4;

  // Each empty function takes the engine's own (data centre, stores, file
  // systems); tests put in theirs and short waits.
  struct Services {
    std::function<int()> clientType;
    // The folder device-alarm files go into; when it is empty, the
    // default "AlarmRecord" under the settings folder (the logged-in user's
    // folder, or the application folder before a login).
    std::function<QString()> alarmRecordFolder;
    std::function<QString()> settingsFolder;
    std::function<std::optional<Kelm_RecordPlanTime>(int device, int channel)> planTime;
    std::function<int64_t(const QString& disk)> freeMb;
    std::function<void()> reloadServiceSettings;
    // The program's events (record start and stop notes of the operation log).
    std::function<void(AppEvent event, int device, int channel, int window)> appEvent;
    std::chrono::milliseconds hiddenOpenSettle = kHiddenOpenSettle;
    std::chrono::milliseconds emptyDiskListWait = kEmptyDiskListWait;
    std::chrono::milliseconds packInterval = PackagingWorker::kPassInterval;
  };

  explicit RecordRequests(IRecordSessionHost& host);
  RecordRequests(IRecordSessionHost& host, Services services);
  ~RecordRequests();

  static bool handles(int code);
  // One of 157-165: the bus result (0 when it answered itself or when the
  // request gets no answer; otherwise the bus replies with the result).
  int onRequest(const ProcessMessage& request);

  // A session being closed (close by window, channel or device, device
  // lost): its plan recording and its manual one end with notices (state 0,
  // type 4), its motion and alarm-input ones with theirs (state 1).
  // manualToo tells whether the caller knew of a manual recording; one that
  // runs ends either way. Call with the session-map lock held.
  void endOnClose(IRecordSession& session, bool manualToo);
  // Whether the session's plan recording runs (asks the decode channel).
  // Call with the lock held.
  static bool isPlanRecording(IRecordSession& session);

  // Request 161 and the module's end: plan recordings (and the service's
  // motion and alarm-input recordings) stop with notices; manual and
  // device-alarm recordings go on.
  void stopAllRecords();
  // One pass of the packaging worker.
  void packRecordFiles();
  // The module's end: stop-all, the worker stops, then every recording
  // still running ends with its notice (the streams close next).
  void shutdown();

  // 0 when the time lies in an enabled period of the type on its weekday
  // (Sunday first), 1 otherwise.
  static int isInPlanPeriod(const Kelm_RecordPlanTime& plan, const QDateTime& time, int periodType);

 private:
  int startManual(const ProcessMessage& m);
  int stopManual(const ProcessMessage& m);
  int startPlan(const ProcessMessage& m);
  int stopPlan(const ProcessMessage& m);
  int startAlarm(const ProcessMessage& m);
  int releaseAlarm(const ProcessMessage& m);
  int startDeviceAlarm(const ProcessMessage& m);
  int stopDeviceAlarm(const ProcessMessage& m);
  // The alarm-record folder, or its default when it is empty.
  QString alarmRecordFolder() const;
  // A record disk has more free space than the reserve.
  bool recordDiskHasRoom();
  // The service's motion or alarm-input recording at a pass.
  void packAlarmRecording(IRecordSession& s, RecordActivityKind kind, int64_t now);
  void reply(const ProcessMessage& request, int result);
  void notice(IRecordSession& s, RecordActivityKind kind, RecordFileNotice::State state,
              RecordFileNotice::RecordType type);
  bool isService() const { return m_services.clientType() == kServiceClient; }
  RecordFileNotice::RecordType planNoticeType() const;

  IRecordSessionHost& m_host;
  Services m_services;
  PackagingWorker m_worker;
};
