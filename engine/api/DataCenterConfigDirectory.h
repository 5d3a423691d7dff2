// The configuration sessions' and the configuration module's view of the
// data centre: device records, login states, the status blocks the store
// keeps with its records, upgrade handles, decoder blocks, LAN search results
// and the PTZ lists. Installed into the device layer by the engine's start.
#pragma once

#include "device/config/ConfigDeviceDirectory.h"

class DataCenterConfigDirectory final : public ConfigDeviceDirectory {
 public:
  // The engine's one instance (never deleted).
  static DataCenterConfigDirectory& instance();

  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) override;
  bool deviceByLoginHandle(int32_t handle, Kelm_DeviceInfo* out) const override;
  bool deviceByUpgradeHandle(int32_t handle, Kelm_DeviceInfo* out) const override;
  bool setUpgradeHandle(int32_t deviceId, int32_t handle) override;
  bool storeConfigBlock(int32_t deviceId, const uint8_t* block) override;
  void appendLanSearchResult(const Kelm_LanDeviceInfo& record) override;
  bool findPtzPreset(const QString& key, int preset, uint8_t* entry) const override;
  void addPtzPreset(const QString& key, const uint8_t* entry) override;
  void removePtzPreset(const QString& key, const uint8_t* entry) override;
  void removePresetFromTours(const QString& key, const uint8_t* entry) override;
  void addTourPoint(const QString& key, const uint8_t* point) override;
  void removeTourPoint(const QString& key, const uint8_t* point) override;
  void clearTour(const QString& key, int tour) override;
  bool ptzTourState(const QString& key, PtzTourState* out) const override;
  void setPtzTourState(const QString& key, const PtzTourState& state) override;

 private:
  // The first device, in index order, that the predicate picks.
  template <typename Pick>
  static bool findDevice(Pick pick, Kelm_DeviceInfo* out);
};
