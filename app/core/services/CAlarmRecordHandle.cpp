#include "core/services/CAlarmRecordHandle.h"

#include "core/services/AlarmStart.h"
#include "core/services/CAlarmRecord.h"
#include "core/services/IAlarmRecordControl.h"
#include "core/services/ServicesLog.h"

namespace {
// Alarm types that record: external input 1, motion 2, video analysis 3,
// blur 7, human 8, face 9.
bool recordsOnAlarm(int type) {
  return type == 1 || type == 2 || type == 3 || type == 7 || type == 8 || type == 9;
}

QString keyOf(int deviceId, int channel) { return QStringLiteral("%1:%2").arg(deviceId).arg(channel); }
}  // namespace

CAlarmRecordHandle::CAlarmRecordHandle(IAlarmRecordControl& control, int tickMs, QObject* parent)
    : QObject(parent), m_control(control), m_tickMs(tickMs) {}

CAlarmRecordHandle::~CAlarmRecordHandle() = default;

const CAlarmRecord* CAlarmRecordHandle::record(int deviceId, int channel) const {
  const auto it = m_records.find(keyOf(deviceId, channel));
  return it == m_records.end() ? nullptr : it->second.get();
}

void CAlarmRecordHandle::onAlarmInfo(Kelm_LogInfo alarm) {
  const int type = alarm.SubLogType;
  if (!recordsOnAlarm(type) || type >= KELM_ALARM_TYPE_COUNT || !AlarmStart::isStart(alarm)) return;
  const auto settings = m_control.channelAlarmSettings(alarm.DeviceID, alarm.ChannelID);
  if (!settings) return;
  const AlarmTypeSetting& entry = settings->Settings[type];
  // A linkage that is switched off records nothing, whatever its record box says.
  if (!entry.Enable || !entry.RecordEnable) return;

  const QString key = keyOf(alarm.DeviceID, alarm.ChannelID);
  CAlarmRecord* record = nullptr;
  if (const auto it = m_records.find(key); it != m_records.end()) {
    record = it->second.get();
    if (!record->isRunning()) record->reinit(alarm.DeviceID, alarm.ChannelID, type, entry.RecordTime);
  } else {
    // An idle record of another channel is reused under its former key.
    for (auto& [otherKey, other] : m_records) {
      if (!other->isRunning()) {
        record = other.get();
        record->reinit(alarm.DeviceID, alarm.ChannelID, type, entry.RecordTime);
        break;
      }
    }
    if (!record) {
      // Past the last recording window lies the engine's capture channel.
      if (m_records.size() >= size_t(kMaxRecords)) {
        qCWarning(lcServices) << "CAlarmRecordHandle: all" << kMaxRecords
                              << "alarm recordings are running; no recording for device" << alarm.DeviceID
                              << "channel" << alarm.ChannelID;
        return;
      }
      const int number = kFirstRecordNumber + static_cast<int>(m_records.size());
      auto created = std::make_unique<CAlarmRecord>(m_control, alarm.DeviceID, alarm.ChannelID, type,
                                                    entry.RecordTime, number, m_tickMs);
      record = created.get();
      m_records.emplace(key, std::move(created));
    }
  }
  record->start();
}
