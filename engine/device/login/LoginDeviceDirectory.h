// What the login module needs to know and change about the stored devices:
// their records, login states and the results of a login, the removal
// handshake and the switches kept beside them. The device layer does not see
// the data centre: the engine's composition root installs a directory that
// works on it; tests give their own.
//
// Threads: called from the login module's bus thread, its workers and the
// device SDK's callback threads at the same time; implementations are safe
// for concurrent calls. Records are handed out as copies.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "KelmRecords.h"

class LoginDeviceDirectory {
 public:
  // Which devices a login-handle lookup considers, by vendor word.
  enum class VendorGroup { Sdk, Vendor7, Any };

  virtual ~LoginDeviceDirectory() = default;

  // Copies the device's record; false for an unknown device.
  virtual bool device(int32_t deviceId, Kelm_DeviceInfo* out) const = 0;
  virtual int deviceCount() const = 0;
  // The n-th device (from 0), copied; false past the end.
  virtual bool deviceAt(int index, Kelm_DeviceInfo* out) const = 0;
  // The device holding this login handle among the group's vendors.
  virtual bool deviceByLoginHandle(int32_t handle, VendorGroup group, Kelm_DeviceInfo* out) const = 0;

  // 0 for an unknown device.
  virtual int loginState(int32_t deviceId) const = 0;
  virtual void setLoginState(int32_t deviceId, int state) = 0;

  // A successful login: what the connection learned (channel counts, device
  // type, capability, login result and mode, status text, the version in the
  // status block `record` points at) and the handles of
  // `record` become the device's; with `save` the stored fields are written
  // to the device store too. False when the device is gone.
  virtual bool storeLogin(int32_t deviceId, const Kelm_DeviceInfo& record, bool save) = 0;
  virtual bool setLoginResult(int32_t deviceId, int32_t result) = 0;
  // The login handle and the two further handles of the real-play sessions.
  virtual bool setLoginHandles(int32_t deviceId, int32_t handle, int32_t sub1, int32_t sub2) = 0;
  // Marks every channel of the device closed.
  virtual void setChannelsClosed(int32_t deviceId) = 0;
  // Forgets the device everywhere; false when it could not be removed.
  virtual bool removeDeviceData(int32_t deviceId) = 0;
  // The end of a login that got a session: the device is logged in. False
  // when it was removed meanwhile: the session is then the caller's to end.
  // Taken in turn with a removal, so the session is never left behind.
  virtual bool markLoggedIn(int32_t deviceId) = 0;
  // The answer of a logout of that device, which a device removal may wait for.
  virtual void notifyRemovalResult(int32_t deviceId, int result) = 0;

  // 1 when the engine runs as the record-plan service.
  virtual int clientType() const = 0;
  virtual bool autoSyncSystemTime() const = 0;
  // Whether the device has channels in the record plan (record-plan service).
  virtual bool isRecordPlanDevice(int32_t deviceId) const = 0;

  // The LAN search cache, keyed by serial "_" MAC, and the moves it drives.
  virtual bool lanDevice(const QByteArray& key, Kelm_LanDeviceInfo* out) const = 0;
  // How many cached LAN answers carry the record's IP address.
  virtual int lanAddressUseCount(const Kelm_LanDeviceInfo& record) const = 0;
  // Stores the record under the key and moves the registered device of that
  // key to the record's address and port (queueing its login).
  virtual void updateLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) = 0;
  // Stores the record under the key only.
  virtual void storeLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) = 0;
  virtual bool deviceByCloudMacKey(const QByteArray& key, Kelm_DeviceInfo* out) const = 0;
  // Writes a device's name, address and port through the device rules;
  // negative when refused.
  virtual int editDeviceAddress(int32_t deviceId, const Kelm_DeviceInfo& record) = 0;
};
