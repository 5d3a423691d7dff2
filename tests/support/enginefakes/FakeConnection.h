// A device connection for module tests: every operation answers as a
// connection without a device would, except the ones a test scripts through
// the std::function members. Calls of the scripted operations are counted.
//
// Threads: scripts run on the caller's thread; counters are atomics.
#pragma once

#include <atomic>
#include <functional>

#include "device/ISocketInterFace.h"

class FakeConnection : public ISocketInterFace {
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

  // Not scripted.
  int32_t LoginDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) override { return 0; }
  int32_t ConnectDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) override { return 0; }
  bool DisconnectDevice(int32_t) override { return false; }
  int32_t ConnectChanel(int32_t, int, int, int, int*, RealPlayDataCallback, void*) override { return 0; }
  bool DisconnectChanel(int32_t, int, int) override { return false; }
  int ReservedOperationA(int, int, int, int, int, int, int, int, int) override { return kResultNotSupported; }
  bool ReservedOperationB(int, int, int, int, int, int, int) override { return false; }
  int ChanelRefresh(int32_t, int, int) override { return 0; }
  int32_t PrepareTalk(int32_t, void*, TalkDataCallback, void*) override { return 0; }
  int32_t StartTalk(int32_t, int, void*, TalkDataCallback, void*) override { return 0; }
  bool StopTalk(int32_t, int) override { return false; }
  int SendTalkData(int32_t, const uint8_t*, uint32_t) override { return 0; }
  int FindRecordFile(RecordQuery, RecordSearchCallback, void*) override { return -1; }
  int32_t PlaybackByRecordFile(int32_t, int, const LocalRecordFileEntry*, PlaybackPosCallback,
                               RealPlayDataCallback, void*, void*) override {
    return 0;
  }
  int32_t DownLoadByRecordFile(int32_t, int, const LocalRecordFileEntry*, const char*, PlaybackPosCallback,
                               void*) override {
    return 0;
  }
  int32_t PlaybackByTime(int32_t, int, int32_t, int32_t, PlaybackPosCallback, RealPlayDataCallback, void*,
                         int, void*) override {
    return 0;
  }
  bool PlayBackPause(int32_t, int, int, bool) override { return false; }
  bool StopPlayBack(int32_t, int, int) override { return false; }
  bool StopDownLoad(int32_t, int, int) override { return false; }
  int64_t PlayBackPosition(int32_t) override { return 0; }
  bool PlayBackSeek(int32_t, int, int, int, int) override { return false; }
  int ModifyIPWithoutLogin(const LanAddressConfig*) override { return 0; }
  bool SetupAlarmChan(int32_t, bool) override { return false; }
  int RebootDevice(int32_t) override { return 0; }
  int ClearDeviceLog(int32_t) override { return 0; }
  int SetCallBack(int, GenericCallback, void*) override { return 0; }
};
