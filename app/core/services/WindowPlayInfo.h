// Records of the live windows kept by the run-time data. Live windows are
// numbered 0-255, kWindowsPerPage to a monitor page.
#pragma once

#include "KelmClient.h"
constexpr int kLiveWindowCount = KELM_WND_LIVE_COUNT;
constexpr int kWindowsPerPage = KELM_WND_LIVE_PAGE_SIZE;
constexpr int kMonitorPageCount = KELM_WND_LIVE_PAGES;

// One playing live window.
struct WindowPlayInfo {
  int deviceId = 0;
  int channel = 0;
  int window = 0;
  int streamType = 0;
  bool record = false;
  bool audio = false;
};

// One preview to reopen (from preview.xml) when its device connects.
using ResumeInfo = WindowPlayInfo;

// One preview closed because its device dropped or was rebooted.
struct ReconnectInfo {
  int deviceId = 0;
  int channel = 0;
  int window = 0;
  int streamType = 0;
};

// The talk state of one device. modelItem is the device's item in the
// device model, owned by that model and only carried here.
struct DeviceTalkState {
  void* modelItem = nullptr;
  int deviceId = 0;
  bool talkOpen = false;
  // The device's vendor code, copied from its record when it was added.
  int vendor = 0;
};
