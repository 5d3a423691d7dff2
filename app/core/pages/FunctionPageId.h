// The ids of the program's function pages and the user right each one needs.
// Page libraries register their pages under these ids (PageRegistry); the
// shell's tabs, menus and home page use the same numbers.
#pragma once

namespace FunctionPageId {
constexpr int Home = 0;
// Any free live view (the home page's "Monitor" button); it has no page of its own.
constexpr int AnyLiveView = 1;
constexpr int LiveView1 = 2;
constexpr int LiveView2 = 3;
constexpr int LiveView3 = 4;
constexpr int LiveView4 = 5;
constexpr int DeviceManager = 6;
constexpr int RemotePlayback = 7;
constexpr int LocalPlayback = 8;
constexpr int RecordSettings = 9;
constexpr int Logs = 10;
constexpr int TourList = 11;
constexpr int SystemConfig = 12;
constexpr int AlarmInfo = 13;
constexpr int DeviceConfig = 14;
constexpr int AlarmConfig = 15;
constexpr int ClientUsers = 16;
constexpr int Cloud = 17;
constexpr int DesktopAlarmTip = 47;
constexpr int Backup = 48;
constexpr int TvWall = 49;
constexpr int BatchUpgrade = 50;
constexpr int RecordPlan = 51;
constexpr int EMap = 52;
constexpr int AlarmPreview = 56;

constexpr bool isLiveView(int id) { return id >= LiveView1 && id <= LiveView4; }
// The first engine window of a live view: each owns 64 windows.
constexpr int kWindowsPerLiveView = 64;
constexpr int firstWindowOf(int liveViewId) { return (liveViewId - LiveView1) * kWindowsPerLiveView; }
}  // namespace FunctionPageId

// The tools that act on one device, offered by the device menus when a
// library registered them (PageRegistry::registerDeviceTool).
namespace DeviceToolId {
// The network diagnosis dialog of the device management pages.
constexpr int NetworkDiagnosis = 0;
// The device configuration page (function 14) with the device selected.
constexpr int Configuration = 1;
}  // namespace DeviceToolId

// The bit of the logged-in user's right mask that a function needs; the user
// rights dialog lists the bits under these names.
namespace UserRight {
constexpr int None = -1;  // every user may use the function
constexpr int Monitor = 0;
constexpr int Playback = 1;
constexpr int Ptz = 2;  // guards no page
constexpr int DeviceConfig = 3;
constexpr int DeviceManager = 4;
constexpr int ClientLog = 5;
constexpr int AlarmConfig = 6;
constexpr int EMap = 7;
constexpr int ClientConfig = 8;
constexpr int Record = 9;

// The right a function page needs, by page id.
constexpr int forPage(int pageId) {
  switch (pageId) {
    case FunctionPageId::AnyLiveView:
    case FunctionPageId::LiveView1:
    case FunctionPageId::LiveView2:
    case FunctionPageId::LiveView3:
    case FunctionPageId::LiveView4: return Monitor;
    case FunctionPageId::RemotePlayback:
    case FunctionPageId::LocalPlayback: return Playback;
    case FunctionPageId::DeviceConfig: return DeviceConfig;
    case FunctionPageId::DeviceManager: return DeviceManager;
    case FunctionPageId::Logs: return ClientLog;
    case FunctionPageId::AlarmConfig: return AlarmConfig;
    case FunctionPageId::EMap: return EMap;
    case FunctionPageId::SystemConfig: return ClientConfig;
    case FunctionPageId::RecordSettings: return Record;
    default: return None;
  }
}
}  // namespace UserRight
