#include "CoreFacadeSettings.h"

#include <optional>

#include "LogEntry.h"
#include "core/settings/CMainIni.h"

namespace {

// The settings category of an alarm type; none for types without a switch.
std::optional<CMainIni::AlarmCategory> categoryOf(int alarmType) {
  switch (alarmType) {
    case kAlarmVideoLoss: return CMainIni::VideoLoss;
    case kAlarmExternalInput: return CMainIni::IOAlarm;
    case kAlarmMotion: return CMainIni::MotionDetect;
    case kAlarmVideoAnalysis: return CMainIni::VideoAnalyse;
    case kAlarmCameraMasking: return CMainIni::BlindDetect;
    case kAlarmDiskFull: return CMainIni::DiskFull;
    case kAlarmDiskError: return CMainIni::DiskError;
    case kAlarmHuman: return CMainIni::HumanDetect;
    case kAlarmFace: return CMainIni::FaceDetect;
    default: return std::nullopt;
  }
}

}  // namespace

bool CoreFacadeSettings::alarmEnabled(int alarmType) const {
  const auto category = categoryOf(alarmType);
  return category && CMainIni::alarmEnabled(*category);
}

bool CoreFacadeSettings::alarmSoundEnabled(int alarmType) const {
  const auto category = categoryOf(alarmType);
  return category && CMainIni::alarmSound(*category);
}

bool CoreFacadeSettings::autoRealPlay() const { return CMainIni::autoRealPlay(); }

int CoreFacadeSettings::preRecordTime() const { return CMainIni::preRecordTime(); }

int CoreFacadeSettings::logSavingDays(const QString& /*userName*/) const {
  // The store reads the logged-in user's own file.
  return CMainIni::logSavingDays();
}

QString CoreFacadeSettings::currentUserName() const { return ::currentUserName(); }
