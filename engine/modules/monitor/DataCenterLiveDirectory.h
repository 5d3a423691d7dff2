// The engine's LiveDirectory: the data centre's device records, states and
// settings, and the engine core's event callback. Stateless; one instance for
// the process. Any thread.
#pragma once

#include "modules/monitor/LiveDirectory.h"

class DataCenterLiveDirectory : public LiveDirectory {
 public:
  static DataCenterLiveDirectory& instance();

  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  bool setSubLoginHandle(int32_t deviceId, int which, int32_t handle) override;
  int clientType() const override;
  int fluencyLevel() const override;
  void setFluencyLevel(int level) override;
  void setChannelOpenState(int32_t deviceId, int channel, int kind, int state, int value) override;
  int openGLState() const override;
  void setOpenGLState(int state) override;
  QString alarmRecordFolder() const override;
  QString settingsFolder() const override;
  void appEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) override;
};
