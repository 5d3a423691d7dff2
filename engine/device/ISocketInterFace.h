// The device connection interface: every engine module that talks to a device
// does so through ISocketInterFace, whatever client library serves the device.
// GetSocketInterFace picks the connection object by the device record's
// vendor word; each implementation exists once per process.
//
// Threads: every operation may be called from any module or worker thread at
// the same time; implementations are safe for concurrent calls. Stream data,
// talk data and search results arrive on the client library's threads.
//
// The base class owns the real-play callback map, which routes live data from
// a real-play handle to the caller's callback. Its mutex guards the map only
// and is never held while a callback runs, so a callback may itself call
// DisconnectChanel. Once RemoveRealPlayCallback (and so DisconnectChanel) has
// returned, the callback of that handle is not running and is never called
// again (unless it is the callback's own thread that removed it).
//
// Results: operations returning int use the engine's result codes (1 success,
// 0 unknown failure, negative known failures; see MapSdkError) unless their
// comment says they pass the library's result through. Operations that an
// implementation does not support return -25 (not supported), false, 0 or -1
// as documented, without touching the library.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "device/DeviceConnectionTypes.h"
#include "kelmbase/CallbackSlot.h"

class ISocketInterFace {
 public:
  // Engine result codes used by the connections.
  static constexpr int kResultOk = 1;
  static constexpr int kResultNotSupported = -25;

  virtual ~ISocketInterFace();

