// The sounds that accompany alarms: one slot per alarm type, created on the
// first alarm of that type that should sound and kept until shut-down. A
// sound that still plays is neither restarted nor played over itself; sounds
// of different types may play at the same time.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "IAlarmSound.h"
#include "KelmRecords.h"

class IFacadeSettings;

class AlarmSounds {
 public:
  AlarmSounds(IAlarmSoundFactory* factory, const IFacadeSettings* settings);
  ~AlarmSounds();

  // Plays the sound of an alarm that starts, when its type has one and its
  // sound switch is on; soundFolder ends with a separator.
  void onAlarm(const Kelm_LogInfo& alarm, const QString& soundFolder);
  // Stops every sound that still plays and drops every slot.
  void stopAll();

  // The file of an alarm type's sound; empty for types without one.
  static QString fileName(int alarmType);
  // True when the alarm record reports the start of its alarm.
  static bool isAlarmStart(const Kelm_LogInfo& alarm);

 private:
  IAlarmSoundFactory* m_factory;
  const IFacadeSettings* m_settings;
  std::array<std::unique_ptr<IAlarmSound>, KELM_ALARM_TYPE_COUNT> m_slots;
};
