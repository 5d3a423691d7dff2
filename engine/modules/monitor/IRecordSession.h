// What the recording requests need of a real-play session and of the
// monitor module that keeps the sessions. The monitor module implements
// IRecordSessionHost over its session map; each RealPlaySession gives its
// SessionRecorder and a Target of its decode channel and device record.
//
// Threads: the monitor module's thread and the packaging worker. Every call
// of IRecordSessionHost but lockSessions and post, and every call of
// IRecordSession, is made with the lock that lockSessions returned.
#pragma once

#include <functional>
#include <mutex>

#include "core/ProcessMessage.h"
#include "modules/monitor/SessionRecorder.h"

class IRecordSession {
 public:
  virtual ~IRecordSession() = default;
  virtual SessionRecorder& recorder() = 0;
  // The session's decode channel, device record, handle, channel, window.
  virtual SessionRecorder::Target recordTarget() = 0;
  virtual int deviceId() const = 0;
  virtual int channel() const = 0;
  virtual int window() const = 0;
  // A plan recording moved to another window takes the session along.
  virtual void setWindow(int window) = 0;
  // Open: the session has a stream from the device.
  virtual bool isOpen() const = 0;
  // Opens the stream without a native window (a hidden recording window).
  virtual bool openHidden(int window) = 0;
  virtual void closeVideo() = 0;
};

class IRecordSessionHost {
 public:
  using Lock = std::unique_lock<std::mutex>;
  virtual ~IRecordSessionHost() = default;
  // The session-map lock; the other calls take it as proof.
  virtual Lock lockSessions() = 0;
  // The session under the key (device, channel, third): the window kind, or
  // for device-alarm windows the window itself. Null when there is none.
  virtual IRecordSession* findSession(const Lock& held, int device, int channel, int third) = 0;
  // Creates and stores a session for (device, channel, window) under the key
  // (device, channel, third).
  virtual IRecordSession* createSession(const Lock& held, int device, int channel, int window, int third) = 0;
  // Removes the session of the key from the map and destroys it.
  virtual void destroySession(const Lock& held, int device, int channel, int third) = 0;
  virtual void forEachSession(const Lock& held, const std::function<void(IRecordSession&)>& visit) = 0;
  // Posts a reply or a notification to the application through the router.
  virtual void post(ProcessMessage& message) = 0;
};
