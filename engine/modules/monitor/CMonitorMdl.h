// The live-view module of the engine's bus (module 1) and, in this comment,
// the whole live road from a device to the screen.
//
//   program thread    Kelm_Client_StartPreview(device, window, channel, stream)
//                       CMonitorHandle::startPreview: the window record (engine core)
//                       is marked live; notification 168 carries device, channel,
//                       stream and the surface's bus handle (SurfaceHandles)
//                         --> CAppThread --> router CLogicMdl (codes 152-199)
//   module thread     CMonitorMdl::onNotify(168) = handleOpenVideo
//                       device not logged in: request 202 --> login module (7);
//                       logged in: SessionMap[key "device:channel:kind"]
//                         --> RealPlaySession::OpenVideo(surface, window)
//                               CDecodeChannel (pool index = window = player port):
//                                 SetPlayWnd(surface), open, StartPreview
//                               ISocketInterFace::ConnectChanel(login, channel, stream,
//                                 streamData, session) --> real-play handle
//                       notification 3 (open result) --> delivery thread
//                         --> MonitorEventHandler: events (2,0), (3,0) to the program
//   SDK data thread   vornet's reader --> ISocketInterFace::DispatchRealPlayData
//                       --> RealPlaySession::OnStreamData --> CDecodeChannel::InputData
//                         --> plivex PlayerPort: bounded packet queue
//   decode thread     plivex DecodeWorker (one per port): FFmpeg decode --> reference-
//                       counted YUV frame --> the surface's latest-frame slot
//   GUI thread        the program's surface paints the latest frame (software or
//                       OpenGL conversion at the painted size), then the draw callback
//
// Closing runs the same road back: 152 (window), 153 (channel), 154 (device) or
// 181 (device lost, from the router after the facade has reported the loss)
// --> RealPlaySession::CloseVideo: DisconnectChanel (after it returns no data
// callback runs), then the decode channel stops and closes; the session leaves
// the map and is destroyed.
//
// Ownership: the router owns this module; the module owns the session map and
// its sessions; the pool owns decode channels; the program owns the surfaces
// (they travel as HandleTable handles and are never dereferenced here); the
// connection singletons belong to the device layer. Captures of channels that
// no window shows use a temporary session on the pool's channel 490, one
// channel at a time; the module owns their waits (CaptureWaits).
//
// Threads: requests, notifications and replies run on the module thread, one
// at a time; the record packaging worker (MonitorRecording) and the worker of
// the captures that wait for a first picture (CaptureWaits) share the session
// map's control lock with them. The router's isRecording (any thread, the
// GUI's too) only peeks at the map and never waits for that lock. Events
// the module raises run the program's callback synchronously on the thread
// that raises them (the module's or a worker's).
#pragma once

#include <QString>
#include <memory>

#include "KelmClient.h"
#include "core/CProcessBase.h"
#include "core/IMonitorControl.h"
#include "modules/monitor/SessionMap.h"
#include "modules/monitor/SessionServices.h"

class CaptureWaits;
class LiveDirectory;
class MonitorRecording;
class RealPlaySession;

class CMonitorMdl : public CProcessBase, public IMonitorControl {
 public:
  // The pool's channel for a picture of a channel that no window shows.
  static constexpr int kCaptureWindow = KELM_WND_CAPTURE;
  // How long a capture without a live window, or of a live stream that has
  // shown no picture yet, waits at most for the first decoded picture (it
  // goes on as soon as there is one): the stream needs an extra login, a
  // connection and a key frame, up to a second into a device's picture
  // group, and a busy machine adds seconds. It counts from the request (its
  // device logged in), a turn on the capture channel included.
  static constexpr int kCaptureWaitMs = 5000;
  // How often that wait looks for the picture (off the module thread).
  static constexpr int kCapturePollMs = 20;
  // Results of the module's handlers.
  static constexpr int kDone = 0;
  static constexpr int kFailed = -1;

  // The directory outlives the module. A null connection lookup uses the
  // engine's connection factory.
  CMonitorMdl(CProcessBase* router, LiveDirectory* directory,
              SessionServices::ConnectionLookup connections = nullptr);
  // Ends the recordings that end with the module, then closes and destroys
  // every session.
  ~CMonitorMdl() override;

  // The bound of a capture's wait for its picture (tests on slow machines). Any thread.
  void setCaptureWaitMs(int ms);

  // Captures waiting now for their stream's first picture. Any thread.
  int capturesWaiting() const;

  // IMonitorControl, any thread.
  int isRecording(int deviceId, int channel) override;

  // ---- For the recording part and the capture waits (module thread or their workers)
  // Posts the reply to a request with a result.
  void replyTo(const ProcessMessage& request, int result);
  // Posts a notification to the application side (kind, source and
  // destination are set here).
  void notifyApplication(ProcessMessage& message);
  // A new session for (device, channel) created for a window.
  std::unique_ptr<RealPlaySession> newSession(int device, int channel, int window) const;
  SessionMap& sessions() { return m_sessions; }
  LiveDirectory& directory() { return *m_directory; }
  // Closes a session (its recordings end with their notices) and destroys it.
  void closeDeviceSession(const SessionMap::Lock& held, const QString& key);

 protected:
  int onRequest(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;
  int onReply(const ProcessMessage& reply, const ProcessMessage& request) override;

 private:
  int handleCloseVideoByWndNo(const ProcessMessage& request);
  int handleCloseVideoByCamera(const ProcessMessage& request);
  int handleCloseVideoByDevID(const ProcessMessage& request);
  int handleCapture(const ProcessMessage& request);
  void handleOpenVideo(const ProcessMessage& message);
  void handleDeviceLost(int device);
  void handleSound(const ProcessMessage& message, bool on);
  void handleColour(const ProcessMessage& message);
  void handleVolume(const ProcessMessage& message, bool read);
  void handleRegion(const ProcessMessage& message, bool zoom);
  void handleRenderStatus(const ProcessMessage& message);
  void handleFluency(int level);
  void handleOpenGLProbe(const ProcessMessage& message);

  // Asks the login module to log the message's device in, keeping the
  // message as the context of the reply.
  void askLogin(const ProcessMessage& message);
  // The result of an open (168), with the open's words.
  void postOpenResult(const ProcessMessage& open, int result);
  // The session of (device, channel, kind 0), or null; the caller holds the lock.
  RealPlaySession* liveSession(const SessionMap::Lock& held, const ProcessMessage& message);
  // Closes every session but the kept key's that plays in the window.
  void closeOthersInWindow(const SessionMap::Lock& held, int window, const QString& keep);
  bool knownDevice(int device) const;

  LiveDirectory* m_directory;
  SessionServices m_services;
  SessionMap m_sessions;
  std::unique_ptr<MonitorRecording> m_recording;
  std::unique_ptr<CaptureWaits> m_captures;
  // Sessions closed by request 154 so far (for the log).
  int m_closedByDevice = 0;
};
