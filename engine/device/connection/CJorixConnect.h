// The device connection over our device network SDK (vornet, KESTO_ calls),
// for devices whose vendor word is 0, 8, 9 or 10.
//
// One object per process (Instance/UnInstance, serialised). Its constructor
// initialises the SDK from config.ini; its destructor runs the SDK clean-up,
// after which no SDK callback runs. Logins, real play and every other
// operation are called from the engine's module and worker threads at once;
// logout and real-play stop are serialised by the logout lock.
//
// SDK callbacks arrive on the SDK's threads: stream data goes through the
// base class's real-play callback map to each session's callback; device
// messages (alarms with their mapped alarm type, notices), lost and restored
// connections go to the callbacks registered with SetCallBack. Those
// registrations are callback slots: they may change while callbacks run, and
// a replaced or cleared callback is not called after SetCallBack returns.
// Record searches run on the connection's own bounded worker pool, which is
// stopped before the SDK's clean-up.
#pragma once

#include <memory>
#include <mutex>

#include "device/ISocketInterFace.h"
#include "device/connection/DeviceLogFile.h"
#include "device/connection/JorixLanSearch.h"
#include "device/connection/JorixRecordSearch.h"

class IHostResolver;

class CJorixConnect : public ISocketInterFace {
 public:
  // Login connect settings.
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kConnectTries = 2;
  static constexpr int kCloudConnectTimeoutMs = 10000;  // the registry adds a hop
  static constexpr int kLegacyConnectTries = 1;
  static constexpr int kKeepAliveIntervalS = 10;
  static constexpr int kKeepAliveTimeoutS = 20;
  static constexpr int kCloudKeepAliveTimeoutS = 15;
  // Reads of the capability record at login and the language write after it.
  static constexpr int kCapabilityTimeoutMs = 3000;
  static constexpr int kLanguageTimeoutMs = 15000;
  // More channels than a recorder can have means a record we cannot trust.
  static constexpr int kMaxChannels = 128;

  static CJorixConnect* Instance();
  // The object when it exists, else null; never creates it.
  static CJorixConnect* current();
  static void UnInstance();
  // Name resolution used by objects created afterwards (tests inject a fake;
  // null restores the system's).
  static void setHostResolver(std::shared_ptr<IHostResolver> resolver);

  ~CJorixConnect() override;

  // True when the SDK initialised.
  bool sdkReady() const { return m_sdkReady; }

  int32_t LoginDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) override;
  int32_t ConnectDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) override;
  bool DisconnectDevice(int32_t login) override;
  int32_t ConnectChanel(int32_t login, int channel, int stream, int reserved, int* sdkError,
                        RealPlayDataCallback callback, void* user) override;
  bool DisconnectChanel(int32_t play, int reserved1, int reserved2) override;
  int ReservedOperationA(int, int, int, int, int, int, int, int, int) override { return 0; }
  int GetDevConfig(int32_t login, int reserved, uint32_t command, int channel, void* buffer, uint32_t size,
                   uint32_t* sizeOut, bool raw) override;
  int SetDevConfig(int32_t login, int reserved, uint32_t command, int channel, const void* buffer,
                   uint32_t size, bool raw) override;
  bool ReservedOperationB(int, int, int, int, int, int, int) override { return false; }
  int ChanelRefresh(int32_t login, int channel, int stream) override;
  bool PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters, int reserved1,
                  int reserved2, int reserved3) override;
  int32_t PrepareTalk(int32_t login, void* reserved, TalkDataCallback callback, void* user) override;
  int32_t StartTalk(int32_t login, int channel, void* reserved, TalkDataCallback callback,
                    void* user) override;
  bool StopTalk(int32_t voice, int reserved) override;
  int SendTalkData(int32_t voice, const uint8_t* buffer, uint32_t length) override;
  int FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) override;
  int32_t PlaybackByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                               PlaybackPosCallback position, RealPlayDataCallback data, void* user,
                               void* window) override;
  int32_t DownLoadByTime(int32_t login, int channel, int32_t begin, int32_t end, char* nameBuffer,
                         const char* folder, PlaybackPosCallback position, int reserved, void* user) override;
  int32_t DownLoadByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                               const char* path, PlaybackPosCallback position, void* user) override;
  int32_t PlaybackByTime(int32_t login, int channel, int32_t begin, int32_t end, PlaybackPosCallback position,
                         RealPlayDataCallback data, void* user, int reserved, void* window) override;
  bool PlayBackPause(int32_t play, int reserved1, int reserved2, bool pause) override;
  bool StopPlayBack(int32_t play, int reserved1, int reserved2) override;
  bool StopDownLoad(int32_t download, int reserved1, int reserved2) override;
  int64_t PlayBackPosition(int32_t) override { return 0; }
  bool PlayBackSeek(int32_t play, int value, int reserved1, int reserved2, int reserved3) override;
  int PlayBackFast(int32_t play, int reserved, int level) override;
  int PlayBackSlow(int32_t play, int reserved, int level) override;
  bool SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) override;
  bool SearchDeviceV2(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs,
                      int mode) override;
  bool SyncDeviceTime(int32_t login) override;
  int ModifyIPWithoutLogin(const LanAddressConfig* config) override;
  bool SetupAlarmChan(int32_t login, bool on) override;
  int QueryDeviceLog(int32_t login, const void* condition, void* result, int reserved1,
                     int reserved2) override;
  int RebootDevice(int32_t login) override;
  int ClearDeviceLog(int32_t login) override;
  bool GetDevConfigJson(int32_t login, int reserved, int command, const char* name, int channel, char* buffer,
                        uint32_t size) override;
  int SetDevConfigJson(int32_t login, int reserved1, int reserved2, const char* name, int channel,
                       const char* data, uint32_t length) override;
  int SetCallBack(int kind, GenericCallback callback, void* user) override;

  // Appends a text to the device log file.
  void WriteDeviceLog(const QString& text);
  // Sends the language of config.ini to a device; called after every login.
  void SetDeviceLanguage(int32_t login);

 private:
  CJorixConnect();
  void InitSdk();
  void SetP2PServer(const QString& address);

  // SDK callbacks (user = this object).
  static void OnSdkDisconnect(int32_t login, const char* address, int32_t port, void* user);
  static void OnSdkReconnect(int32_t login, int32_t status, int32_t word, void* user);
  static int OnSdkMessage(int32_t login, const char* buffer, uint32_t length, void* user, int32_t kind,
                          int32_t word);
  static int OnSdkRealData(int32_t handle, int32_t dataKind, const uint8_t* buffer, uint32_t size,
                           void* user);

  std::shared_ptr<IHostResolver> m_resolver;
  DeviceLogFile m_deviceLog;
  JorixLanSearch m_lanSearch;
  JorixRecordSearch m_recordSearch;
  bool m_sdkReady = false;
  std::mutex m_logoutLock;
  // Once SetCallBack has replaced or cleared one, its old callback is not
  // running on another thread and is never called again.
  kelmbase::CallbackSlot<DeviceMessageCallback> m_message;
  kelmbase::CallbackSlot<DeviceDisconnectCallback> m_disconnect;
  kelmbase::CallbackSlot<DeviceReconnectCallback> m_reconnect;
};
