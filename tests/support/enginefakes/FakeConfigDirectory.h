// A configuration directory for module tests: devices, login states and
// everything the configuration module stores, kept in plain maps that the
// test reads back. Any thread (one mutex).
#pragma once

#include <QString>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "device/config/ConfigDeviceDirectory.h"

// Each overridden method takes the mutex itself, and the mutex is not recursive, so these methods
// must not call one another. Devices and login states are keyed by device id, presets and tours by
// the caller's string key. In an Entry, byte 1 is the preset number that lookups and removals
// compare.
class FakeConfigDirectory : public ConfigDeviceDirectory {
 public:
  using Entry = std::array<uint8_t, kPtzEntrySize>;

  // A device of the device SDK (vendor 0), logged in with this handle
  // (state 2), or logged out (handle 0, state 0).
  Kelm_DeviceInfo& addDevice(int32_t id, int32_t loginHandle, int32_t vendor = 0) {
    std::lock_guard lock(m_mutex);
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    d.ID = id;
    d.LoginHandle = loginHandle;
    d.Vendor = vendor;
    m_devices[id] = d;
    // Only a positive handle counts as logged in; setLoginState() can change the state later
    // without touching the handle.
    m_states[id] = loginHandle > 0 ? kLoggedIn : 0;
    // The reference stays valid while other devices are added, since std::map does not move its
    // nodes. Writing through it happens outside the mutex, so do that before other threads use the
    // directory.
    return m_devices[id];
  }
  void setLoginState(int32_t id, int state) {
    std::lock_guard lock(m_mutex);
    m_states[id] = state;
  }

