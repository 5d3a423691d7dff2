// The functions the capability panel offers, by the id a button reports and
// the page table registers pages under.
#pragma once

namespace ConfigFunctionId {
constexpr int Network = 18;
constexpr int Encode = 19;
constexpr int Ptz = 20;
constexpr int CameraParam = 21;
constexpr int Uart = 22;
constexpr int Abnormality = 23;
constexpr int VideoLoss = 25;
constexpr int CameraMasking = 26;
constexpr int VideoAnalysis = 27;
constexpr int LicensePlate = 29;
constexpr int AlarmInput = 30;
constexpr int AlarmOutput = 31;
constexpr int IntelligentAlarm = 32;
constexpr int DiskManager = 33;
constexpr int RecordConfig = 34;
constexpr int SnapConfig = 35;
constexpr int SystemConfig = 36;
constexpr int VersionInfo = 37;
constexpr int UserManager = 39;
constexpr int Default = 40;
constexpr int MoreFunction = 41;
constexpr int DigitalChannel = 43;
constexpr int ChannelMode = 44;
constexpr int ChannelStatus = 45;
constexpr int OutputMode = 46;
constexpr int SnapSchedule = 55;
constexpr int HumanDetect = 57;
constexpr int IpcParam = 58;
constexpr int SmartAlert = 59;
constexpr int Log = 60;
constexpr int IpcImportExport = 61;

// Containers no panel button offers take their ids from this range; the
// page table makes their rows TestOnly, so tests reach them and the panel
// never does.
constexpr int kUnofferedFirst = 1000;
constexpr int kUnofferedLast = 1099;
constexpr int TestContainer = 1000;  // the tests' own container
constexpr int VideoDetectTabs = 1001;
constexpr int AlarmInOutTabs = 1002;
constexpr int ChannelManager = 1003;
constexpr int MaintenanceTabs = 1004;
constexpr int NetworkTutk = 1010;     // the TUTK page, which no network tab shows
constexpr int EncodeSnapshot = 1020;  // the snapshot encode page, which no container shows
constexpr int FaceMotion = 1030;      // the face motion alarm page, which nothing shows
constexpr int SafeQuestion = 1040;    // the security questions, a window of the device user page
constexpr bool unoffered(int functionId) {
  return functionId >= kUnofferedFirst && functionId <= kUnofferedLast;
}
}  // namespace ConfigFunctionId
