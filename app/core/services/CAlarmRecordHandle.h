// Alarm-triggered recording: an alarm of a kind that records (input, motion,
// video analysis, blur, human, face) on a channel whose alarm linkage has
// recording on makes the engine record that channel for the linkage's
// record time. One CAlarmRecord per device channel, reused for later alarms;
// at most kMaxRecords run at once, a further one is refused with a log line.
//
// Threads: GUI thread only (it takes the facade's queued alarm signal).
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "KelmClient.h"
#include "KelmRecords.h"

class CAlarmRecord;
class IAlarmRecordControl;

class CAlarmRecordHandle : public QObject {
  Q_OBJECT

 public:
  // Numbers given to the engine's start and stop calls start here.
  static constexpr int kFirstRecordNumber = KELM_WND_ALARM_RECORD_FIRST;
  // Recordings that may run at once: one per engine recording window.
  static constexpr int kMaxRecords = KELM_WND_ALARM_RECORD_LAST - KELM_WND_ALARM_RECORD_FIRST + 1;
  // A recording ticks once a second.
  static constexpr int kTickMs = 1000;

  explicit CAlarmRecordHandle(IAlarmRecordControl& control, int tickMs = kTickMs, QObject* parent = nullptr);
  ~CAlarmRecordHandle() override;

  // The record kept for a device channel, or null.
  const CAlarmRecord* record(int deviceId, int channel) const;
  size_t recordCount() const { return m_records.size(); }

 public slots:
  void onAlarmInfo(Kelm_LogInfo alarm);

 private:
  IAlarmRecordControl& m_control;
  const int m_tickMs;
  std::map<QString, std::unique_ptr<CAlarmRecord>> m_records;
};
