/*
 * Turns the facade's parameters into bus events by writing each value at a word position fixed in
 * the constants below. Those positions are a contract with the receiving modules, so a number may
 * change here only together with its reader. One index can mean different things in different
 * messages, so the constants are grouped by message code. The builders keep no state: they start
 * from a fresh event, and a word they leave alone stays zero. Each builder settles whether its
 * message is a request or a notification, and only ptzCommand can decline to build one.
 */
#include "facade/MonitorRequests.h"

#include <cstring>

#include "core/EngineVocabulary.h"

namespace MonitorRequests {
namespace {
// Words that carry the same value in every message of the facade.
constexpr int kChannel = 4;
constexpr int kSurface = 9;
constexpr int kDevice = 11;
// The last body word: a plain parameter in the messages that use it.
constexpr int kLastWord = 143;

// 152.
constexpr int kCloseWindow = 5;
constexpr int kCloseRecording = 6;
constexpr int kCloseSource = 12;
constexpr int kCloseSession = 13;
// 153.
constexpr int kChannelSession = 13;
// 154.
constexpr int kDeviceLogoutFlag = 4;
// 168.
constexpr int kOpenStream = 5;
constexpr int kOpenWantOpen = 6;
constexpr int kOpenTourFlag = 7;
constexpr int kOpenWindow = 13;
// The open's number travels in word 10 here, while 152 and 153 carry the number of the shown open
// in word 13, which in this message is the window.
constexpr int kOpenNumber = 10;
// 157/158 name the window in the last word; 159 in word 5 and the last word is 0.
constexpr int kManualWindow = kLastWord;
constexpr int kPlanWindow = 5;
// 162/163: the five export values.
constexpr int kAlarmWords[5] = {11, 4, 5, 12, 13};
// 164/165.
constexpr int kDevAlarmType = 5;
constexpr int kDevAlarmA4 = 12;
constexpr int kDevAlarmA5 = 13;
constexpr int kDevAlarmA6 = 6;
// Shares word 6 with kDevAlarmA6: the start message has its a6 there, the stop message its a4,
// which the start carries in word 12.
constexpr int kDevAlarmStopValue = 6;
// 170.
constexpr int kSnapWindow = 5;
constexpr int kSnapWantOpen = 6;
constexpr int kSnapCallerPath = 7;
constexpr int kSnapOption = 12;
// 173: the four colour values, in order.
constexpr int kColourWords[4] = {5, 6, kLastWord, 2};
// 177.
constexpr int kRegionA6 = 5;
constexpr int kRegionA7 = 6;
constexpr int kRegionEnable = 7;
// 178.
constexpr int kRenderWindow = 4;
constexpr int kRenderValue = 5;
constexpr int kRenderFlag = 6;
// 179, 180.
constexpr int kFluency = 4;
constexpr int kProbeWindow = 4;
// 204.
constexpr int kLogoutMode = 12;
// PTZ: the command in word 5; value, parameter and the parameter's parts.
constexpr int kPtzCommand = 5;
constexpr int kPtzValue = 6;
constexpr int kPtzParam = 13;
constexpr int kPtzPresetParam = 12;
// The packed parts reuse words 6 and 12 of the value, preset and tour parameters, so a reader must
// look at the message code before it reads them.
constexpr int kPtzByte0 = 6;
constexpr int kPtzByte1 = 7;
constexpr int kPtzHigh = 12;
constexpr int kPtzTourParam = 6;

// PTZ command ranges of the program.
constexpr int kDirectionFirst = 0;
constexpr int kDirectionLast = 7;
constexpr int kLensFirst = 8;
constexpr int kLensLast = 13;
constexpr int kPresetSet = 17;
constexpr int kPresetClear = 18;
constexpr int kPresetGo = 19;
constexpr int kTourAddPoint = 26;
constexpr int kTourRemovePoint = 27;
constexpr int kTourStart = 28;
constexpr int kTourStop = 29;
constexpr int kTourClear = 30;

ClientEvent message(int32_t code, int32_t kind) {
  ClientEvent e;
  e.code() = code;
  e.kind() = kind;
  return e;
}

ClientEvent request(int32_t code) { return message(code, MessageKind::Request); }
ClientEvent notification(int32_t code) { return message(code, MessageKind::Notification); }

// Stores the two ints as raw native bytes, not as text, the second directly behind the first.
// memcpy is used because a char buffer need not be aligned for int; the buffer must have room for
// both.
void putInts(char* at, int first, int second) {
  std::memcpy(at, &first, sizeof first);
  std::memcpy(at + sizeof first, &second, sizeof second);
}
}  // namespace

ClientEvent closeWindow(const CloseWindow& c) {
  ClientEvent e = request(BusCode::CloseWindowVideo);
  e.word(kChannel) = c.channel;
  e.word(kCloseWindow) = c.window;
  e.word(kCloseRecording) = c.recording ? 1 : 0;
  e.word(kSurface) = c.surface;
  e.word(kDevice) = c.device;
  e.word(kCloseSource) = c.source;
  e.word(kCloseSession) = c.session;
  return e;
}

ClientEvent closeChannel(int device, int channel, int session) {
  ClientEvent e = request(BusCode::CloseChannelVideo);
  e.word(kChannel) = channel;
  e.word(kDevice) = device;
  e.word(kChannelSession) = session;
  return e;
}

ClientEvent closeDevice(int device, bool logout) {
  ClientEvent e = request(BusCode::CloseDeviceVideos);
  // Word 4, the channel's place in 152 and 153, holds the logout flag here; a close of the whole
  // device names no channel.
  e.word(kDeviceLogoutFlag) = logout ? 1 : 0;
  e.word(kDevice) = device;
  return e;
}

ClientEvent openVideo(const OpenVideo& o) {
  ClientEvent e = notification(BusCode::OpenVideo);
  e.word(kChannel) = o.channel;
  e.word(kOpenStream) = o.stream;
  e.word(kOpenWantOpen) = o.wantOpen;
  // Keeps the low byte only: 1 stays 1, 257 also arrives as 1, and -1 arrives as 255, so a
  // negative flag does not survive.
  e.word(kOpenTourFlag) = o.tourFlag & 0xff;
  e.word(kSurface) = o.surface;
  e.word(kDevice) = o.device;
  e.word(kOpenWindow) = o.window;
  e.word(kOpenNumber) = o.number;
  return e;
}

ClientEvent startManualRecord(int device, int channel, int window, const char* folder) {
  // Built on the stop message so that both name the window by the same words; only the code is
  // swapped and the folder added. The kind stays Request from the inner call, and any word added
  // to the stop message turns up in the start as well.
  ClientEvent e = stopManualRecord(device, channel, window);
  e.code() = BusCode::StartManualRecord;
  e.setText1(folder);
  return e;
}

ClientEvent stopManualRecord(int device, int channel, int window) {
  ClientEvent e = request(BusCode::StopManualRecord);
  e.word(kChannel) = channel;
  e.word(kDevice) = device;
  e.word(kManualWindow) = window;
  return e;
}

ClientEvent startPlanRecord(int device, int channel, int window, const char* folder) {
  ClientEvent e = request(BusCode::StartPlanRecord);
  e.word(kChannel) = channel;
  e.word(kPlanWindow) = window;
  e.word(kDevice) = device;
  e.setText1(folder);
  return e;
}

// Device and channel alone identify the plan recording to stop. Word 5 stays 0, which must not be
// read as window 0.
ClientEvent stopPlanRecord(int device, int channel) {
  ClientEvent e = request(BusCode::StopPlanRecord);
  e.word(kChannel) = channel;
  e.word(kDevice) = device;
  return e;
}

ClientEvent stopAllRecords() { return request(BusCode::StopAllRecords); }

ClientEvent alarmRecord(bool start, int a1, int a2, int a3, int a4, int a5) {
  ClientEvent e = request(start ? BusCode::StartAlarmRecord : BusCode::StopAlarmRecord);
  const int values[5] = {a1, a2, a3, a4, a5};
  // Spreads the values by the table and not in ascending word order: a1 goes to word 11, a2 to 4,
  // a3 to 5, a4 to 12 and a5 to 13. Start and stop share this layout.
  for (int i = 0; i < 5; ++i) e.word(kAlarmWords[i]) = values[i];
  return e;
}

ClientEvent startDevAlarmRecord(int device, int channel, int alarmType, int a4, int a5, int a6) {
  ClientEvent e = request(BusCode::StartDevAlarmRecord);
  e.word(kDevice) = device;
  e.word(kChannel) = channel;
  e.word(kDevAlarmType) = alarmType;
  e.word(kDevAlarmA4) = a4;
  e.word(kDevAlarmA5) = a5;
  e.word(kDevAlarmA6) = a6;
  return e;
}

ClientEvent stopDevAlarmRecord(int device, int channel, int alarmType, int a4) {
  ClientEvent e = request(BusCode::StopDevAlarmRecord);
  e.word(kDevice) = device;
  e.word(kChannel) = channel;
  e.word(kDevAlarmType) = alarmType;
  e.word(kDevAlarmStopValue) = a4;
  return e;
}

ClientEvent snapshot(const Snapshot& s) {
  ClientEvent e = request(BusCode::Snapshot);
  e.word(kChannel) = s.channel;
  e.word(kSnapWindow) = s.window;
  e.word(kSnapWantOpen) = s.wantOpen;
  e.word(kSnapCallerPath) = s.callerPath ? 1 : 0;
  e.word(kDevice) = s.device;
  e.word(kSnapOption) = s.option;
  e.setText1(s.path);
  return e;
}

ClientEvent sound(bool on, int device, int channel) {
  ClientEvent e = notification(on ? BusCode::SoundOn : BusCode::SoundOff);
  e.word(kChannel) = channel;
  e.word(kDevice) = device;
  return e;
}

ClientEvent colour(int device, int channel, int v1, int v2, int v3, int v4) {
  ClientEvent e = notification(BusCode::SetColour);
  e.word(kChannel) = channel;
  e.word(kDevice) = device;
  const int values[4] = {v1, v2, v3, v4};
  // v1 and v2 go to words 5 and 6, v3 to the last word and v4 to word 2, because word 4 and word
  // 11 are taken by the channel and the device.
  for (int i = 0; i < 4; ++i) e.word(kColourWords[i]) = values[i];
  return e;
}

ClientEvent displayRegion(const Region& r) {
  ClientEvent e = notification(BusCode::DisplayRegion);
  e.word(kChannel) = r.channel;
  e.word(kRegionA6) = r.a6;
  e.word(kRegionA7) = r.a7;
  e.word(kRegionEnable) = r.enable ? 1 : 0;
  e.word(kSurface) = r.surface;
  e.word(kDevice) = r.device;
  // The two text areas serve as raw storage here, a2 and a3 in the first, a4 and a5 in the second.
  // They must not be read as strings in this message.
  putInts(e.payload(), r.a2, r.a3);
  putInts(e.text2(), r.a4, r.a5);
  return e;
}

ClientEvent renderStatus(int window, int value, bool flag) {
  ClientEvent e = notification(BusCode::RenderStatus);
  e.word(kRenderWindow) = window;
  e.word(kRenderValue) = value;
  e.word(kRenderFlag) = flag ? 1 : 0;
  return e;
}

ClientEvent fluencyLevel(int level) {
  ClientEvent e = notification(BusCode::FluencyLevel);
  e.word(kFluency) = level;
  return e;
}

ClientEvent openGLProbe(int32_t surface) {
  ClientEvent e = notification(BusCode::OpenGLProbe);
  e.word(kProbeWindow) = 0;
  e.word(kSurface) = surface;
  return e;
}

ClientEvent deviceGone(int device) {
  ClientEvent e = notification(BusCode::DeviceGone);
  e.word(kDevice) = device;
  return e;
}

ClientEvent loginDevice(int device) {
  ClientEvent e = request(BusCode::LoginDevice);
  e.word(kDevice) = device;
  return e;
}

// The mode passes unchanged, so one word carries both the fixed modes and a login handle, and the
// reader tells them apart by value. This is a notification, whereas loginDevice builds a request.
ClientEvent logoutDevice(int device, int mode) {
  ClientEvent e = notification(BusCode::LogoutDevice);
  e.word(kDevice) = device;
  e.word(kLogoutMode) = mode;
  return e;
}

ClientEvent stopTalk(int device) {
  ClientEvent e = request(BusCode::StopTalk);
  e.word(kDevice) = device;
  return e;
}

// Finds the message code first, then fills the words that go with that code. The command travels
// too, since commands share codes: 0 to 7 all become PtzDirection, and 28 and 29 both become
// PtzTourRun, where only word 5 tells start from stop. Command 15 matches no branch and gives an
// empty optional, which the caller must test before posting.
std::optional<ClientEvent> ptzCommand(int device, int channel, int command, int value, int parameter) {
  int32_t code = 0;
  if (command >= kDirectionFirst && command <= kDirectionLast)
    code = BusCode::PtzDirection;
  else if (command >= kLensFirst && command <= kLensLast)
    code = BusCode::PtzZoomFocusIris;
  else if (command == kPresetSet)
    code = BusCode::PtzPresetSet;
  else if (command == kPresetClear)
    code = BusCode::PtzPresetClear;
  else if (command == kPresetGo)
    code = BusCode::PtzPresetGo;
  else if (command == kTourAddPoint)
    code = BusCode::PtzTourAddPoint;
  else if (command == kTourRemovePoint)
    code = BusCode::PtzTourRemovePoint;
  else if (command == kTourStart || command == kTourStop)
    code = BusCode::PtzTourRun;
  else if (command == kTourClear)
    code = BusCode::PtzTourClear;
  else
    return std::nullopt;

  ClientEvent e = request(code);
  e.word(kDevice) = device;
  e.word(kChannel) = channel;
  e.word(kPtzCommand) = command;
  // Only direction and lens commands carry value; for the others it is dropped and parameter alone
  // is sent.
  switch (code) {
    case BusCode::PtzDirection:
    case BusCode::PtzZoomFocusIris:
      e.word(kPtzValue) = value;
      e.word(kPtzParam) = parameter;
      break;
    case BusCode::PtzPresetSet:
    case BusCode::PtzPresetClear:
    case BusCode::PtzPresetGo: e.word(kPtzPresetParam) = parameter; break;
    case BusCode::PtzTourAddPoint:
    case BusCode::PtzTourRemovePoint:
      // Tour number, preset number and stay time packed into one parameter.
      e.word(kPtzByte0) = parameter & 0xff;
      // Parameter 656130 (0x000A0302) gives 2 in word 6, 3 in word 7 and 10 in word 12. The upper
      // part is not masked and takes all the remaining bits.
      e.word(kPtzByte1) = (parameter >> 8) & 0xff;
      e.word(kPtzHigh) = parameter >> 16;
      break;
    case BusCode::PtzTourRun: e.word(kPtzTourParam) = parameter; break;
    // A clear keeps the low byte only, while a run passes the whole parameter: 0x0302 arrives as 2
    // here and as 770 there.
    case BusCode::PtzTourClear: e.word(kPtzTourParam) = parameter & 0xff; break;
    default: break;
  }
  return e;
}

}  // namespace MonitorRequests
