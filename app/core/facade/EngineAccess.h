// What the application core's services need of the engine, given through the
// facade: device and group records, alarm linkage and alarm recording,
// window snapshots and the update check.
// Threads: as each interface says (GUI thread; checkUpdate on the update
// checker's thread). The facade must outlive this object.
#pragma once

#include "core/services/IAlarmRecordControl.h"
#include "core/services/ICaptureControl.h"
#include "core/services/IDeviceDirectory.h"
#include "core/services/IUpdateCheck.h"

class CGlobalLogic;

class EngineAccess : public IAlarmRecordControl,
                     public ICaptureControl,
                     public IDeviceDirectory,
                     public IUpdateCheck {
 public:
  explicit EngineAccess(CGlobalLogic& logic);

  std::optional<ChannelAlarmSettings> channelAlarmSettings(int deviceId, int channel) override;
  void startAlarmRecord(int deviceId, int channel, int alarmType, int seconds, int number) override;
  void stopAlarmRecord(int deviceId, int channel, int alarmType, int number) override;
  QString snapshotFolder() override;
  bool captureWindow(int window, const QString& file) override;
  std::optional<Kelm_DeviceInfo> device(int deviceId) override;
  std::optional<Kelm_DeviceGroupInfo> group(int groupId) override;
  bool checkUpdate(Kelm_UpdateInfo& info) override;

 private:
  CGlobalLogic& m_logic;
};
