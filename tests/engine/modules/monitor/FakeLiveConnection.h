// A device connection for the live-view module's tests: it hands out
// real-play and login handles, records the streams asked for and closed,
// answers the fisheye query from settable values and delivers stream data
// to the registered callbacks when a test feeds it (from any thread).
#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "InertConnection.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace monitortest {

struct StreamCall {
  int32_t login;
  int channel;
  int stream;
  int32_t handle;
};

class FakeLiveConnection : public InertConnection {
 public:
  // The SDK error of the next ConnectChanel when not 0 (it then fails).
  std::atomic<int> failNextConnect{0};
  // The fisheye value the device reports (0: not a fisheye camera).
  std::atomic<int32_t> fisheyeValue{0};
  // Called on the connecting thread after each successful ConnectChanel.
  std::function<void(int32_t handle)> onConnected;

  std::vector<StreamCall> connects() const {
    std::lock_guard lock(m_mutex);
    return m_connects;
  }
  std::vector<int32_t> disconnects() const {
    std::lock_guard lock(m_mutex);
    return m_disconnects;
  }
  int extraLogins() const { return m_extraLogins.load(); }
  // Open streams: connected and not disconnected.
  int openStreams() const {
    std::lock_guard lock(m_mutex);
    return int(m_connects.size()) - int(m_disconnects.size());
  }
  int32_t lastHandle() const {
    std::lock_guard lock(m_mutex);
    return m_connects.empty() ? 0 : m_connects.back().handle;
  }
  // Whether the handle's stream is still connected.
  bool streaming(int32_t handle) const {
    RealPlayDataCallback callback = nullptr;
    void* user = nullptr;
    return FindRealPlayCallback(handle, &callback, &user) == 0;
  }
  // Delivers one block to the stream's callback; -1 when the handle is gone.
  int feed(int32_t handle, const uint8_t* data, uint32_t size) {
    return DispatchRealPlayData(handle, 0, data, size);
  }

  int32_t ConnectChanel(int32_t login, int channel, int stream, int, int* sdkError,
                        RealPlayDataCallback callback, void* user) override {
    if (const int error = failNextConnect.exchange(0)) {
      if (sdkError) *sdkError = error;
      return 0;
    }
    int32_t handle = 0;
    {
      std::lock_guard lock(m_mutex);
      handle = ++m_nextHandle;
      m_connects.push_back({login, channel, stream, handle});
    }
    AddRealPlayCallback(handle, callback, user);
    if (onConnected) onConnected(handle);
    return handle;
  }
  bool DisconnectChanel(int32_t play, int, int) override {
    RemoveRealPlayCallback(play);
    std::lock_guard lock(m_mutex);
    m_disconnects.push_back(play);
    return true;
  }
  int32_t ConnectDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) override {
    return kFirstExtraLogin + m_extraLogins++;
  }
  int GetDevConfig(int32_t, int, uint32_t command, int, void* buffer, uint32_t size, uint32_t* sizeOut,
                   bool) override {
    std::memset(buffer, 0, size);
    const int32_t value = fisheyeValue.load();
    if (command == KESTO_CMD_SYSTEM_FUNCTION && size > KESTO_SF_FISHEYE) {
      static_cast<uint8_t*>(buffer)[KESTO_SF_FISHEYE] = value != 0 ? 1 : 0;
    } else if (command == KESTO_CMD_FISHEYE && size >= 36) {
      std::memcpy(static_cast<uint8_t*>(buffer) + 32, &value, sizeof value);
    }
    if (sizeOut) *sizeOut = size;
    return kResultOk;
  }

  // Not used by live view: as a connection without a device, except these.
  bool DisconnectDevice(int32_t) override { return true; }
  int SetCallBack(int, GenericCallback, void*) override { return 1; }

  static constexpr int32_t kFirstExtraLogin = 900;

 private:
  mutable std::mutex m_mutex;
  int32_t m_nextHandle = 0;
  std::vector<StreamCall> m_connects;
  std::vector<int32_t> m_disconnects;
  std::atomic<int> m_extraLogins{0};
};

}  // namespace monitortest
