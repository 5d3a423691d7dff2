// The login module (bus module 7): keeps every stored device logged in.
//
//   requests 202 (log in) and 203 (remove an idle device), notifications 204
//   (log out for a caller), 205 (log out a bare handle) and 209-211 (address
//   requests, each answered with AddressAnswer) arrive on its bus
//   thread; the router calls the scheduling operations of ILoginControl on
//   its own thread.
//   The relogin worker takes devices from the two ReloginQueues and makes one
//   login attempt at a time; the initial-login worker fills the queues once
//   per load of the device list; the alarm worker posts the SdkAlarmQueue's
//   entries to the application side.
//   The device SDK calls the three callbacks (message, lost connection,
//   restored sub-connection) on its own threads; they only look devices up,
//   set login states, queue alarms and post bus messages.
//
// Device records and login states are the data centre's, reached through the
// LoginDeviceDirectory that the engine installs; connections come from the
// connection factory by the record's vendor word. Login states: 0 not logged
// in, 1 attempt under way or failed, 2 logged in, 3 connection lost and
// relogin pending, 4 logged out by the user.
//
// Attempts for one device never overlap: a request 202 and the relogin worker
// wait for each other, so a device never holds two logins.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

#include "KelmRecords.h"
#include "core/CMyThread.h"
#include "core/CProcessBase.h"
#include "core/ILoginControl.h"
#include "device/login/AddressRepair.h"
#include "device/login/LoginTiming.h"
#include "device/login/ReloginQueues.h"
#include "device/login/SdkAlarmQueue.h"
#include "device/login/WorkerStop.h"

class ISocketInterFace;
class LoginDeviceDirectory;

class CLoginDeviceMdl : public CProcessBase, public ILoginControl {
 public:
  // Login states.
  static constexpr int kNotLoggedIn = 0;
  static constexpr int kAttempting = 1;
  static constexpr int kLoggedIn = 2;
  static constexpr int kConnectionLost = 3;
  static constexpr int kLoggedOutByUser = 4;
  // Results of a login attempt besides the connection's codes.
  static constexpr int kLoggedInNow = 100;
  static constexpr int kAlreadyLoggedIn = 1;
  static constexpr int kNoConnection = 0;
  static constexpr int kNoDataCentre = -1;
  static constexpr int kNoDevice = -2;
  // Logout modes besides a lost login handle.
  static constexpr int kPlainLogout = 0;
  static constexpr int kUserLogout = -1;
  // Client type of the record-plan service.
  static constexpr int kRecordPlanClient = 1;
  // Engine results of a login that more attempts cannot fix: wrong password
  // or refused user, unknown user, not supported, black-listed client.
  static bool givenUp(int result) { return result == -7 || result == -8 || result == -25 || result == -28; }

  // The connection of a vendor word, or null.
  using ConnectionLookup = std::function<ISocketInterFace*(int vendor)>;

  // Registers the SDK callbacks and starts the relogin and alarm workers.
  // The directory outlives the module. A null lookup uses the engine's
  // connection factory.
  CLoginDeviceMdl(CProcessBase* router, LoginDeviceDirectory* directory, LoginTiming timing = {},
                  ConnectionLookup connections = nullptr);
  // Clears the SDK callbacks, then stops and waits for every worker.
  ~CLoginDeviceMdl() override;

  // ILoginControl, any thread.
  void queueLoginNow(int deviceId) override;
  void queueLoginLater(int deviceId) override;
  void relogin(int deviceId) override;
  void startInitialLoginThread() override;
  void setAutoModifyIP(bool on) override;
  void onDisconnect(int loginHandle) override;

  // One login attempt; see the header comment for the results.
  int connectDevice(int deviceId, bool* changed);
  // Logout in a mode (kPlainLogout, kUserLogout or a lost login handle):
  // 1 done, 0 nothing to do, -1 failure.
  int disconnectDevice(int deviceId, int mode);

  // Device SDK callbacks, on the SDK's threads.
  void onSubDisconnect(int32_t loginHandle, int32_t value);
  void onSdkMessage(int32_t loginHandle, int32_t alarmType, int32_t sourceKind, const char* data,
                    uint32_t length);

  // The automatic repair of the relogin cycle and the address requests.
  AddressRepair& addressRepair() { return m_address; }
  bool autoModifyIP() const { return m_autoModifyIP.load(); }

  // For tests.
  bool initialLoginRunning() const { return m_initialThread.isRunning(); }
  // Whether the device waits in a relogin queue.
  bool reloginQueued(int deviceId) const;
  std::vector<int> immediateQueue() const { return m_queues.immediate(); }
  std::vector<int> delayedQueue() const { return m_queues.delayed(); }

 protected:
  int onRequest(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;
  int onReply(const ProcessMessage& reply, const ProcessMessage& request) override;

 private:
  // Serialises attempts per device.
  class AttemptGuard {
   public:
    AttemptGuard(CLoginDeviceMdl& module, int deviceId);
    ~AttemptGuard();

   private:
    CLoginDeviceMdl& m_module;
    int m_deviceId;
  };

  ISocketInterFace* connection(int vendor) const;
  void registerCallbacks(bool on);

  int handleLoginRequest(const ProcessMessage& request);
  int removeIdleDevice(int deviceId);
  void logoutForCaller(const ProcessMessage& message);
  // Notifications 209-211: word 9 is the handle of the facade's copy of the
  // caller's record; answered with AddressAnswer.
  void handleAddressRequest(const ProcessMessage& message);
  int logoutHandle(const ProcessMessage& message);
  int attemptLogin(int deviceId, bool* changed);
  void logoutStep(ISocketInterFace* socket, const Kelm_DeviceInfo& record, int32_t handle);

  void postDeviceStatus(int deviceId, int32_t lostHandle);
  void postSessionRelease(int deviceId);
  // The answer to an address request (209-211) and the copy it worked on.
  void postAddressAnswer(int request, int tag, int result, int32_t handle);
  void postUnknownDisconnect(int32_t loginHandle);
  void postSubDisconnect(int deviceId, int32_t value);
  void postSaveDevice(int deviceId);
  void postAlarm(const SdkAlarmMessage& entry);
  void postToApplication(ProcessMessage& message);

  // Worker bodies (CLoginDeviceMdlWorkers.cpp).
  static void reloginWorker(void* self);
  static void initialLoginWorker(void* self);
  static void alarmWorker(void* self);
  void reloginLoop();
  void reloginStep(int deviceId);
  void initialLogin();
  void alarmLoop();
  // One alarm: 0 when an entry was posted, 1 when the queue was empty.
  int alarmStep();

  LoginDeviceDirectory* const m_directory;
  const LoginTiming m_timing;
  ConnectionLookup m_connections;
  std::atomic<bool> m_autoModifyIP{false};

  ReloginQueues m_queues;
  SdkAlarmQueue m_alarms;

  std::mutex m_attemptMutex;
  std::condition_variable m_attemptDone;
  std::set<int> m_attempting;

  WorkerStop m_reloginStop;
  WorkerStop m_alarmStop;
  WorkerStop m_initialStop;
  AddressRepair m_address;
  std::mutex m_initialMutex;  // starting the initial-login worker
  CMyThread m_reloginThread;
  CMyThread m_alarmThread;
  CMyThread m_initialThread;
};
