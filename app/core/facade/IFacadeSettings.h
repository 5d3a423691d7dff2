// The settings the facade reads: the alarm switches of AlarmGlobal, the
// automatic reopening of previews, the pre-record time, the logged-in user's
// log keeping, and the name of the logged-in client user.
// Threads: engine threads and the GUI thread call these at the same time, so
// an implementation must be safe for concurrent readers.
#pragma once

#include <QString>

class IFacadeSettings {
 public:
  virtual ~IFacadeSettings() = default;
  // AlarmGlobal/VideoLoss, IOAlarm, MotionDetect, VAalarm, BlindDetect,
  // DiskFull, DiskError, HumanDetect, FaceDetect by alarm type (0-6, 8, 9);
  // false for any other type. Each defaults to off.
  virtual bool alarmEnabled(int alarmType) const = 0;
  // AlarmGlobal/SoundVL, SoundIOAlarm, SoundMD, SoundVA, SoundBD, SoundDF,
  // SoundDE, SoundHumanDetect, SoundFD by alarm type; default off.
  virtual bool alarmSoundEnabled(int alarmType) const = 0;
  // Local/autoRealPlay, default on.
  virtual bool autoRealPlay() const = 0;
  // AlarmGlobal/PreRecordTime in seconds, default 0.
  virtual int preRecordTime() const = 0;
  // System/LogSavingdays of the given user's own config.ini, default 30.
  virtual int logSavingDays(const QString& userName) const = 0;
  // The logged-in client user ("admin" until a login).
  virtual QString currentUserName() const = 0;
};

// The defaults of every key above, for a facade that runs without a settings
// store (tests, tools).
class DefaultFacadeSettings : public IFacadeSettings {
 public:
  bool alarmEnabled(int) const override { return false; }
  bool alarmSoundEnabled(int) const override { return false; }
  bool autoRealPlay() const override { return true; }
  int preRecordTime() const override { return 0; }
  int logSavingDays(const QString&) const override { return 30; }
  QString currentUserName() const override { return QStringLiteral("admin"); }
};
