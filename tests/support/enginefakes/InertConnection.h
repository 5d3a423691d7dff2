// A device connection with no device behind it: every operation answers as
// such a connection would (nothing connected, nothing found, nothing done).
// Test doubles derive from it and override only the operations they script.
#pragma once

#include "device/ISocketInterFace.h"

// Implements the connection interface with constant results: false for bool operations and 0 for
// integer ones, except where noted. No state is kept and no callback is ever invoked, so a caller
// waiting for data or progress from here gets none. FakeConnection overrides some of these
// operations and repeats the same defaults for unset scripts, so a default changed here does not
// change there.
class InertConnection : public ISocketInterFace {
 public:
  // The second argument is left untouched, so a caller finds in it only what it put there.
  int32_t LoginDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) override { return 0; }
  int32_t ConnectDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) override { return 0; }
  bool DisconnectDevice(int32_t) override { return false; }
  int32_t ConnectChanel(int32_t, int, int, int, int*, RealPlayDataCallback, void*) override { return 0; }
  bool DisconnectChanel(int32_t, int, int) override { return false; }
  // FakeConnection answers this one with kResultNotSupported instead of 0.
  int ReservedOperationA(int, int, int, int, int, int, int, int, int) override { return 0; }
  // Neither the buffer nor the uint32_t behind the pointer is written; the 0 result is the only
  // sign that nothing was read.
  int GetDevConfig(int32_t, int, uint32_t, int, void*, uint32_t, uint32_t*, bool) override { return 0; }
  int SetDevConfig(int32_t, int, uint32_t, int, const void*, uint32_t, bool) override { return 0; }
  bool ReservedOperationB(int, int, int, int, int, int, int) override { return false; }
  int ChanelRefresh(int32_t, int, int) override { return 0; }
  bool PtzControl(int32_t, int, int, const PtzParameters*, int, int, int) override { return false; }
  int32_t PrepareTalk(int32_t, void*, TalkDataCallback, void*) override { return 0; }
  int32_t StartTalk(int32_t, int, void*, TalkDataCallback, void*) override { return 0; }
  bool StopTalk(int32_t, int) override { return false; }
  int SendTalkData(int32_t, const uint8_t*, uint32_t) override { return 0; }
  // The one integer operation here that answers -1 instead of 0; the search callback is not called
  // either.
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
  // The only operation here that writes through an argument: the count is zeroed, so a caller that
  // ignores the false result still loops over no devices. A null count is accepted, and the device
  // array stays as it was.
  bool SearchDevice(Kelm_LanDeviceInfo*, int, int* count, int) override {
    if (count) *count = 0;
    return false;
  }
  bool SyncDeviceTime(int32_t) override { return false; }
  int ModifyIPWithoutLogin(const LanAddressConfig*) override { return 0; }
  bool SetupAlarmChan(int32_t, bool) override { return false; }
  int QueryDeviceLog(int32_t, const void*, void*, int, int) override { return 0; }
  int RebootDevice(int32_t) override { return 0; }
  int ClearDeviceLog(int32_t) override { return 0; }
  int SetCallBack(int, GenericCallback, void*) override { return 0; }
};
