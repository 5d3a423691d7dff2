#include "AlarmSounds.h"

#include "IFacadeSettings.h"
#include "core/services/AlarmStart.h"

AlarmSounds::AlarmSounds(IAlarmSoundFactory* factory, const IFacadeSettings* settings)
    : m_factory(factory), m_settings(settings) {}

AlarmSounds::~AlarmSounds() { stopAll(); }

QString AlarmSounds::fileName(int alarmType) {
  switch (alarmType) {
    case 0: return QStringLiteral("lost.wav");
    case 1: return QStringLiteral("outAlarm.wav");
    case 2: return QStringLiteral("motion.wav");
    case 3: return QStringLiteral("analyze.wav");
    case 4: return QStringLiteral("cover.wav");
    case 5: return QStringLiteral("diskfull.wav");
    case 6: return QStringLiteral("diskerror.wav");
    case 8: return QStringLiteral("humanDetect.wav");
    case 9: return QStringLiteral("facedetect.wav");
    default: return {};
  }
}

bool AlarmSounds::isAlarmStart(const Kelm_LogInfo& alarm) { return AlarmStart::isStart(alarm); }

void AlarmSounds::onAlarm(const Kelm_LogInfo& alarm, const QString& soundFolder) {
  if (!m_factory || !isAlarmStart(alarm)) return;
  const int type = alarm.SubLogType;
  const QString file = fileName(type);
  if (file.isEmpty() || !m_settings || !m_settings->alarmSoundEnabled(type)) return;
  std::unique_ptr<IAlarmSound>& slot = m_slots[size_t(type)];
  if (!slot) slot = m_factory->create(soundFolder + file);
  if (slot && slot->isFinished()) slot->play();
}

void AlarmSounds::stopAll() {
  for (std::unique_ptr<IAlarmSound>& slot : m_slots) {
    if (slot && !slot->isFinished()) slot->stop();
    slot.reset();
  }
}
