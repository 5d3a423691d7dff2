// Alarm sounds played with Qt Multimedia's QSoundEffect (wave files).
// Threads: GUI thread only.
#pragma once

#include "IAlarmSound.h"

class SoundEffectFactory : public IAlarmSoundFactory {
 public:
  std::unique_ptr<IAlarmSound> create(const QString& path) override;
};
