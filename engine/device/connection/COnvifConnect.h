// The device connection over our ONVIF client (camlex, CAMLEX_ calls), for
// devices whose vendor word is 1: login and logout, live video, PTZ, LAN
// search, time setting, event subscription and reboot. Every other operation
// answers "not supported" without touching the library.
//
//   login module   -> ConnectDevice (OnvifLogin)      -> CAMLEX_Login ...
//   real-play      -> ConnectChanel                   -> CAMLEX_RealPlayStart
//   library thread -> OnOnvifData -> DispatchRealPlayData -> session's callback
//   keep-alive     -> OnOnvifDisconnect -> disconnect callback (SetCallBack kind 1)
//
// One object per process (Instance/UnInstance, serialised). Its constructor
// initialises the library; its destructor runs the library's clean-up, after
// which no library callback runs. Every operation may be called from any
// module or worker thread at once (never the GUI thread: they block up to the
// library's request time-out); real-play starts are serialised by the
// real-play lock. Live data arrives on the library's per-play threads.
//
// Secrets: the device password goes to the library only; no line of this
// connection names it (the library itself never logs it either).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "camlex/CamlexSdk.h"
#include "device/ISocketInterFace.h"
#include "kelmbase/CallbackSlot.h"

class IHostResolver;

class COnvifConnect : public ISocketInterFace {
 public:
  // Login connect settings: one request answers within 5 s, tried once.
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kConnectTries = 1;

  static COnvifConnect* Instance();
  // The object when it exists, else null; never creates it.
  static COnvifConnect* current();
  static void UnInstance();

  ~COnvifConnect() override;

  // True when the library initialised.
  bool libraryReady() const { return m_libraryReady.load(); }

  int32_t LoginDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) override;
  int32_t ConnectDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) override;
  bool DisconnectDevice(int32_t login) override;
  int32_t ConnectChanel(int32_t login, int channel, int stream, int reserved, int* sdkError,
                        RealPlayDataCallback callback, void* user) override;
  bool DisconnectChanel(int32_t play, int reserved1, int reserved2) override;
  int ReservedOperationA(int, int, int, int, int, int, int, int, int) override { return 0; }
  int GetDevConfig(int32_t, int, uint32_t, int, void*, uint32_t, uint32_t*, bool) override {
    return kResultNotSupported;
  }
  int SetDevConfig(int32_t, int, uint32_t, int, const void*, uint32_t, bool) override {
    return kResultNotSupported;
  }
  bool ReservedOperationB(int, int, int, int, int, int, int) override { return false; }
  int ChanelRefresh(int32_t login, int channel, int stream) override;
  bool PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters, int reserved1,
                  int reserved2, int reserved3) override;
  int32_t PrepareTalk(int32_t, void*, TalkDataCallback, void*) override { return kResultNotSupported; }
  int32_t StartTalk(int32_t, int, void*, TalkDataCallback, void*) override { return kResultNotSupported; }
  bool StopTalk(int32_t, int) override { return false; }
  int SendTalkData(int32_t, const uint8_t*, uint32_t) override { return kResultNotSupported; }
  // ONVIF devices keep no records we read: the callback hears "not supported" once.
  int FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) override;
  int32_t PlaybackByRecordFile(int32_t, int, const LocalRecordFileEntry*, PlaybackPosCallback,
                               RealPlayDataCallback, void*, void*) override {
    return kResultNotSupported;
  }
  int32_t DownLoadByRecordFile(int32_t, int, const LocalRecordFileEntry*, const char*, PlaybackPosCallback,
                               void*) override {
    return kResultNotSupported;
  }
  int32_t PlaybackByTime(int32_t, int, int32_t, int32_t, PlaybackPosCallback, RealPlayDataCallback, void*,
                         int, void*) override {
    return kResultNotSupported;
  }
  bool PlayBackPause(int32_t, int, int, bool) override { return false; }
  bool StopPlayBack(int32_t, int, int) override { return false; }
  bool StopDownLoad(int32_t, int, int) override { return false; }
  int64_t PlayBackPosition(int32_t) override { return 0; }
  bool PlayBackSeek(int32_t, int, int, int, int) override { return false; }
  // WS-Discovery probe (where config.ini's Onvif group says); fills at most
  // capacity records and sets *count to how many. True when the probe went out.
  bool SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) override;
  bool SyncDeviceTime(int32_t login) override;
  int ModifyIPWithoutLogin(const LanAddressConfig*) override { return 0; }
  bool SetupAlarmChan(int32_t login, bool on) override;
  int QueryDeviceLog(int32_t, const void*, void*, int, int) override { return kResultNotSupported; }
  // 1 when the device took the command, 0 otherwise (unknown login included).
  int RebootDevice(int32_t login) override;
  int ClearDeviceLog(int32_t login) override;
  int SetCallBack(int kind, GenericCallback callback, void* user) override;

  // Library callbacks (user = this object); public for the tests that drive them.
  static int OnOnvifData(int32_t play, const CamlexFrameInfo* info, const uint8_t* buffer, uint32_t size,
                         void* user);
  static void OnOnvifDisconnect(int32_t login, int32_t reason, int32_t reserved, void* user);

 private:
  COnvifConnect();
  // Device control of one kind; 1 when the library answers >= 0, else 0.
  static int control(int32_t login, int kind, const void* data, uint32_t size);

  std::shared_ptr<IHostResolver> m_resolver;
  std::atomic<bool> m_libraryReady{false};
  std::mutex m_realPlayLock;
  // Once SetCallBack has replaced or cleared it, the old callback is not
  // running on another thread and is never called again.
  kelmbase::CallbackSlot<DeviceDisconnectCallback> m_disconnect;
};
