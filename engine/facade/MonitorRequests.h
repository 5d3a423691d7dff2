// The messages the live-view facade sends into the bus, one builder each.
// Every builder returns a zeroed 576-byte event with its code, kind and words
// filled; the facade posts it with CAppThread::postMessage. The word of each
// value is named in MonitorRequests.cpp and is the one the monitor, login and
// configuration modules read.
//
// A native surface travels as its handle (SurfaceHandles), never as a
// pointer. Pure functions: any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "core/ProcessMessage.h"

namespace MonitorRequests {

// 152: close the video of one window.
struct CloseWindow {
  int device = 0;
  int channel = 0;
  int window = 0;
  bool recording = false;  // the window records manually
  int32_t surface = 0;
  int source = 0;   // who asks (the program's user source word)
  int session = 0;  // the number of the open the window shows
};
ClientEvent closeWindow(const CloseWindow& c);
// 153: close a device channel wherever it is shown; session: the number of
// the newest open that shows it.
ClientEvent closeChannel(int device, int channel, int session);
// 154: close every video of a device; logout asks for the device's logout afterwards.
ClientEvent closeDevice(int device, bool logout);

// 168: open live video in a window.
struct OpenVideo {
  int device = 0;
  int channel = 0;
  int window = 0;
  int stream = 0;
  int wantOpen = 0;
  int tourFlag = 0;  // only its low byte travels
  int32_t surface = 0;
  int number = 0;  // the facade's number of this open, echoed by its result
};
ClientEvent openVideo(const OpenVideo& o);

// 157/158: manual recording of a window; 159/160: plan recording; 161 stop all.
ClientEvent startManualRecord(int device, int channel, int window, const char* folder);
ClientEvent stopManualRecord(int device, int channel, int window);
ClientEvent startPlanRecord(int device, int channel, int window, const char* folder);
ClientEvent stopPlanRecord(int device, int channel);
ClientEvent stopAllRecords();
// 162/163: alarm recording, the export's five values in order.
ClientEvent alarmRecord(bool start, int a1, int a2, int a3, int a4, int a5);
// 164: device-alarm recording start (a4..a6 the export's further values).
ClientEvent startDevAlarmRecord(int device, int channel, int alarmType, int a4, int a5, int a6);
// 165: its stop.
ClientEvent stopDevAlarmRecord(int device, int channel, int alarmType, int a4);

// 170: snapshot of a window (window -1: of the channel wherever it is).
struct Snapshot {
  int device = 0;
  int channel = 0;
  int window = -1;
  int wantOpen = 0;
  bool callerPath = false;  // the caller named the file
  int option = 0;
  const char* path = nullptr;
};
ClientEvent snapshot(const Snapshot& s);

// 171/172 sound, 173 colour, 177 zoom region, 178 render, 179 fluency, 180 OpenGL probe.
ClientEvent sound(bool on, int device, int channel);
ClientEvent colour(int device, int channel, int v1, int v2, int v3, int v4);
struct Region {
  int device = 0;
  int channel = 0;
  int32_t surface = 0;
  int a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
  bool enable = false;
};
ClientEvent displayRegion(const Region& r);
ClientEvent renderStatus(int window, int value, bool flag);
ClientEvent fluencyLevel(int level);
ClientEvent openGLProbe(int32_t surface);

// 101 to the router: a device went offline.
ClientEvent deviceGone(int device);
// 202 to the login module: log a device in. 204: log it out (mode 0 plain,
// -1 by the user, otherwise the lost login handle).
ClientEvent loginDevice(int device);
ClientEvent logoutDevice(int device, int mode);
// 353 to the device-control module: stop two-way talk.
ClientEvent stopTalk(int device);

// 253-262 to the configuration module: the PTZ command of a window's channel;
// nothing for commands without a code (14-16, 20-25, above 30, negative).
std::optional<ClientEvent> ptzCommand(int device, int channel, int command, int value, int parameter);

}  // namespace MonitorRequests
