#include "modules/monitor/RecordNaming.h"

#include <QCoreApplication>
#include <array>

namespace RecordNaming {

namespace {
constexpr const char* kAviSuffix = ".avi";
constexpr const char* kRawSuffix = ".h264";
constexpr const char* kH265Ending = "h265";
constexpr int kSwitchedCharacters = 3;  // "avi"

// The device SDK's vendors and the undecoded stream (7), whose plan files
// the player writes as AVI.
bool planIsAvi(int vendor) {
  return vendor == 0 || vendor == 1 || vendor == 7 || vendor == 8 || vendor == 9 || vendor == 10;
}
bool alarmIsAvi(int vendor) {
  return vendor == 0 || vendor == 1 || vendor == 8 || vendor == 9 || vendor == 10;
}

// The names as the program's texts give them (spelling included).
constexpr std::array<const char*, kNamedAlarmTypes> kAlarmNames = {
    QT_TRANSLATE_NOOP("CMonitorMdl", "Video Loss"),    QT_TRANSLATE_NOOP("CMonitorMdl", "Exteranl"),
    QT_TRANSLATE_NOOP("CMonitorMdl", "Motion Detect"), QT_TRANSLATE_NOOP("CMonitorMdl", "VideoAnalyse"),
    QT_TRANSLATE_NOOP("CMonitorMdl", "Video Blind"),   QT_TRANSLATE_NOOP("CMonitorMdl", "Disk  Full"),
    QT_TRANSLATE_NOOP("CMonitorMdl", "Disk Error"),    QT_TRANSLATE_NOOP("CMonitorMdl", "Blur Check"),
    QT_TRANSLATE_NOOP("CMonitorMdl", "Human Detect")};
}  // namespace

QString manualFileName(const QDateTime& now) { return now.toString(QLatin1String(kTimeFormat)) + kAviSuffix; }

QString deviceAlarmFileName(int alarmType, const QDateTime& alarmTime) {
  return QStringLiteral("%1_%2%3").arg(
      alarmTypeName(alarmType), alarmTime.toString(QLatin1String(kTimeFormat)), QLatin1String(kAviSuffix));
}

QString planFileName(int vendor, const QDateTime& now) {
  if (planIsAvi(vendor)) return now.toString(QLatin1String(kPlanTimeFormat)) + kAviSuffix;
  return now.toString(QLatin1String(kTimeFormat)) + kRawSuffix;
}

QString alarmFileName(int vendor, const QDateTime& now) {
  return now.toString(QLatin1String(kTimeFormat)) + (alarmIsAvi(vendor) ? kAviSuffix : kRawSuffix);
}

QString alarmTypeName(int alarmType) {
  static const std::array<QString, kNamedAlarmTypes> translated = [] {
    std::array<QString, kNamedAlarmTypes> names;
    for (int i = 0; i < kNamedAlarmTypes; ++i)
      names[size_t(i)] = QCoreApplication::translate("CMonitorMdl", kAlarmNames[size_t(i)]);
    return names;
  }();
  if (alarmType < 0 || alarmType >= kNamedAlarmTypes) return QStringLiteral("Alarm%1").arg(alarmType);
  return translated[size_t(alarmType)];
}

QString nameAfterStop(const QString& name, bool streamWasH265) {
  if (!streamWasH265 || !name.endsWith(QLatin1String(kAviSuffix))) return name;
  return name.left(name.size() - kSwitchedCharacters) + kH265Ending;
}

}  // namespace RecordNaming
