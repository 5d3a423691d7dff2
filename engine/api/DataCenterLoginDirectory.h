// The login module's view of the data centre: device records, login states,
// the fields a login writes, the removal handshake and the switches kept
// beside them. Installed into the login module by the composition root.
#pragma once

#include "device/login/LoginDeviceDirectory.h"

class DataCenterLoginDirectory final : public LoginDeviceDirectory {
 public:
  // The engine's one instance (never deleted).
  static DataCenterLoginDirectory& instance();

  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int deviceCount() const override;
  bool deviceAt(int index, Kelm_DeviceInfo* out) const override;
  bool deviceByLoginHandle(int32_t handle, VendorGroup group, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  void setLoginState(int32_t deviceId, int state) override;
  bool storeLogin(int32_t deviceId, const Kelm_DeviceInfo& record, bool save) override;
  bool setLoginResult(int32_t deviceId, int32_t result) override;
  bool setLoginHandles(int32_t deviceId, int32_t handle, int32_t sub1, int32_t sub2) override;
  void setChannelsClosed(int32_t deviceId) override;
  bool removeDeviceData(int32_t deviceId) override;
  bool markLoggedIn(int32_t deviceId) override;
  void notifyRemovalResult(int32_t deviceId, int result) override;
  int clientType() const override;
  bool autoSyncSystemTime() const override;
  bool isRecordPlanDevice(int32_t deviceId) const override;
  bool lanDevice(const QByteArray& key, Kelm_LanDeviceInfo* out) const override;
  int lanAddressUseCount(const Kelm_LanDeviceInfo& record) const override;
  void updateLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) override;
  void storeLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) override;
  bool deviceByCloudMacKey(const QByteArray& key, Kelm_DeviceInfo* out) const override;
  int editDeviceAddress(int32_t deviceId, const Kelm_DeviceInfo& record) override;
};
