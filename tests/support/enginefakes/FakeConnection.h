// A device connection for module tests: every operation answers as a
// connection without a device would, except the ones a test scripts through
// the std::function members. Calls of the scripted operations are counted.
//
// Threads: scripts run on the caller's thread; counters are atomics.
#pragma once

#include <atomic>
#include <functional>

#include "InertConnection.h"

class FakeConnection : public InertConnection {
 public:
  std::function<int(int32_t login, uint32_t command, int channel, void* buffer, uint32_t size, bool raw)> get;
  std::function<int(int32_t login, uint32_t command, int channel, const void* buffer, uint32_t size,
                    bool raw)>
      set;
  std::function<bool(int32_t login, int command, int channel, const PtzParameters* parameters)> ptz;
  std::function<bool(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs)> search;
  std::function<int(int32_t login, const void* condition, void* result)> queryLog;
  std::function<bool(int32_t login)> syncTime;

  std::atomic<int> getCalls{0}, setCalls{0}, ptzCalls{0}, searchCalls{0}, queryLogCalls{0}, syncCalls{0};

  int GetDevConfig(int32_t login, int, uint32_t command, int channel, void* buffer, uint32_t size, uint32_t*,
                   bool raw) override {
    ++getCalls;
    return get ? get(login, command, channel, buffer, size, raw) : 0;
  }
  int SetDevConfig(int32_t login, int, uint32_t command, int channel, const void* buffer, uint32_t size,
                   bool raw) override {
    ++setCalls;
    return set ? set(login, command, channel, buffer, size, raw) : 0;
  }
  bool PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters, int, int,
                  int) override {
    ++ptzCalls;
    return ptz && ptz(login, command, channel, parameters);
  }
  bool SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) override {
    ++searchCalls;
    return search && search(devices, capacity, count, timeoutMs);
  }
  int QueryDeviceLog(int32_t login, const void* condition, void* result, int, int) override {
    ++queryLogCalls;
    return queryLog ? queryLog(login, condition, result) : 0;
  }
  bool SyncDeviceTime(int32_t login) override {
    ++syncCalls;
    return syncTime && syncTime(login);
  }

  // Not scripted: as a connection without a device, except this one.
  int ReservedOperationA(int, int, int, int, int, int, int, int, int) override { return kResultNotSupported; }
};
