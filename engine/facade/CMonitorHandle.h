// The live-view facade: the exports of live video reach the monitor module
// (and, for PTZ, the configuration module; for logins, the login module)
// through it.
//
//   export thread --op--> CMonitorHandle --ClientEvent--> CAppThread::postMessage
//        --> router --> monitor / configure / login / device-control module
//   module --reply or notification (to 6)--> delivery thread
//        --> onReply / onNotify (MonitorEventHandler) --> program events
//
// Each operation checks the engine's record of the play window
// (PlayWindowInfo in the engine core), builds a message and posts it; none
// waits for an answer (except startPreview's short wait for a window record
// that is being registered, and stopTour, which waits for the tour runner).
// The replies and notifications come back on the delivery thread and update
// the window records and report events (MonitorEventHandler).
//
// Threads: the operations run on whichever thread calls them: the program's
// threads (exports), the delivery thread (the handlers), the tour runner, the
// data centre's removal and the record module's plan scheduler. The facade
// keeps no state of its own besides its services and the surfaces' bus
// handles and the number of its last open; the window records are the
// core's, each field one atomic word. Each open is numbered, and the number
// goes with the open, its result and every close of what it opened: an
// answer about an older open never changes the record of a newer one.
//
// Lifetime: the composition root creates it on first use and deletes it in
// the engine's stop sequence, after the delivery thread has ended; its
// destructor stops the tour runner.
#pragma once

#include <memory>
#include <mutex>

#include "core/IDeviceRemoval.h"
#include "core/IFacadeSink.h"
#include "core/IRecordingControl.h"
#include "facade/MonitorServices.h"
#include "facade/SurfaceHandles.h"

class MonitorEventHandler;
class PlayWindowInfo;

class CMonitorHandle : public IFacadeSink, public IDeviceRemoval, public IRecordingControl {
 public:
  // How often startPreview looks again for a window record that is not
  // there yet, and the pause after each look: a window the program
  // registers on another thread right now appears within about 20 ms.
  static constexpr int kWindowRetries = 4;
  static constexpr int kWindowRetryMs = 5;

  explicit CMonitorHandle(MonitorServices services);
  ~CMonitorHandle() override;
  CMonitorHandle(const CMonitorHandle&) = delete;
  CMonitorHandle& operator=(const CMonitorHandle&) = delete;

  // ---- Preview ------------------------------------------------------------
  void startPreview(int device, int channel, int window, int stream, int wantOpen, int spare, int tourFlag,
                    bool closeFirst, int source);
  void CloseVideobyWnd(int window, int flag, int source);
  void stopPreview(int device, int channel);
  void closeAllPreviews();
  void closeVideoByDevice(int device, bool logout);
  // IDeviceRemoval: closes the device's videos and has it logged out; true
  // when the logout was asked for (the device is known and logged in).
  bool onDeviceRemoved(int deviceId) override;
  void stopTalk(int device);
  void requestDeviceLogin(int device);
  void logoutDevice(int device);
  void requestDeviceLogout(int device, int mode);

  // ---- Recording ----------------------------------------------------------
  // A null or empty folder records into the data centre's record folder.
  void startManualRecord(const PlayWindowInfo& window, const char* folder);
  void stopManualRecord(const PlayWindowInfo& window);
  void startRecordByWnd(int window, const QString& folder);
  void stopRecordByWnd(int window);
  void startRecordByChannel(int device, int channel, const QString& folder);
  void stopRecordByChannel(int device, int channel);
  void stopAllRecord();
  void startAlarmRecord(int a1, int a2, int a3, int a4, int a5);
  void stopAlarmRecord(int a1, int a2, int a3, int a4, int a5);
  void startDevAlarmRecord(int device, int channel, int alarmType, int a4, int a5, int a6);
  void stopDevAlarmRecord(int device, int channel, int alarmType, int a4);
  // IRecordingControl (the record settings' plans).
  void startChannelRecord(int deviceId, int channel, const QString& folder) override {
    startRecordByChannel(deviceId, channel, folder);
  }
  void stopChannelRecord(int deviceId, int channel) override { stopRecordByChannel(deviceId, channel); }
  void startWindowRecord(int window, const QString& folder) override { startRecordByWnd(window, folder); }
  void stopWindowRecord(int window) override { stopRecordByWnd(window); }
  void stopAllRecordings() override { stopAllRecord(); }

  // ---- Pictures, sound, colour, zoom, PTZ, rendering ----------------------
  bool displayRegion(int window, int a2, int a3, int a4, int a5, int a6, int a7, bool enable);
  bool getVideoSize(int window, int* width, int* height);
  // A null or empty path takes the capture folder and the current time.
  bool captureByWnd(int window, const char* path);
  bool captureByChannel(int device, int channel, const char* path, int option);
  bool openSound(int window);
  bool closeSound(int window);
  bool setColor(int window, int v1, int v2, int v3, int v4);
  bool getColor(int window, int* v1, int* v2, int* v3, int* v4);
  void sendPtzCommand(int window, int command, int value, int parameter);
  bool setPlayRenderStatus(int window, int value, bool flag);
  int setFluencyLevel(int level);
  int isSupportOpenGL();

  // ---- Tours --------------------------------------------------------------
  // firstWindow: the first preview window of the tour's page. False when the
  // engine has no tour runner.
  bool startTour(int firstWindow, int group);
  bool stopTour();
  int tourState() const;

  // ---- Delivery thread ----------------------------------------------------
  void onReply(const ClientEvent& request, const ClientEvent& reply) override;
  void onNotify(const ClientEvent& event) override;

  // The picture path a snapshot without a path of its own gets: each call
  // hands out a name no other picture has (SnapshotNames).
  QString defaultSnapshotPath() const;
  // The bus handle of a window's surface.
  int32_t surfaceHandle(const PlayWindowInfo& window);
  // Held by whatever numbers and posts an open or a close and rewrites the
  // window records with it, and by the replies' handling while it reads a
  // record and changes it on that reading.
  std::mutex& openOrder() { return m_openOrder; }

 private:
  void sound(int window, bool on, bool* result);
  void startPlanRecordInWindow(const PlayWindowInfo& window, const QString& folder);
  bool capture(int device, int channel, int window, int wantOpen, const char* path, int option);

  MonitorServices m_services;
  SurfaceHandles m_surfaces;
  std::unique_ptr<MonitorEventHandler> m_events;
  // Each open is numbered and posted in one step, and each close reads the
  // numbers of what it closes and is posted in one step, so that the bus
  // carries opens and closes in the order of their numbers. A reply that
  // finds a record made before its close and resets it does both under it
  // too: an open that rewrites the record in between is not reset.
  std::mutex m_openOrder;
  int m_lastOpen = 0;  // under m_openOrder
};