  bool device(int32_t id, Kelm_DeviceInfo* out) const override {
    std::lock_guard lock(m_mutex);
    auto it = m_devices.find(id);
    if (it == m_devices.end()) return false;
    // A null out turns the call into a plain existence check; out is left alone when the id is
    // unknown.
    if (out) *out = it->second;
    return true;
  }
  int loginState(int32_t id) const override {
    std::lock_guard lock(m_mutex);
    auto it = m_states.find(id);
    // An unknown id reads as 0, the same as a device that is logged out.
    return it == m_states.end() ? 0 : it->second;
  }
  bool storeOemStatus(int32_t id, const OemDeviceStatusInfo& status) override {
    std::lock_guard lock(m_mutex);
    // Unknown devices are refused here, whereas storeConfigBlock() accepts any id.
    if (!m_devices.count(id)) return false;
    oemStatus[id] = status;
    return true;
  }
  // Logged-out devices hold handle 0, so without the handle > 0 test a search for 0 would return
  // one of them.
  bool deviceByLoginHandle(int32_t handle, Kelm_DeviceInfo* out) const override {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, d] : m_devices)
      if (handle > 0 && d.LoginHandle == handle) {
        if (out) *out = d;
        return true;
      }
    return false;
  }
  bool deviceByUpgradeHandle(int32_t handle, Kelm_DeviceInfo* out) const override {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, d] : m_devices)
      if (handle > 0 && d.UpgradeHandle == handle) {
        if (out) *out = d;
        return true;
      }
    return false;
  }
  bool setUpgradeHandle(int32_t id, int32_t handle) override {
    std::lock_guard lock(m_mutex);
    auto it = m_devices.find(id);
    if (it == m_devices.end()) return false;
    // Setting 0 takes the device out of deviceByUpgradeHandle(), which matches positive handles
    // only.
    it->second.UpgradeHandle = handle;
    return true;
  }
  bool storeConfigBlock(int32_t id, const uint8_t* block) override {
    std::lock_guard lock(m_mutex);
    // Copies kConfigBlockSize bytes, so block must have at least that many; a second block for the
    // same id replaces the first.
    configBlocks[id].assign(block, block + kConfigBlockSize);
    return true;
  }
  void appendLanSearchResult(const Kelm_LanDeviceInfo& record) override {
    std::lock_guard lock(m_mutex);
    lanResults.push_back(record);
  }

  bool findPtzPreset(const QString& key, int preset, uint8_t* entry) const override {
    std::lock_guard lock(m_mutex);
    auto it = presets.find(key);
    if (it == presets.end()) return false;
    for (const Entry& e : it->second)
      if (e[1] == uint8_t(preset)) {
        if (entry) std::memcpy(entry, e.data(), e.size());
        return true;
      }
    return false;
  }
  void addPtzPreset(const QString& key, const uint8_t* entry) override {
    std::lock_guard lock(m_mutex);
    auto& list = presets[key];
    // An entry with the same number is overwritten in its place, which keeps numbers unique and
    // the order stable.
    for (Entry& e : list)
      if (e[1] == entry[1]) {
        std::memcpy(e.data(), entry, e.size());
        return;
      }
    list.push_back(toEntry(entry));
  }
  void removePtzPreset(const QString& key, const uint8_t* entry) override {
    std::lock_guard lock(m_mutex);
    auto& list = presets[key];
    for (auto it = list.begin(); it != list.end(); ++it)
      if ((*it)[1] == entry[1]) {
        // Stopping at the first match is enough because addPtzPreset() keeps numbers unique. Tours
        // that use the preset are left to removePresetFromTours().
        list.erase(it);
        return;
      }
  }
  void removePresetFromTours(const QString& key, const uint8_t* entry) override {
    std::lock_guard lock(m_mutex);
    for (auto& [tour, points] : tours[key])
      std::erase_if(points, [&](const Entry& e) { return e[1] == entry[1]; });
  }
  void addTourPoint(const QString& key, const uint8_t* point) override {
    std::lock_guard lock(m_mutex);
    // The first byte of point is the tour and an entry follows, so point needs kPtzEntrySize + 1
    // bytes. For bytes 2, 0, 7, ... the entry goes to the end of tour 2 with preset number 7;
    // repeats are kept.
    tours[key][point[0]].push_back(toEntry(point + 1));
  }
  void removeTourPoint(const QString& key, const uint8_t* point) override {
    std::lock_guard lock(m_mutex);
    // The entry starts one byte into point, so its byte 1 is point[2]. All points of the tour with
    // that number go, not just the first.
    std::erase_if(tours[key][point[0]], [&](const Entry& e) { return e[1] == point[2]; });
  }
  void clearTour(const QString& key, int tour) override {
    std::lock_guard lock(m_mutex);
    // The tour stays in the map with an empty list, so a test should check for no points, not for
    // a missing tour.
    tours[key][tour].clear();
  }
  bool ptzTourState(const QString& key, PtzTourState* out) const override {
    std::lock_guard lock(m_mutex);
    auto it = tourStates.find(key);
    // Unlike device(), this resets out to a default state when the key is unknown.
    if (out) *out = it == tourStates.end() ? PtzTourState{} : it->second;
    return it != tourStates.end();
  }
  void setPtzTourState(const QString& key, const PtzTourState& state) override {
    std::lock_guard lock(m_mutex);
    tourStates[key] = state;
  }

  // What the module stored; read them after the module's work is done.
  std::map<int32_t, OemDeviceStatusInfo> oemStatus;
  std::map<int32_t, std::vector<uint8_t>> configBlocks;
  std::vector<Kelm_LanDeviceInfo> lanResults;
  std::map<QString, std::vector<Entry>> presets;
  std::map<QString, std::map<int, std::vector<Entry>>> tours;
  std::map<QString, PtzTourState> tourStates;

 private:
  static Entry toEntry(const uint8_t* bytes) {
    Entry e;
    std::memcpy(e.data(), bytes, e.size());
    return e;
  }
  // Mutable so that the const lookups can lock it too.
  mutable std::mutex m_mutex;
  std::map<int32_t, Kelm_DeviceInfo> m_devices;
  std::map<int32_t, int> m_states;
};
