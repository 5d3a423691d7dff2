/*
 * Builds the playback facade's events and decodes notification 7, both through the word positions
 * named below. Opening, stopping, pausing and seeking name the session by the key in word 4 and
 * the mode in word 5. Speed, step and snapshot messages keep the mode there but move the key to
 * word 11, and region and sound messages go by device and channel instead. The functions share no
 * state, and words a builder leaves alone stay zero.
 */
#include "facade/PlaybackMessages.h"

#include <cstring>

#include "core/EngineVocabulary.h"

namespace PlaybackMessages {
namespace {
// Word positions shared by the playback module's messages.
constexpr int kKey = 4;          // 403, 404, 406, 407: the session's key
constexpr int kMode = 5;         // the session mode
constexpr int kStopChannel = 7;  // 404 of a file playback
constexpr int kNoChannel = -1;   // 404 of a time playback, 406, 407
constexpr int kEndFlag = 11;     // 404: 1 end, 0 next file
constexpr int kStopWindow = 13;  //
// Word 14 covers bytes 56 to 59, directly before the text at byte 60, so no further word fits
// between them.
constexpr int kStopDevice = 14;  //
constexpr int kPauseFlag = 11;   // 406
constexpr int kLeaveStep = 12;   // 406
constexpr int kRestart = 11;     // 407
constexpr int kPosition = 12;    // 407
constexpr int kWindow = 13;      // 406-411
constexpr int kNewSpeed = 4;     // 408, 409
constexpr int kControlKey = 11;  // 408-411, 416
constexpr int kSession = 12;     // 408, 409, 416
// 412, as the live-view facade's zoom region.
constexpr int kRegionChannel = 4;
constexpr int kRegionA6 = 5;
constexpr int kRegionA7 = 6;
constexpr int kRegionEnable = 7;
constexpr int kRegionSurface = 9;
constexpr int kRegionDevice = 11;
constexpr int kRegionMode = 12;
// 413, 414.
constexpr int kSoundChannel = 4;
constexpr int kSoundState = 5;
constexpr int kSoundDevice = 11;
// 416.
constexpr int kSnapSpeed = 4;
constexpr int kSnapCallerPath = 7;
// Notification 7.
constexpr int kReportKind = 4;
constexpr int kReportMode = 5;
constexpr int kReportChannel = 6;
constexpr int kReportKey = 11;
constexpr int kReportValue = 12;
constexpr int kReportDevice = 13;
constexpr int kFlagNone = 0;

ClientEvent request(int32_t code) {
  ClientEvent e;
  e.code() = code;
  e.kind() = MessageKind::Request;
  return e;
}

ClientEvent notification(int32_t code) {
  ClientEvent e;
  e.code() = code;
  e.kind() = MessageKind::Notification;
  return e;
}

void putInts(char* at, int a, int b) {
  std::memcpy(at, &a, sizeof a);
  std::memcpy(at + sizeof a, &b, sizeof b);
}

// A text of the module's message, read within its 256 bytes (a text that
// fills them has no terminator and is cut there).
std::string boundedText(const char* text) { return std::string(text, strnlen(text, ClientEvent::kTextSize)); }
}  // namespace

ClientEvent openSession(int32_t key, int mode, const char* folder, const char* name) {
  ClientEvent e = request(BusCode::OpenSession);
  e.word(kKey) = key;
  e.word(kMode) = mode;
  e.word(kEndFlag) = kFlagNone;
  // A null text is skipped and its area stays zeroed, which reads as an empty string.
  if (folder) e.setText1(folder);
  if (name) e.setText2(name);
  return e;
}

ClientEvent stopFilePlayback(const StopFilePlayback& s) {
  ClientEvent e = request(BusCode::StopSession);
  e.word(kKey) = s.key;
  e.word(kMode) = kFilePlayback;
  e.word(kStopChannel) = s.channel;
  e.word(kEndFlag) = s.endPlayback ? 1 : 0;
  e.word(kStopWindow) = s.window;
  e.word(kStopDevice) = s.device;
  return e;
}

// The end flag and the device are not filled for this mode, so a reader must check the mode in
// word 5 before it uses them.
ClientEvent stopTimePlayback(int32_t key, int32_t window) {
  ClientEvent e = request(BusCode::StopSession);
  e.word(kKey) = key;
  e.word(kMode) = kTimePlayback;
  e.word(kStopChannel) = kNoChannel;
  e.word(kStopWindow) = window;
  return e;
}

// Handle and mode alone identify the download. Channel and window stay 0 here, not -1, and name
// nothing.
ClientEvent stopDownload(int32_t handle, int mode) {
  ClientEvent e = request(BusCode::StopSession);
  e.word(kKey) = handle;
  e.word(kMode) = mode;
  return e;
}

ClientEvent pause(int32_t key, int mode, bool pause, bool leavingStep, int32_t window) {
  ClientEvent e = request(BusCode::PauseResume);
  e.word(kKey) = key;
  e.word(kMode) = mode;
  e.word(kStopChannel) = kNoChannel;
  e.word(kPauseFlag) = pause ? 1 : 0;
  e.word(kLeaveStep) = leavingStep ? 1 : 0;
  e.word(kWindow) = window;
  return e;
}

ClientEvent seek(int32_t key, int mode, int position, int32_t window) {
  ClientEvent e = request(BusCode::Seek);
  e.word(kKey) = key;
  e.word(kMode) = mode;
  e.word(kStopChannel) = kNoChannel;
  e.word(kRestart) = kFlagNone;
  // Position 500 is the middle of the recording. The same word is the leaving-step flag in a pause
  // message, so the code decides how it is read.
  e.word(kPosition) = position;
  e.word(kWindow) = window;
  return e;
}

ClientEvent speed(bool faster, int32_t key, int newSpeed, int32_t session, int32_t window) {
  ClientEvent e = request(faster ? BusCode::PlayFaster : BusCode::PlaySlower);
  // The new speed takes word 4, so the key has to go to word 11.
  e.word(kNewSpeed) = newSpeed;
  e.word(kMode) = kFilePlayback;
  e.word(kControlKey) = key;
  e.word(kSession) = session;
  e.word(kWindow) = window;
  return e;
}

ClientEvent step(bool forward, int32_t key, int32_t window) {
  ClientEvent e = request(forward ? BusCode::NextFrame : BusCode::PrevFrame);
  e.word(kMode) = kFilePlayback;
  e.word(kControlKey) = key;
  e.word(kWindow) = window;
  return e;
}

ClientEvent displayRegion(const Region& r) {
  ClientEvent e = notification(BusCode::PlaybackRegion);
  e.word(kRegionChannel) = r.channel;
  // The last two values go to words 5 and 6 and the corners to the text areas as raw ints. With
  // word 5 taken, the mode moves to word 12.
  e.word(kRegionA6) = r.values[4];
  e.word(kRegionA7) = r.values[5];
  e.word(kRegionEnable) = r.enable ? 1 : 0;
  e.word(kRegionSurface) = r.surface;
  e.word(kRegionDevice) = r.device;
  e.word(kRegionMode) = r.mode;
  putInts(e.payload(), r.values[0], r.values[1]);
  putInts(e.text2(), r.values[2], r.values[3]);
  return e;
}

ClientEvent sound(bool on, int32_t device, int32_t channel, int playState) {
  ClientEvent e = notification(on ? BusCode::PlaybackSoundOn : BusCode::PlaybackSoundOff);
  e.word(kSoundChannel) = channel;
  e.word(kSoundDevice) = device;
  // The play state is sent only when sound goes on; for off the word stays 0 and playState is
  // ignored.
  if (on) e.word(kSoundState) = playState;
  return e;
}

ClientEvent remoteSnapshot(int32_t key, int speed, int32_t session, bool callerPath, const char* path) {
  ClientEvent e = request(BusCode::PlaybackSnapshot);
  e.word(kSnapSpeed) = speed;
  e.word(kMode) = kFilePlayback;
  e.word(kSnapCallerPath) = callerPath ? 1 : 0;
  e.word(kControlKey) = key;
  e.word(kSession) = session;
  e.setText1(path);
  return e;
}

Progress readProgress(const ClientEvent& e) {
  Progress p;
  p.kind = e.word(kReportKind);
  p.mode = e.word(kReportMode);
  p.key = e.word(kReportKey);
  p.value = e.word(kReportValue);
  p.channel = e.word(kReportChannel);
  p.device = e.word(kReportDevice);
  // Both texts are copied, so the result stays valid after the event is gone. They are read for
  // every kind but have a meaning only for kind 4, as do channel and device.
  p.fileName = boundedText(e.payload());
  p.path = boundedText(e.text2());
  return p;
}

// Valid only for 403, 404, 406 and 407. For a speed request built with key 7 and new speed 2048 it
// would return 2048, and for a step request 0.
int32_t requestKey(const ClientEvent& request) { return request.word(kKey); }
// Holds for the session requests and also for speed, step and snapshot; in region and sound
// messages word 5 is something else.
int requestMode(const ClientEvent& request) { return request.word(kMode); }

}  // namespace PlaybackMessages
