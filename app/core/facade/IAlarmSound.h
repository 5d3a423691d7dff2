// One alarm sound file and the factory that makes them. The product plays
// them with Qt Multimedia; tests count the requests.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <memory>

class IAlarmSound {
 public:
  virtual ~IAlarmSound() = default;
  // True when the sound is not playing (also before its first play).
  virtual bool isFinished() const = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
};

class IAlarmSoundFactory {
 public:
  virtual ~IAlarmSoundFactory() = default;
  // A sound for the file at path; a missing file gives a sound that plays
  // nothing.
  virtual std::unique_ptr<IAlarmSound> create(const QString& path) = 0;
};
