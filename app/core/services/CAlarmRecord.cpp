#include "core/services/CAlarmRecord.h"

#include <QTimerEvent>

#include "core/services/IAlarmRecordControl.h"

CAlarmRecord::CAlarmRecord(IAlarmRecordControl& control, int deviceId, int channel, int alarmType,
                           int duration, int number, int tickMs)
    : m_control(control),
      m_deviceId(deviceId),
      m_channel(channel),
      m_alarmType(alarmType),
      m_duration(duration),
      m_number(number),
      m_tickMs(tickMs) {}

CAlarmRecord::~CAlarmRecord() {
  if (m_timerId != -1) killTimer(m_timerId);
}

void CAlarmRecord::reinit(int deviceId, int channel, int alarmType, int duration) {
  m_deviceId = deviceId;
  m_channel = channel;
  m_alarmType = alarmType;
  m_duration = duration;
}

void CAlarmRecord::start() {
  if (m_timerId != -1) return;
  m_ticks = 0;
  m_control.startAlarmRecord(m_deviceId, m_channel, m_alarmType, m_duration, m_number);
  m_timerId = startTimer(m_tickMs);
}

void CAlarmRecord::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) return QObject::timerEvent(event);
  if (m_ticks >= m_duration) {
    m_control.stopAlarmRecord(m_deviceId, m_channel, m_alarmType, m_number);
    killTimer(m_timerId);
    m_timerId = -1;
    return;
  }
  ++m_ticks;
}
