// A LiveDirectory for the live-view module's tests: devices and login
// states set by the test, its folders (empty until the test sets them), and
// a record of the events, open states, extra logins and settings the module
// writes. Any thread.
#pragma once

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "modules/monitor/LiveDirectory.h"

namespace monitortest {

// Holds the event's two codes and its first three arguments; the remaining arguments of appEvent
// are dropped, so comparisons cannot see them.
struct SeenEvent {
  int category, event, a3, a4, a5;
  bool operator==(const SeenEvent&) const = default;
};

class FakeLiveDirectory : public LiveDirectory {
 public:
  // The login state follows from the handle: 5 gives kLoggedIn, 0 or a negative one kNotLoggedIn.
  // Adding an id again replaces its whole record, sub-login handles included.
  void addDevice(int32_t id, int32_t login, int vendor = 0, int loginType = 0) {
    Kelm_DeviceInfo d{};
    d.ID = id;
    d.LoginHandle = login;
    d.Vendor = vendor;
    d.LoginType = loginType;
    std::lock_guard lock(m_mutex);
    m_devices[id] = d;
    m_login[id] = login > 0 ? kLoggedIn : kNotLoggedIn;
  }
  // The login state is kept, so loginState still answers for the id while device() returns false.
  void removeDevice(int32_t id) {
    std::lock_guard lock(m_mutex);
    m_devices.erase(id);
  }
  // Changes the state alone: the record keeps its LoginHandle, so a test can show a device as
  // logged out while its old handle is still there.
  void setLoginState(int32_t id, int state) {
    std::lock_guard lock(m_mutex);
    m_login[id] = state;
  }
  void setClientType(int type) { m_clientType = type; }
  void setAlarmRecordFolder(const QString& folder) {
    std::lock_guard lock(m_mutex);
    m_alarmRecordFolder = folder;
  }
  void setSettingsFolder(const QString& folder) {
    std::lock_guard lock(m_mutex);
    m_settingsFolder = folder;
  }
  std::vector<SeenEvent> events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
  }
  std::vector<SeenEvent> events(AppEvent kind) const {
    std::vector<SeenEvent> out;
    // The other overload takes the lock and returns a copy. The mutex is not recursive, so this
    // method must not hold it here.
    for (const SeenEvent& e : events())
      if (e.category == kind.category && e.event == kind.event) out.push_back(e);
    return out;
  }
  void clearEvents() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
  }
  // The last open state written for (device, channel, kind); (-1, -1) when none.
  std::pair<int, int> openState(int32_t device, int channel, int kind = 0) const {
    std::lock_guard lock(m_mutex);
    auto it = m_open.find({device, channel, kind});
    // The pair is the state followed by the value, as setChannelOpenState stored them.
    return it == m_open.end() ? std::pair{-1, -1} : it->second;
  }
  Kelm_DeviceInfo record(int32_t id) const {
    std::lock_guard lock(m_mutex);
    // Throws std::out_of_range for an id that was not added or was removed; use device() where
    // that can happen.
    return m_devices.at(id);
  }

  bool device(int32_t id, Kelm_DeviceInfo* out) const override {
    std::lock_guard lock(m_mutex);
    auto it = m_devices.find(id);
    if (it == m_devices.end()) return false;
    *out = it->second;
    return true;
  }
  int loginState(int32_t id) const override {
    std::lock_guard lock(m_mutex);
    auto it = m_login.find(id);
    // An id without a state reads as kNotLoggedIn, the same as a known device that is logged out.
    return it == m_login.end() ? kNotLoggedIn : it->second;
  }
  bool setSubLoginHandle(int32_t id, int which, int32_t handle) override {
    std::lock_guard lock(m_mutex);
    auto it = m_devices.find(id);
    if (it == m_devices.end()) return false;
    (which == 2 ? it->second.SubLoginHandle2 : it->second.SubLoginHandle1) = handle;
    return true;
  }
  int clientType() const override { return m_clientType; }
  int fluencyLevel() const override { return m_fluency; }
  void setFluencyLevel(int level) override { m_fluency = level; }
  void setChannelOpenState(int32_t device, int channel, int kind, int state, int value) override {
    std::lock_guard lock(m_mutex);
    // A later write for the same device, channel and kind replaces the earlier one, so only the
    // latest state can be checked, not the sequence.
    m_open[{device, channel, kind}] = {state, value};
  }
  int openGLState() const override { return m_gl; }
  void setOpenGLState(int state) override { m_gl = state; }
  QString alarmRecordFolder() const override {
    std::lock_guard lock(m_mutex);
    return m_alarmRecordFolder;
  }
  QString settingsFolder() const override {
    std::lock_guard lock(m_mutex);
    return m_settingsFolder;
  }
  void appEvent(AppEvent e, int a3, int a4, int a5, intptr_t, intptr_t, int) override {
    std::lock_guard lock(m_mutex);
    // Events are kept in the order they take the lock, which is the order events() returns.
    m_events.push_back({e.category, e.event, a3, a4, a5});
  }

 private:
  // Guards the maps, the event list and both folders; mutable so that const readers can lock it.
  // The three settings at the end are atomics and are used without it.
  mutable std::mutex m_mutex;
  std::map<int32_t, Kelm_DeviceInfo> m_devices;
  std::map<int32_t, int> m_login;
  // The key is device, channel and kind, so each kind of one channel has its own state.
  std::map<std::tuple<int, int, int>, std::pair<int, int>> m_open;
  std::vector<SeenEvent> m_events;
  QString m_alarmRecordFolder;
  QString m_settingsFolder;
  std::atomic<int> m_clientType{0};
  std::atomic<int> m_fluency{4};
  std::atomic<int> m_gl{kOpenGLUnknown};
};

}  // namespace monitortest
