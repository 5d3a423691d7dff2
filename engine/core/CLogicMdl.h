// The engine's router.
//
// Owns every module thread (monitor 1, login 7, configure 4, device control 2,
// playback 3) and the record module. Application requests enter through
// postFromApp and go to a module by the range of their command code; every
// message a module addresses to the application (id 6) is handed to the
// registered application function (the delivery thread). Runs on its own
// thread; postFromApp and the delegations run on the caller's thread.
#pragma once

#include <array>
#include <mutex>

#include "core/CProcessBase.h"

class IRecordModule;
class ILoginControl;
class IMonitorControl;

class CLogicMdl : public CProcessBase {
 public:
  using AppFunction = int (*)(const ProcessMessage* message, void* user);
  // The result of the router's reply to an application request for a module
  // that does not exist.
  static constexpr int kNoModule = -1;

  // Creates the modules in the order monitor, login, configure, device
  // control, playback, record; starts the five bus threads, then its own.
  CLogicMdl();
  // Stops its own thread, then every module (StopAllThread), then deletes
  // them in creation order.
  ~CLogicMdl() override;

  // The destination of an application message by command code.
  static int destinationForCode(int code);

  void setAppCallback(AppFunction function, void* user);
  // Entry of the application side: a 576-byte event becomes a message from
  // module 6 to the module of its code range.
  int postFromApp(const ClientEvent& event);

  // Delegations, on the caller's thread.
  void addLoginDevice(int deviceId);
  void addDelayedLoginDevice(int deviceId);
  void reconnectDevice(int deviceId);
  bool isRecording(int deviceId, int channel);
  void enableAutoModifyIP(bool on);
  void startLoginThread();
  void startRecordThread();

  // The first step of the engine's stop, while the delivery thread still
  // runs: the record module's workers stop (no new plan recording starts),
  // the monitor module ends every recording with its record-file notice, and
  // the notices are handed to the application side. Waits for each step at
  // most kEndRecordingsWait.
  void endRecordings();
  // A device call in the monitor's handler (a stream open) may delay its
  // turn; a stop must not hang on a device that stopped answering.
  static constexpr std::chrono::milliseconds kEndRecordingsWait{10000};

  void StopAllThread();

  // The module of a bus id, or null.
  CProcessBase* module(int moduleId) const;

 protected:
  int onRouteMessage(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;

 private:
  ILoginControl* loginControl() const;
  void stopModule(CProcessBase* module, const char* logLine);
  void toApplication(const ProcessMessage& message);

  CProcessBase* m_monitorMdl = nullptr;
  CProcessBase* m_logDevMdl = nullptr;
  CProcessBase* m_cfgMdl = nullptr;
  CProcessBase* m_devCtrlMdl = nullptr;
  CProcessBase* m_playbackMdl = nullptr;
  IRecordModule* m_recordMdl = nullptr;

  std::mutex m_appMutex;
  AppFunction m_appFunction = nullptr;
  void* m_appUser = nullptr;
};
