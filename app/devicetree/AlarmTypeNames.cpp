#include "AlarmTypeNames.h"

#include <QCoreApplication>
#include <array>

namespace {
// Texts kept as the operators know them, misspellings included: translations
// are keyed on them.
constexpr std::array<const char*, 10> kNames = {
    QT_TRANSLATE_NOOP("AlarmTypeNames", "Video Loss"),    QT_TRANSLATE_NOOP("AlarmTypeNames", "Exteranl"),
    QT_TRANSLATE_NOOP("AlarmTypeNames", "Motion Detect"), QT_TRANSLATE_NOOP("AlarmTypeNames", "VideoAnalyse"),
    QT_TRANSLATE_NOOP("AlarmTypeNames", "Video Blind"),   QT_TRANSLATE_NOOP("AlarmTypeNames", "Disk  Full"),
    QT_TRANSLATE_NOOP("AlarmTypeNames", "Disk Error"),    QT_TRANSLATE_NOOP("AlarmTypeNames", "Blur Check"),
    QT_TRANSLATE_NOOP("AlarmTypeNames", "Human Detect"),  QT_TRANSLATE_NOOP("AlarmTypeNames", "Face Detect"),
};
}  // namespace

QString AlarmTypeNames::name(int alarmType) {
  if (alarmType < 0 || alarmType >= int(kNames.size())) return {};
  return QCoreApplication::translate("AlarmTypeNames", kNames[size_t(alarmType)]);
}
