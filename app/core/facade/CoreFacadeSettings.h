// The facade's settings read from the program's settings store (CMainIni and
// the logged-in user's name).
// Threads: the alarm switches and the user name are read by engine threads;
// the store keeps those safe for concurrent readers.
#pragma once

#include "IFacadeSettings.h"

class CoreFacadeSettings : public IFacadeSettings {
 public:
  bool alarmEnabled(int alarmType) const override;
  bool alarmSoundEnabled(int alarmType) const override;
  bool autoRealPlay() const override;
  int preRecordTime() const override;
  int logSavingDays(const QString& userName) const override;
  QString currentUserName() const override;
};
