// What a configuration session and the configuration module need of the
// stored devices: the device record (login handle, vendor word, channel
// counts) and the login state, where the device's status block, decoder
// block and upgrade handle go, the LAN search results, and the PTZ preset
// and tour lists kept per channel key ("device:channel"). The device layer
// does not see the data centre: the engine's composition root installs the
// directory that works on it; tests give their own.
//
// Threads: called on the configuration module's thread; implementations are
// safe to call from any thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "KelmRecords.h"

class ConfigDeviceDirectory {
 public:
  // Login state of a logged-in device.
  static constexpr int kLoggedIn = 2;

  virtual ~ConfigDeviceDirectory() = default;
  // Copies the device's record; false for an unknown device.
  virtual bool device(int32_t deviceId, Kelm_DeviceInfo* out) const = 0;
  virtual int loginState(int32_t deviceId) const = 0;
  // Overwrites the device's status block; false when the device has none.
  virtual bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) = 0;

  // The operations below have defaults that know nothing and keep nothing,
  // so a directory serves only what its user needs.

  // The device holding this login handle, any vendor; false when none.
  virtual bool deviceByLoginHandle(int32_t handle, Kelm_DeviceInfo* out) const;
  // The device whose upgrade login handle this is; false when none.
  virtual bool deviceByUpgradeHandle(int32_t handle, Kelm_DeviceInfo* out) const;
  // Stores the login handle of the device's upgrade; false for an unknown device.
  virtual bool setUpgradeHandle(int32_t deviceId, int32_t handle);
  // Keeps a copy of the device's 2304-byte decoder block.
  static constexpr size_t kConfigBlockSize = 2304;
  virtual bool storeConfigBlock(int32_t deviceId, const uint8_t* block);
  // Appends one answer of a LAN search to the engine's results.
  virtual void appendLanSearchResult(const Kelm_LanDeviceInfo& record);

  // PTZ lists. An entry is 68 bytes (byte 1 the preset number); a tour point
  // travels as 69 bytes (byte 0 the tour number, then an entry).
  static constexpr size_t kPtzEntrySize = 68;
  static constexpr size_t kPtzTourPointSize = kPtzEntrySize + 1;
  using PtzTourState = std::array<int32_t, 4>;
  // Copies the cached entry with that preset number; false when none.
  virtual bool findPtzPreset(const QString& key, int preset, uint8_t* entry) const;
  // Replaces the entry with the same preset number, else appends a copy.
  virtual void addPtzPreset(const QString& key, const uint8_t* entry);
  virtual void removePtzPreset(const QString& key, const uint8_t* entry);
  // Removes the entry's preset number from every tour of the key.
  virtual void removePresetFromTours(const QString& key, const uint8_t* entry);
  virtual void addTourPoint(const QString& key, const uint8_t* point);
  // Removes from the point's tour the entries with the point's preset number.
  virtual void removeTourPoint(const QString& key, const uint8_t* point);
  virtual void clearTour(const QString& key, int tour);
  // False (and a zero state) when the key has none.
  virtual bool ptzTourState(const QString& key, PtzTourState* out) const;
  virtual void setPtzTourState(const QString& key, const PtzTourState& state);

  // The engine's directory: the installed one, else one that knows no device.
  static ConfigDeviceDirectory* engineDirectory();
  // Installs the engine's directory (owned by the caller, alive until it
  // installs null); any thread.
  static void installEngineDirectory(ConfigDeviceDirectory* directory);
};