  // Older cloud-serial-only login. Login handle (> 0) or engine code.
  virtual int32_t LoginDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) = 0;
  // Login. The handle (> 0), else an engine code that is also written to the
  // result record's LoginResult. The handle itself is not written; the caller keeps it.
  virtual int32_t ConnectDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) = 0;
  virtual bool DisconnectDevice(int32_t login) = 0;
  // Starts live video; the real-play handle (> 0) or the library's failure value
  // (<= 0, with the library's error code through sdkError when not null).
  virtual int32_t ConnectChanel(int32_t login, int channel, int stream, int reserved, int* sdkError,
                                RealPlayDataCallback callback, void* user) = 0;
  virtual bool DisconnectChanel(int32_t play, int reserved1, int reserved2) = 0;
  virtual int ReservedOperationA(int w1, int w2, int w3, int w4, int w5, int w6, int w7, int w8, int w9) = 0;
  // Typed configuration read; engine code, or the library's result when raw is set.
  virtual int GetDevConfig(int32_t login, int reserved, uint32_t command, int channel, void* buffer,
                           uint32_t size, uint32_t* sizeOut, bool raw) = 0;
  virtual int SetDevConfig(int32_t login, int reserved, uint32_t command, int channel, const void* buffer,
                           uint32_t size, bool raw) = 0;
  virtual bool ReservedOperationB(int w1, int w2, int w3, int w4, int w5, int w6, int w7) = 0;
  // Asks for a key frame; the library's result.
  virtual int ChanelRefresh(int32_t login, int channel, int stream) = 0;
  virtual bool PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters,
                          int reserved1, int reserved2, int reserved3) = 0;
  // Talk with the whole device; the voice handle or 0.
  virtual int32_t PrepareTalk(int32_t login, void* reserved, TalkDataCallback callback, void* user) = 0;
  // Talk with one channel of a recorder; the voice handle or 0.
  virtual int32_t StartTalk(int32_t login, int channel, void* reserved, TalkDataCallback callback,
                            void* user) = 0;
  virtual bool StopTalk(int32_t voice, int reserved) = 0;
  virtual int SendTalkData(int32_t voice, const uint8_t* buffer, uint32_t length) = 0;
  // Starts a record search; results arrive through the callback. 0 when started.
  virtual int FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) = 0;
  virtual int32_t PlaybackByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                                       PlaybackPosCallback position, RealPlayDataCallback data, void* user,
                                       void* window) = 0;
  // The download handle; nameBuffer (32 bytes) receives the chosen file name.
  virtual int32_t DownLoadByTime(int32_t login, int channel, int32_t begin, int32_t end, char* nameBuffer,
                                 const char* folder, PlaybackPosCallback position, int reserved, void* user);
  virtual int32_t DownLoadByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                                       const char* path, PlaybackPosCallback position, void* user) = 0;
  virtual int32_t PlaybackByTime(int32_t login, int channel, int32_t begin, int32_t end,
                                 PlaybackPosCallback position, RealPlayDataCallback data, void* user,
                                 int reserved, void* window) = 0;
  virtual bool PlayBackPause(int32_t play, int reserved1, int reserved2, bool pause) = 0;
  virtual bool StopPlayBack(int32_t play, int reserved1, int reserved2) = 0;
  virtual bool StopDownLoad(int32_t download, int reserved1, int reserved2) = 0;
  virtual int64_t PlayBackPosition(int32_t play) = 0;
  virtual bool PlayBackSeek(int32_t play, int value, int reserved1, int reserved2, int reserved3) = 0;
  virtual int PlayBackFast(int32_t play, int reserved, int level);
  virtual int PlayBackSlow(int32_t play, int reserved, int level);
  // LAN search; count is in: capacity, out: devices found.
  virtual bool SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) = 0;
  virtual bool SearchDeviceV2(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs, int mode);
  virtual bool SyncDeviceTime(int32_t login) = 0;
  virtual int ModifyIPWithoutLogin(const LanAddressConfig* config) = 0;
  virtual bool SetupAlarmChan(int32_t login, bool on) = 0;
  virtual int QueryDeviceLog(int32_t login, const void* condition, void* result, int reserved1,
                             int reserved2) = 0;
  virtual int RebootDevice(int32_t login) = 0;
  virtual int ClearDeviceLog(int32_t login) = 0;
  virtual bool GetDevConfigJson(int32_t login, int reserved, int command, const char* name, int channel,
                                char* buffer, uint32_t size);
  virtual int SetDevConfigJson(int32_t login, int reserved1, int reserved2, const char* name, int channel,
                               const char* data, uint32_t length);
  // Registers a callback of a kind (ConnectionCallbackKind); 1 when registered.
  virtual int SetCallBack(int kind, GenericCallback callback, void* user) = 0;

  // The real-play callback map. Any thread.
  // Stores or replaces the pair of a handle; 0.
  int AddRealPlayCallback(int32_t handle, RealPlayDataCallback callback, void* user);
  // Copies the pair out; 0, or -1 for an unknown handle.
  int FindRealPlayCallback(int32_t handle, RealPlayDataCallback* callback, void** user) const;
  // Erases the pair and waits until no call of its callback is running on
  // another thread; 0, or -1 for an unknown handle.
  int RemoveRealPlayCallback(int32_t handle);
  // Delivers one block of stream data, on the library's thread: -1 for an
  // unknown handle, 0 when the pair has no callback or user, else the callback's result.
  int DispatchRealPlayData(int32_t handle, int32_t dataKind, const uint8_t* buffer, uint32_t size);

 protected:
  ISocketInterFace() = default;

 private:
  // One handle's pair: the slot makes removal wait for a call running on
  // another thread; the copy answers FindRealPlayCallback.
  struct RealPlayEntry {
    std::shared_ptr<kelmbase::CallbackSlot<RealPlayDataCallback>> slot;
    RealPlayDataCallback callback = nullptr;
    void* user = nullptr;
  };

  mutable std::mutex m_realPlayMutex;
  std::unordered_map<int32_t, RealPlayEntry> m_realPlay;
};

// The connection object for a vendor word: 0, 8, 9 and 10 give the device-SDK
// connection, 1 the ONVIF connection; every other value (negative ones too)
// gives null. The device type is not used. Creation is serialised: threads
// asking at the same time get the same object. Callers never delete it.
ISocketInterFace* GetSocketInterFace(int deviceType, int vendor);
// Destroys the connection object that the vendor word selects (running its
// library clean-up) so that a later GetSocketInterFace creates a new one.
void ReleaseSocketInterFace(int deviceType, int vendor);
