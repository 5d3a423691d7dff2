// What the live-view module and its real-play sessions need to know and
// change outside the bus: device records and login states, the extra login
// handles of hidden windows, the client kind, the fluency level, the channel
// open states, the OpenGL state, the alarm-record folder, and the program's
// event callback. The
// engine's implementation works on the data centre and the engine core
// (DataCenterLiveDirectory); module tests give their own.
//
// Threads: the module thread, the packaging worker and the device SDK's data
// threads (appEvent of a picture size) call it at the same time;
// implementations are safe for concurrent calls. Records are copies.
#pragma once

#include <QString>
#include <cstdint>

#include "KelmRecords.h"
#include "core/EngineVocabulary.h"

class LiveDirectory {
 public:
  // Login state of a logged-in device.
  static constexpr int kLoggedIn = 2;
  static constexpr int kNotLoggedIn = 0;
  // Client kind of the record-plan service (no display).
  static constexpr int kRecordPlanClient = 1;
  // The OpenGL state before the first probe.
  static constexpr int kOpenGLUnknown = -1;

  virtual ~LiveDirectory() = default;

  // Copies the device's record; false for an unknown device.
  virtual bool device(int32_t deviceId, Kelm_DeviceInfo* out) const = 0;
  virtual int loginState(int32_t deviceId) const = 0;
  // Stores extra login handle 1 or 2 of the device; false when it is gone.
  virtual bool setSubLoginHandle(int32_t deviceId, int which, int32_t handle) = 0;

  virtual int clientType() const = 0;
  virtual int fluencyLevel() const = 0;
  virtual void setFluencyLevel(int level) = 0;
  // The open state of a device channel in windows of a kind (live views are
  // kind 0): (1, stream type) open, (0, 0) closed.
  virtual void setChannelOpenState(int32_t deviceId, int channel, int kind, int state, int value) = 0;
  virtual int openGLState() const = 0;
  virtual void setOpenGLState(int state) = 0;
  // The folder device-alarm recordings go into (empty: not set), and the
  // settings folder (the logged-in user's, or the application folder) under
  // which an empty one has its default.
  virtual QString alarmRecordFolder() const = 0;
  virtual QString settingsFolder() const = 0;

  // Reports an event to the program (synchronously, on the calling thread).
  virtual void appEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) = 0;
};
