// One alarm recording of a device channel: started through the engine for
// `duration` seconds and stopped by its own one-second timer after
// duration + 1 ticks. A running recording is not extended by a later alarm.
//
// Threads: GUI thread only (Qt timer, facade calls).
#pragma once

#include <QObject>

class IAlarmRecordControl;

class CAlarmRecord : public QObject {
  Q_OBJECT

 public:
  CAlarmRecord(IAlarmRecordControl& control, int deviceId, int channel, int alarmType, int duration,
               int number, int tickMs);
  ~CAlarmRecord() override;

  // Takes a new alarm while idle (the number stays).
  void reinit(int deviceId, int channel, int alarmType, int duration);
  // Starts recording unless it already runs.
  void start();
  bool isRunning() const { return m_timerId != -1; }
  int number() const { return m_number; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  IAlarmRecordControl& m_control;
  int m_deviceId;
  int m_channel;
  int m_alarmType;
  int m_duration;
  const int m_number;
  const int m_tickMs;
  int m_timerId = -1;
  int m_ticks = 0;
};
